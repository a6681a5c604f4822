/*
 * Turns policy text into one header value: each line is cut off, trimmed and appended to the
 * result.
 */
#include "host/policy/content_security_policy.hpp"

#include "host/policy/content_security_policy_text.hpp"

namespace vemo::host {
namespace {

std::string_view trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

std::string joinPolicyDirectives(std::string_view source) {
  std::string joined;
  while (!source.empty()) {
    const auto end = source.find('\n');
    const std::string_view line = trim(source.substr(0, end));
    // Without a further newline `end` is npos, and npos + 1 wraps to 0, which would take the same
    // text again for ever; the empty view ends the loop.
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    if (line.empty()) continue;
    if (!joined.empty()) joined += "; ";
    joined += line;
  }
  return joined;
}

std::string contentSecurityPolicy() { return joinPolicyDirectives(kContentSecurityPolicySource); }

}  // namespace vemo::host
