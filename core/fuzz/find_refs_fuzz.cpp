// findRefs on arbitrary bytes: references come in text order, never overlap, lie inside the
// text (in UTF-16 units) and carry a key of their kind.
#include "core/records/refs/refs.hpp"
#include "core/text/utf8.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t length = vemo::text::utf16Length(vemo::text::sanitizeUtf8(text));
  std::size_t last = 0;
  for (const auto& ref : vemo::findRefs(text)) {
    if (ref.start < last || ref.end <= ref.start || ref.end > length) __builtin_trap();
    last = ref.end;
    if (ref.raw.empty() || ref.target.empty() || ref.raw.find('\n') != std::string::npos) __builtin_trap();
    const std::string_view key = ref.key;
    const bool keyed = (ref.kind == "wikilink" && key.starts_with("page:")) ||
                       (ref.kind == "mention" && key.starts_with("person:")) ||
                       (ref.kind == "tag" && key.starts_with("tag:")) ||
                       (ref.kind == "invoice" && key.starts_with("invoice:"));
    if (!keyed) __builtin_trap();
  }
  return 0;
}
