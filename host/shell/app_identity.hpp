#pragma once
// Who the application is, towards the system and the web view: fixed at build time.
//
// The page is served from the app scheme on the loopback host, `vemo://localhost`. The same
// origin has an HTTP(S) form under the virtual host `vemo.localhost` (the form a web view
// without custom schemes would use); both count as the app origin:
//
//   kAppOrigin      == "vemo://localhost"
//   kFirstDocument  == "vemo://localhost/index.html"
//
// The identifier also names the web view's persistent profile folders, so the page's local
// database is found again on every run.
#include <string_view>

namespace vemo::host {

inline constexpr std::string_view kProductName = "Vemo Calendar";
inline constexpr std::string_view kVersion = "0.2.0";
inline constexpr std::string_view kIdentifier = "com.plume.calendar";

inline constexpr std::string_view kAppScheme = "vemo";
inline constexpr std::string_view kAssetScheme = "vemo-asset";
inline constexpr std::string_view kLoopbackHost = "localhost";
inline constexpr std::string_view kAppVirtualHost = "vemo.localhost";
inline constexpr std::string_view kAssetVirtualHost = "vemo-asset.localhost";

inline constexpr std::string_view kAppOrigin = "vemo://localhost";
inline constexpr std::string_view kFirstDocument = "vemo://localhost/index.html";

}  // namespace vemo::host
