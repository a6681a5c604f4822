// The text seam on the browser's own Unicode functions (the same ones the page uses).
//
// Text crosses as UTF-8 bytes with an explicit length, so embedded NUL characters survive; the
// answer is malloc'd by JavaScript and freed here.
#include "core/text/unicode_platform.hpp"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, vemo_text_call, (int what, const char* a, int aLength, const char* b, int bLength, int* outLength), {
  if (!Module['vemoText']) {
    Module['vemoText'] = {
      decoder: new TextDecoder(),
      encoder: new TextEncoder(),
      collator: new Intl.Collator('sl')
    };
  }
  var t = Module['vemoText'];
  var first = t.decoder.decode(HEAPU8.subarray(a, a + aLength));
  var answer;
  if (what === 0) answer = first.normalize('NFD');
  else if (what === 1) answer = first.toLowerCase();
  else {
    var c = t.collator.compare(first, t.decoder.decode(HEAPU8.subarray(b, b + bLength)));
    HEAP32[outLength >> 2] = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return 0;
  }
  var bytes = t.encoder.encode(answer);
  var out = _malloc(bytes.length + 1);
  if (!out) return 0;
  HEAPU8.set(bytes, out);
  HEAP32[outLength >> 2] = bytes.length;
  return out;
});
// clang-format on

namespace vemo::text {
namespace {

std::string transform(int what, std::string_view utf8) {
  int length = 0;
  char* out = vemo_text_call(what, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0, &length);
  if (out == nullptr) return std::string(utf8);  // out of memory: leave the text as it is
  std::string result(out, static_cast<std::size_t>(length));
  std::free(out);
  return result;
}

}  // namespace

std::string decomposeCanonical(std::string_view utf8) { return transform(0, utf8); }

std::string lowerCase(std::string_view utf8) { return transform(1, utf8); }

int collateSlovenian(std::string_view a, std::string_view b) {
  int order = 0;
  vemo_text_call(2, a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                 &order);
  return order;
}

}  // namespace vemo::text
