#pragma once
// The navigation guard `local-only`: keeps the web view on the application's own origin and
// carries the scripts that run at the start of every document.
//
//   NavigationGuard guard = localOnlyGuard();
//   guard.allows("https://example.com/")   == false  (the navigation is dropped silently)
//   guard.documentStartScripts              == {bridge.js, titlebar.js with the product name}
//
// The window glue applies `allows` to every navigation and new-window request of the web view
// and injects the scripts, in order, into every top-level document.
#include <string>
#include <string_view>
#include <vector>

#include "host/scripts/titlebar_script.hpp"
#include "host/shell/app_identity.hpp"
#include "host/shell/local_url.hpp"

namespace vemo::host {

struct NavigationGuard {
  std::string_view name;
  bool (*allows)(std::string_view url);
  std::vector<std::string> documentStartScripts;
};

inline NavigationGuard localOnlyGuard() {
  return NavigationGuard{"local-only", [](std::string_view url) { return is_local_url(url); },
                         {std::string(bridgeScript()), titlebarScript(kProductName)}};
}

}  // namespace vemo::host
