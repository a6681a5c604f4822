#pragma once
// `MainWindowConfig`: the one main window, configured once at start-up.
//
// The page draws its own frame (title bar, resize handles), so the window is undecorated but
// resizable; placement is left to the system (never centred). Example:
//
//   MainWindowConfig c = mainWindowConfig();
//   c.width == 1100 && c.minWidth == 340 && !c.decorated
#include <string_view>

#include "host/shell/app_identity.hpp"

namespace vemo::host {

struct MainWindowConfig {
  std::string_view label = "main";  // the frame command accepts calls only from this window
  std::string_view title = kProductName;
  std::string_view firstDocument = kFirstDocument;
  int width = 1100;  // inner size, logical pixels
  int height = 760;
  int minWidth = 340;
  int minHeight = 520;
  bool decorated = false;
  bool resizable = true;
  bool maximizedAtStart = false;
  bool persistentProfile = true;  // the page's database must survive the process
  bool zoomShortcuts = false;     // zoom stays at 1: the page lays itself out for 100 %
};

inline MainWindowConfig mainWindowConfig() { return {}; }

}  // namespace vemo::host
