/*
 * Picks one of two fixed header lists by content type; both are static, so a call hands out a view
 * and copies nothing.
 */
#include "host/policy/response_headers.hpp"

#include <array>
#include <string>

#include "host/policy/content_security_policy.hpp"

namespace vemo::host {

bool isHtmlContentType(std::string_view contentType) {
  constexpr std::string_view kHtml = "text/html";
  if (!contentType.starts_with(kHtml)) return false;
  // What follows the prefix decides: "text/html; charset=utf-8" leaves "; charset=utf-8" and
  // passes, "text/htmlx" leaves "x" and does not.
  const std::string_view rest = contentType.substr(kHtml.size());
  return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

std::span<const ResponseHeader> responseHeadersFor(std::string_view contentType) {
  // `html` keeps a view into this string, so it must be static too and be initialized first.
  static const std::string policy = contentSecurityPolicy();
  static const std::array<ResponseHeader, 4> html{{
      {"Content-Security-Policy", policy},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cross-Origin-Opener-Policy", "same-origin"},
  }};
  static constexpr std::array<ResponseHeader, 1> other{{{"X-Content-Type-Options", "nosniff"}}};
  if (isHtmlContentType(contentType)) return html;
  return other;
}

}  // namespace vemo::host
