# Boost.JSON is used header-only. Emscripten must never see -I/usr/include (it would pull in
# glibc's headers), so a private folder holds a link to just the Boost headers.
set(VEMO_PRIVATE_INCLUDE "${CMAKE_BINARY_DIR}/private-include")
if(NOT EXISTS "${VEMO_PRIVATE_INCLUDE}/boost")
  file(MAKE_DIRECTORY "${VEMO_PRIVATE_INCLUDE}")
  file(CREATE_LINK "/usr/include/boost" "${VEMO_PRIVATE_INCLUDE}/boost" SYMBOLIC)
endif()
