// parseQuickAdd on arbitrary bytes, with a vault that knows one tag, one handle and a person.
#include "core/time/quick_add.hpp"

#include <cstdint>
#include <string_view>

namespace {

class Vault : public vemo::QuickAddLookup {
 public:
  std::optional<std::string> contextByTag(std::string_view tag) const override {
    return tag == "site" ? std::optional<std::string>("project:site") : std::nullopt;
  }
  std::optional<std::string> personByHandle(std::string_view handle) const override {
    return handle == "ana" ? std::optional<std::string>("person:ana") : std::nullopt;
  }
  // The handle zoe is offered here although personByHandle does not resolve it, so the parser
  // meets a person whose handle lookup fails. Žoe begins with a two-byte UTF-8 letter, which puts
  // byte and character offsets apart.
  std::vector<vemo::QuickAddPerson> suggestablePersons() const override {
    return {{"person:ana", "Ana Novak", "ana"}, {"person:zoe", "Žoe", "zoe"}};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once and shared by all inputs; it holds no state, so one input cannot affect the next.
  static const Vault vault;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vemo::QuickAdd q = vemo::parseQuickAdd(text, "2026-02-03", &vault);
  // An empty chip, with start equal to end, is allowed.
  for (const auto& chip : q.chips)
    if (chip.start > chip.end) __builtin_trap();
  (void)vemo::parseQuickAdd(text, "2026-02-03");
  return 0;
}
