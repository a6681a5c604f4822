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

// The byte channel beside the JSON: the page asks for room, writes the input bytes there and
// makes the call; afterwards it reads the output bytes and lets both go.
char* vemo_bytes_in(std::size_t size) { return vemo::calls::reserveInputBytes(size); }
const char* vemo_bytes_out() { return vemo::calls::outputBytes().data(); }
std::size_t vemo_bytes_out_size() { return vemo::calls::outputBytes().size(); }
void vemo_bytes_clear() { vemo::calls::clearBytes(); }

}
