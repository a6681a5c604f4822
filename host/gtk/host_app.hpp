#pragma once
// The running host: the web context with the page's schemes, the persistent web-view profile,
// the main window and the page's desktop notifications, alive from start until the window is
// destroyed.
//
//   int main() { return vemo::host::run(); }
//
// `run` is the whole start-up, in order: the windowing system; the claim on the profile (a
// start while another process holds it brings that one's window to the front and ends with
// status 0, see single_instance.hpp); the navigation guard `local-only` with its document-start
// scripts; the application context, built on a thread with an 8 MiB stack and joined; the web
// view and the main window loading the first document; then the loop, until the window is
// gone. It has no options and reads no variables of its own. Failures stop it with one line on
// standard error and status 101.
//
// `HostApp` is the same host without the process around it, for harnesses that drive the real
// window and page.
#include <webkit/webkit.h>

#include <memory>
#include <string>
#include <variant>

#include "host/gtk/gobject_ptr.hpp"
#include "host/gtk/main_window.hpp"
#include "host/gtk/page_notifications.hpp"
#include "host/shell/app_context.hpp"
#include "host/shell/navigation_guard.hpp"

namespace vemo::host {

inline constexpr int kStartFailureStatus = 101;
inline constexpr std::string_view kStartError = "Could not start the local application";

// The web view's persistent profile, named from the identifier:
// $XDG_DATA_HOME/com.plume.calendar/webview and $XDG_CACHE_HOME/com.plume.calendar/webview.
struct ProfileFolders {
  std::string data;
  std::string cache;
};
ProfileFolders profileFolders();

class HostApp {
 public:
  // Needs the windowing system initialised (gtk_init). The window is created, not yet shown.
  HostApp(const AppContext& context, const NavigationGuard& guard);
  ~HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  MainWindow& window() { return *window_; }
  bool windowOpen() const { return windowOpen_; }

 private:
  GObjectPtr<WebKitWebContext> webContext_;
  GObjectPtr<WebKitNetworkSession> session_;
  std::unique_ptr<MainWindow> window_;
  // Made before the window (the page's permission is read as its web process starts), gone
  // before it.
  std::unique_ptr<PageNotifications> notifications_;
  bool windowOpen_ = true;
};

int run();

}  // namespace vemo::host
