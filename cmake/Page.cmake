# The page, built by Vite into ${VEMO_PAGE_DIR}; ${VEMO_PAGE_STAMP} changes whenever it is
# rebuilt, which is what the host's asset packing follows.
find_program(NPX npx REQUIRED)
set(VEMO_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set(VEMO_PAGE_STAMP "${CMAKE_BINARY_DIR}/page.stamp")

file(GLOB_RECURSE page_inputs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.ts ${CMAKE_SOURCE_DIR}/app/*.svelte ${CMAKE_SOURCE_DIR}/app/*.css
  ${CMAKE_SOURCE_DIR}/app/*.html ${CMAKE_SOURCE_DIR}/app/public/*
  ${CMAKE_SOURCE_DIR}/tools/vite/*.ts)
list(FILTER page_inputs EXCLUDE REGEX "\\.test\\.ts$")

add_custom_command(
  OUTPUT ${VEMO_PAGE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env VEMO_PAGE_OUT=${VEMO_PAGE_DIR} VEMO_WASM_MODULE=${VEMO_WASM_MODULE}
          ${NPX} --no-install vite build --logLevel warn
  COMMAND ${CMAKE_COMMAND} -E touch ${VEMO_PAGE_STAMP}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${page_inputs} ${VEMO_WASM_MODULE} core_wasm
          ${CMAKE_SOURCE_DIR}/vite.config.ts ${CMAKE_SOURCE_DIR}/svelte.config.js
          ${CMAKE_SOURCE_DIR}/package-lock.json
          ${CMAKE_SOURCE_DIR}/host/policy/content_security_policy.txt
  COMMENT "Building the page with Vite"
  VERBATIM)
add_custom_target(page ALL DEPENDS ${VEMO_PAGE_STAMP})
