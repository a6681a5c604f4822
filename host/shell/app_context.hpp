#pragma once
// The application context: everything the window needs that is fixed before it opens.
//
// Built once at start-up, on a thread of its own (see large_stack_thread.hpp), from the packed
// page files. Building checks that the first document is there and decodes, so a damaged
// build stops at start with a message instead of opening an empty window:
//
//   auto built = buildAppContext(pageAssets());
//   if (auto* error = std::get_if<std::string>(&built)) { /* one line on stderr, exit 101 */ }
//
// The context holds views into static data only (the asset table, the policy headers), so
// copying it is cheap and it stays valid for the life of the process.
#include <string>
#include <variant>

#include "host/assets/asset_table.hpp"
#include "host/shell/main_window_config.hpp"

namespace vemo::host {

struct AppContext {
  MainWindowConfig window;
  const AssetTable* assets = nullptr;
};

std::variant<AppContext, std::string> buildAppContext(const AssetTable& assets);

// The path of the first document inside the table.
inline constexpr std::string_view kFirstDocumentPath = "/index.html";

}  // namespace vemo::host
