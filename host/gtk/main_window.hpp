#pragma once
// The main window: an undecorated GTK window holding the web view that runs the page.
//
//   MainWindow window(context, guard, webContext, session, [] { /* window destroyed */ });
//   window.open();   // shows the window and loads vemo://localhost/index.html
//
// It stands guard where the page meets the system:
// - every navigation and new-window request passes the guard's rule or is dropped silently
//   (nothing opens in another browser, file drops never navigate);
// - the system's close request (Alt+F4, the taskbar, `wmctrl -c`) is cancelled and becomes the
//   page event "plume-close-request"; the window closes only through `plume_window` `close`;
// - zoom stays at 1: Ctrl+plus/minus/0 and Ctrl+wheel never reach a zoom;
// - it is the `WindowFrame` of the command `plume_window`: native move and resize start from
//   the last primary-button press in the page, recorded by a capture-phase controller that
//   lets the event through; a move starts once the pointer passes the drag threshold, so a
//   double click on the title still reaches the page.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/gtk/gobject_ptr.hpp"
#include "host/gtk/host_bridge.hpp"
#include "host/shell/app_context.hpp"
#include "host/shell/frame_command.hpp"
#include "host/shell/navigation_guard.hpp"

namespace vemo::host {

class MainWindow final : public WindowFrame {
 public:
  MainWindow(const AppContext& context, const NavigationGuard& guard,
             WebKitWebContext* webContext, WebKitNetworkSession* session,
             std::function<void()> onDestroyed);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Presents the window and loads the first document.
  void open();

  GtkWindow* window() const { return window_; }
  WebKitWebView* webView() const { return webView_; }

  // The caller of a command arriving through this window's web view.
  FrameCaller caller() const;

  FrameError minimize() override;
  FrameError maximize() override;
  FrameError unmaximize() override;
  FrameError close() override;
  FrameError beginMove() override;
  FrameError beginResize(ResizeEdge edge) override;
  bool isMaximized() override;
  void awaitMaximized(bool maximized, std::function<void()> then) override;

 private:
  struct Press {
    GdkDevice* device = nullptr;  // owned by the seat, which outlives the window
    unsigned button = 0;
    double x = 0;
    double y = 0;
    guint32 time = 0;
    bool held = false;
    bool movePending = false;  // `drag` asked; waiting for the pointer to move
  };

  void buildWebView(WebKitWebContext* webContext, WebKitNetworkSession* session);
  void installControllers();
  GdkToplevel* toplevel() const;
  void startPendingMove(double x, double y);

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                 gpointer self);
  static gboolean onCloseRequest(GtkWindow*, gpointer self);
  static gboolean onPointerEvent(GtkEventControllerLegacy*, GdkEvent*, gpointer self);
  static gboolean onKeyPressed(GtkEventControllerKey*, guint keyval, guint keycode,
                               GdkModifierType state, gpointer self);
  static gboolean onScroll(GtkEventControllerScroll*, double dx, double dy, gpointer self);
  static void onMaximizedChanged(GObject*, GParamSpec*, gpointer self);
  static gboolean onMaximizeTimeout(gpointer self);
  void settleMaximizeWaits(bool timedOut);
  // The window was destroyed (by `close`); our references keep the objects readable, so GTK's
  // own "destroy" comes only when they go.
  void windowGone();

  MainWindowConfig config_;
  bool (*allows_)(std::string_view url);
  GtkWindow* window_ = nullptr;  // owned by GTK's toplevel list until destroyed
  WebKitWebView* webView_ = nullptr;
  // Keep the objects readable after the window is destroyed (state reads, disconnects).
  GObjectPtr<GtkWindow> windowRef_;
  GObjectPtr<WebKitWebView> webViewRef_;
  GObjectPtr<WebKitUserContentManager> contentManager_;
  std::unique_ptr<HostBridge> bridge_;
  std::function<void()> onDestroyed_;
  Press press_;
  std::vector<std::function<void()>> maximizeWaits_;
  guint maximizeTimeout_ = 0;
  bool destroyed_ = false;
};

}  // namespace vemo::host
