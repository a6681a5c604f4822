#!/bin/sh
# Builds a benchmark module from a WebAssembly build of the core libraries (linked from the top
# layer down) and one benchmark source (the session benchmark's by default):
#   e2e/bench/build-bench-module.sh BUILD_WASM_DIR OUT.js [BENCH_SOURCE.cpp]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
out=$2
source=${3:-"$root/e2e/bench/session_bench_module.cpp"}
export NODE_PATH=/usr/share/nodejs
em++ -std=c++20 -O2 -fwasm-exceptions -DBOOST_JSON_NO_LIB -DBOOST_CONTAINER_NO_LIB \
  -I"$root" -isystem "$build/private-include" \
  "$source" \
  $(ls "$root"/core/wasm/*.cpp | grep -v '_test\.cpp$') \
  $(for layer in vault operations calendar reminders catalogue records time json text base; do
      echo "$build/libvemo_$layer.a"; done) \
  -sMODULARIZE=1 -sEXPORT_NAME=createVemoCore -sSINGLE_FILE=1 -sENVIRONMENT=web \
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576 -sFILESYSTEM=0 \
  "-sEXPORTED_FUNCTIONS=['_vemo_call','_vemo_free_result','_vemo_bytes_in','_vemo_bytes_out','_vemo_bytes_out_size','_vemo_bytes_clear','_malloc','_free']" \
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']" \
  -o "$out"
