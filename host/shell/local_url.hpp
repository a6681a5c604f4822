#pragma once
// Which URLs belong to the application: the rule of the navigation guard `local-only`.
//
// `is_local_url` is true when any of these holds, tested in order:
//   1. the scheme is the app scheme or the asset scheme and the host is the loopback host:
//        vemo://localhost/index.html, vemo-asset://localhost/x.png
//   2. the scheme is HTTP or HTTPS and the host is the app's or the asset scheme's virtual host:
//        https://vemo.localhost/index.html, http://vemo-asset.localhost/x.png
//   3. the text is `blob:` followed by the app origin in one of its three forms and a slash:
//        blob:vemo://localhost/5b1e…, blob:https://vemo.localhost/5b1e…
//
// URLs are parsed, never prefix-matched on their authority: `vemo://localhost@evil.com/` names
// the host evil.com. Scheme and host compare without case. The parser is strict and refuses
// (answers "not local") whatever a browser would first have to repair: whitespace or control
// characters, backslashes, percent signs or credentials in the authority, malformed ports. A
// refusal is always the safe answer: the navigation is dropped. An explicit port is accepted
// only where it is the scheme's default (443 for HTTPS), since any other port is another origin.
//
// `isAppOrigin` is the narrower rule of the frame command's caller check and of the title bar:
// the app origin in either form, without the asset scheme and without `blob:`.
//
// The HTTP/HTTPS forms count only where the platform's web view maps the virtual host to the
// page files (WebView2 does). WebKitGTK has no such mapping: there `https://vemo.localhost`
// would reach whatever listens on the loopback interface, so it is not ours and neither rule
// accepts it (nor the `blob:` URLs of that origin).
#include <optional>
#include <string>
#include <string_view>

namespace vemo::host {

// The parts of a hierarchical URL that decide its origin, lower-cased.
struct UrlOrigin {
  std::string scheme;
  std::string host;
  std::optional<unsigned> port;  // absent when the URL names none

  friend bool operator==(const UrlOrigin&, const UrlOrigin&) = default;
};

// nullopt when the text is not a `scheme://authority…` URL this parser can read safely.
std::optional<UrlOrigin> parseUrlOrigin(std::string_view url);

struct OriginForms {
  bool virtualHost;  // the HTTP/HTTPS virtual-host form is served by this platform's web view
};

// This build's web view serves the page only through the app scheme.
inline constexpr OriginForms kPlatformOriginForms{.virtualHost = false};

bool is_local_url(std::string_view url, OriginForms forms = kPlatformOriginForms);

bool isAppOrigin(std::string_view url, OriginForms forms = kPlatformOriginForms);

}  // namespace vemo::host
