# Writes the document-start scripts into a C++ source as byte arrays, so the executable carries
# them and reads no file at run time. Run as: cmake -DBRIDGE=… -DTITLEBAR=… -DOUT=… -P this.
function(embed_bytes file name out_var)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # One line per 24 bytes keeps the generated file readable in a diff tool.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
  set(${out_var} "constexpr char k${name}[] = {\n    ${bytes}0};\nconstexpr std::size_t k${name}Size = ${size};\n" PARENT_SCOPE)
endfunction()

file(READ "${TITLEBAR}" titlebar_text)
string(REGEX MATCHALL "'@PLUME_PRODUCT_NAME@'" placeholders "${titlebar_text}")
list(LENGTH placeholders placeholder_count)
if(NOT placeholder_count EQUAL 1)
  message(FATAL_ERROR "${TITLEBAR} must hold the product-name placeholder exactly once")
endif()

embed_bytes("${BRIDGE}" Bridge bridge_array)
embed_bytes("${TITLEBAR}" Titlebar titlebar_array)
file(WRITE "${OUT}.tmp" "// Generated from host/scripts/*.js by embed_scripts.cmake; do not edit.
#include <cstddef>
#include <string_view>

#include \"host/scripts/titlebar_script.hpp\"

namespace vemo::host {
namespace {
${bridge_array}${titlebar_array}}  // namespace

std::string_view bridgeScript() { return {kBridge, kBridgeSize}; }
std::string_view titlebarScriptTemplate() { return {kTitlebar, kTitlebarSize}; }

}  // namespace vemo::host
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
