// The module's C entry points. JavaScript passes UTF-8 strings in and takes a malloc'd UTF-8
// string back, which it frees with vemo_free_result once read.
#include "core/wasm/call_table.hpp"

#include <cstdlib>
#include <cstring>

extern "C" {

char* vemo_call(const char* name, const char* argsJson) {
  std::string answer = vemo::calls::invokeCall(name, argsJson);
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  if (out != nullptr) std::memcpy(out, answer.c_str(), answer.size() + 1);
  return out;
}

void vemo_free_result(char* result) { std::free(result); }

}
