# vemo_packed_assets(<target> FOLDER <dir> FUNCTION <name> [STAMP <file>] [DEPENDS <dep>...])
#
# Packs every file under FOLDER at build time into a static library <target> that defines
# `const vemo::host::AssetTable& vemo::host::<name>()`. The packer's depfile lists every file
# and folder it read, so a change in FOLDER repacks; STAMP and DEPENDS add what produces the
# folder (for the page: the file page.stamp and the target page). <target> must be a C
# identifier: it names the blob's symbol.
function(vemo_packed_assets target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;FUNCTION;STAMP" "DEPENDS")
  if(NOT arg_FOLDER OR NOT arg_FUNCTION)
    message(FATAL_ERROR "vemo_packed_assets(${target}) needs FOLDER and FUNCTION")
  endif()
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_gen)
  set(table ${gen}/${target}_table.cpp)
  set(asm ${gen}/${target}_blob.S)
  set(blob ${gen}/${target}_blob.bin)
  add_custom_command(
    OUTPUT ${table} ${asm} ${blob}
    COMMAND vemo-asset-packer --folder ${arg_FOLDER} --out-dir ${gen} --name ${target}
            --function ${arg_FUNCTION} --depfile ${gen}/${target}.d
    DEPENDS vemo-asset-packer ${arg_STAMP} ${arg_DEPENDS}
    DEPFILE ${gen}/${target}.d
    COMMENT "Packing ${arg_FOLDER} into ${target}"
    VERBATIM)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${blob})
  add_library(${target} STATIC ${table} ${asm})
  target_link_libraries(${target} PUBLIC vemo_assets)
endfunction()
