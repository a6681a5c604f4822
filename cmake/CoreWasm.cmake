# The core compiled by Emscripten, as a sub-build with its own toolchain. Its install step puts
# the ES module (vemo_core.mjs, WebAssembly inlined) in ${VEMO_WASM_DIR}, where the page imports it.
include(ExternalProject)
find_program(EMCMAKE emcmake REQUIRED)
set(VEMO_WASM_DIR "${CMAKE_BINARY_DIR}/wasm")
set(VEMO_WASM_MODULE "${VEMO_WASM_DIR}/vemo_core.mjs")

ExternalProject_Add(core_wasm
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/core"
  BINARY_DIR "${CMAKE_BINARY_DIR}/wasm-build"
  INSTALL_DIR "${VEMO_WASM_DIR}"
  CMAKE_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${EMCMAKE} ${CMAKE_COMMAND}
  CMAKE_ARGS -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
  BUILD_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${CMAKE_COMMAND} --install <BINARY_DIR>
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${VEMO_WASM_MODULE}"
  USES_TERMINAL_BUILD ON)
