#include "host/shell/local_url.hpp"

#include <charconv>

#include "host/shell/app_identity.hpp"

namespace vemo::host {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Characters a browser would strip or repair before parsing; their presence means the text we
// see is not the URL the browser would load.
bool isUnsafeAnywhere(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7f || c == '\\';
}

// Characters that must not appear inside the authority of a URL we accept.
bool isUnsafeInAuthority(char c) { return c == '@' || c == '%' || c == '[' || c == ']'; }

std::optional<unsigned> defaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return std::nullopt;
}

// True when the URL names no port, or its scheme's default one.
bool onDefaultPort(const UrlOrigin& origin) {
  return !origin.port || origin.port == defaultPort(origin.scheme);
}

bool isHttp(std::string_view scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace

std::optional<UrlOrigin> parseUrlOrigin(std::string_view url) {
  for (char c : url) {
    if (isUnsafeAnywhere(c)) return std::nullopt;
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return std::nullopt;
  for (char c : url.substr(0, colon)) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  for (char c : authority) {
    if (isUnsafeInAuthority(c)) return std::nullopt;
  }

  UrlOrigin origin;
  origin.scheme = lowered(url.substr(0, colon));
  const std::size_t portColon = authority.find(':');
  origin.host = lowered(authority.substr(0, portColon));
  if (origin.host.empty()) return std::nullopt;
  if (portColon != std::string_view::npos) {
    const std::string_view digits = authority.substr(portColon + 1);
    if (!digits.empty()) {  // "host:" names no port
      unsigned port = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
      if (error != std::errc{} || end != digits.data() + digits.size() || port > 65535) {
        return std::nullopt;
      }
      origin.port = port;
    }
  }
  return origin;
}

bool isAppOrigin(std::string_view url, OriginForms forms) {
  const auto origin = parseUrlOrigin(url);
  if (!origin) return false;
  if (origin->scheme == kAppScheme) return origin->host == kLoopbackHost && !origin->port;
  return forms.virtualHost && isHttp(origin->scheme) && origin->host == kAppVirtualHost &&
         onDefaultPort(*origin);
}

bool is_local_url(std::string_view url, OriginForms forms) {
  if (const auto origin = parseUrlOrigin(url)) {
    const bool customScheme = origin->scheme == kAppScheme || origin->scheme == kAssetScheme;
    if (customScheme && origin->host == kLoopbackHost && !origin->port) return true;
    const bool virtualHost = origin->host == kAppVirtualHost || origin->host == kAssetVirtualHost;
    if (forms.virtualHost && isHttp(origin->scheme) && virtualHost && onDefaultPort(*origin)) {
      return true;
    }
  }
  if (startsWithNoCase(url, "blob:vemo://localhost/")) return true;
  return forms.virtualHost && (startsWithNoCase(url, "blob:http://vemo.localhost/") ||
                               startsWithNoCase(url, "blob:https://vemo.localhost/"));
}

}  // namespace vemo::host
