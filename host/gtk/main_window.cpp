/*
 * Runs the application's single window: it builds a GTK window around one web view, and turns page
 * commands, system close requests and input events into window actions. The constructor wires
 * everything but shows nothing; `open` then starts the load, so scripts, bridge and navigation
 * rule are in place first. Pointer events fill `press_`, which `beginMove` and `beginResize` use
 * later, when the page's command arrives. Maximize callers wait in one shared list that a state
 * change, a timer or the end of the window empties. `destroyed_` separates the life of this object
 * from that of the GTK window, which `close` may end earlier.
 */
#include "host/gtk/main_window.hpp"

#include <string>
#include <utility>

#include "host/gtk/compat.hpp"

namespace vemo::host {
namespace {

// How long a maximize or restore may take before the reply reads the state anyway; a window
// manager that ignores the request never reports a change.
constexpr guint kMaximizeWaitMs = 1000;

constexpr const char* kCloseRequestScript = "window.dispatchEvent(new Event('plume-close-request'))";

GdkSurfaceEdge surfaceEdge(ResizeEdge edge) {
  switch (edge) {
    case ResizeEdge::North: return GDK_SURFACE_EDGE_NORTH;
    case ResizeEdge::South: return GDK_SURFACE_EDGE_SOUTH;
    case ResizeEdge::East: return GDK_SURFACE_EDGE_EAST;
    case ResizeEdge::West: return GDK_SURFACE_EDGE_WEST;
    case ResizeEdge::NorthEast: return GDK_SURFACE_EDGE_NORTH_EAST;
    case ResizeEdge::NorthWest: return GDK_SURFACE_EDGE_NORTH_WEST;
    case ResizeEdge::SouthEast: return GDK_SURFACE_EDGE_SOUTH_EAST;
    case ResizeEdge::SouthWest: return GDK_SURFACE_EDGE_SOUTH_WEST;
  }
  // Every listed edge returns above, so this is reached only by a value outside the enumerators;
  // it gives such a value a valid edge.
  return GDK_SURFACE_EDGE_SOUTH_EAST;
}

// One physical key can send several key values, so each is listed: on a US layout plus and equal
// share a key, as do minus and underscore, and the keypad 0 sends KP_Insert when Num Lock is off.
bool isZoomKey(guint keyval) {
  switch (keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
    case GDK_KEY_0:
    case GDK_KEY_KP_Add:
    case GDK_KEY_KP_Subtract:
    case GDK_KEY_KP_0:
    case GDK_KEY_KP_Insert:
    case GDK_KEY_ZoomIn:
    case GDK_KEY_ZoomOut:
      return true;
    default:
      return false;
  }
}

}  // namespace

// `config_` and `allows_` are copied out of the arguments, and `contentManager_` must exist before
// `buildWebView`, which hands it to the view. The bridge then uses the same manager, so messages
// from this view reach it.
MainWindow::MainWindow(const AppContext& context, const NavigationGuard& guard,
                       WebKitWebContext* webContext, WebKitNetworkSession* session,
                       std::function<void()> onDestroyed)
    : config_(context.window), allows_(guard.allows), onDestroyed_(std::move(onDestroyed)) {
  window_ = GTK_WINDOW(gtk_window_new());
  // This second reference is what lets `window_` still be read and disconnected after `close` has
  // destroyed the window.
  windowRef_ = retain(window_);
  const std::string title(config_.title);
  gtk_window_set_title(window_, title.c_str());
  gtk_window_set_icon_name(window_, std::string(kIdentifier).c_str());
  gtk_window_set_decorated(window_, config_.decorated ? TRUE : FALSE);
  gtk_window_set_resizable(window_, config_.resizable ? TRUE : FALSE);
  gtk_window_set_default_size(window_, config_.width, config_.height);

  contentManager_ = adopt(webkit_user_content_manager_new());
  // The scripts are added before the view exists, so they run in the first document too, ahead of
  // the page's own scripts. They go into the top frame only; the two null lists put no limit on
  // the address.
  for (const std::string& source : guard.documentStartScripts) {
    WebKitUserScript* script = webkit_user_script_new(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(contentManager_.get(), script);
    // The manager holds its own reference, so the one from the constructor call is given back
    // here.
    webkit_user_script_unref(script);
  }
  buildWebView(webContext, session);
  bridge_ = std::make_unique<HostBridge>(contentManager_.get());
  addPlumeWindowCommand(*bridge_, *this, [this] { return caller(); });
  installControllers();

  g_signal_connect(window_, "close-request", G_CALLBACK(&MainWindow::onCloseRequest), this);
  g_signal_connect(window_, "notify::maximized", G_CALLBACK(&MainWindow::onMaximizedChanged),
                   this);
}

// The timer and the signal handlers carry a raw `this`, so they go before the members do. If
// `close` has already destroyed the window, it is not destroyed again. This path does not go
// through `windowGone`, so `onDestroyed_` is not called from here.
MainWindow::~MainWindow() {
  if (maximizeTimeout_ != 0) g_source_remove(maximizeTimeout_);
  g_signal_handlers_disconnect_by_data(window_, this);
  g_signal_handlers_disconnect_by_data(webView_, this);
  if (!destroyed_) gtk_window_destroy(window_);
}

void MainWindow::buildWebView(WebKitWebContext* webContext, WebKitNetworkSession* session) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_zoom_text_only(settings, FALSE);

  // The context, session and content manager can be set only while the view is being constructed,
  // hence the property list instead of setters afterwards.
  webView_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,                       //
                                          "web-context", webContext,                  //
                                          "network-session", session,                 //
                                          "user-content-manager", contentManager_.get(),
                                          "settings", settings,                       //
                                          nullptr));
  g_object_unref(settings);
  webViewRef_ = retain(webView_);
  webkit_web_view_set_zoom_level(webView_, 1.0);
  // The minimum inner size: the window cannot be made smaller than its only child.
  gtk_widget_set_size_request(GTK_WIDGET(webView_), config_.minWidth, config_.minHeight);
  gtk_window_set_child(window_, GTK_WIDGET(webView_));
  // Connected before `open` loads anything, so the first document must pass `allows_` as well.
  g_signal_connect(webView_, "decide-policy", G_CALLBACK(&MainWindow::onDecidePolicy), this);
}

// The capture phase runs from the window down towards the focused or pointed widget. The key and
// scroll controllers sit on the window, so they can stop an event before the web view gets it.
// Each widget takes ownership of the controller added to it.
void MainWindow::installControllers() {
  // Records presses for native move and resize; never claims them, so the page sees them too.
  GtkEventController* pointer = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(pointer, GTK_PHASE_CAPTURE);
  g_signal_connect(pointer, "event", G_CALLBACK(&MainWindow::onPointerEvent), this);
  gtk_widget_add_controller(GTK_WIDGET(webView_), pointer);

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(&MainWindow::onKeyPressed), this);
  gtk_widget_add_controller(GTK_WIDGET(window_), keys);

  GtkEventController* wheel = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
  gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
  g_signal_connect(wheel, "scroll", G_CALLBACK(&MainWindow::onScroll), this);
  gtk_widget_add_controller(GTK_WIDGET(window_), wheel);
}

// Maximizing is requested before the window is presented, so it need not appear at its default
// size first. Focus goes to the web view so that keys reach the page without a click.
void MainWindow::open() {
  const std::string first(config_.firstDocument);
  webkit_web_view_load_uri(webView_, first.c_str());
  if (config_.maximizedAtStart) gtk_window_maximize(window_);
  gtk_window_present(window_);
  gtk_widget_grab_focus(GTK_WIDGET(webView_));
}

// The address is read anew on each call, so it follows navigation; it stays empty while the view
// has no URI.
FrameCaller MainWindow::caller() const {
  FrameCaller caller{.windowLabel = config_.label, .url = std::nullopt};
  if (const char* uri = webkit_web_view_get_uri(webView_)) caller.url = uri;
  return caller;
}

// Null until the window is realized, and again once it is destroyed, so callers must check the
// result before starting a move or resize.
GdkToplevel* MainWindow::toplevel() const {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
  return surface != nullptr && GDK_IS_TOPLEVEL(surface) ? GDK_TOPLEVEL(surface) : nullptr;
}

FrameError MainWindow::minimize() {
  gtk_window_minimize(window_);
  return std::nullopt;
}

// This only sends the request and reports success at once; the window manager answers later. Use
// `awaitMaximized` to act once the state has changed.
FrameError MainWindow::maximize() {
  gtk_window_maximize(window_);
  return std::nullopt;
}

FrameError MainWindow::unmaximize() {
  gtk_window_unmaximize(window_);
  return std::nullopt;
}

FrameError MainWindow::close() {
  // Destroyed from the loop, after the reply has left: the command runs inside a signal of the
  // web view's content manager, which must not be torn down under its own feet.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer self) -> gboolean {
        // Two `close` calls queue two of these callbacks. The first destroys the window and sets
        // `destroyed_` through `windowGone`; the second then finds nothing to do.
        auto* window = static_cast<MainWindow*>(self);
        if (!window->destroyed_) {
          gtk_window_destroy(window->window_);
          window->windowGone();
        }
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  return std::nullopt;
}

// A missing surface is the only error. Without a held press the call succeeds and does nothing;
// with one it merely arms `movePending`, and `onPointerEvent` carries on from there.
FrameError MainWindow::beginMove() {
  if (toplevel() == nullptr) return std::string("The window has no surface to move");
  // A press already released (a click) needs no move. Otherwise the move starts once the
  // pointer leaves the drag threshold: the window manager takes the pointer when it starts,
  // so starting at once would swallow the release, and with it the page's double click.
  if (press_.held && press_.device != nullptr) press_.movePending = true;
  return std::nullopt;
}

// Called for each motion event while a move is pending, and measured from the press, not from the
// previous event.
void MainWindow::startPendingMove(double x, double y) {
  int threshold = 8;
  g_object_get(gtk_widget_get_settings(GTK_WIDGET(window_)), "gtk-dnd-drag-threshold", &threshold,
               nullptr);
  const double dx = x - press_.x;
  const double dy = y - press_.y;
  // Squares are compared to avoid a root. With a threshold of 8 the limit is 64: an offset of (5,
  // 6) gives 61 and keeps waiting, while (6, 6) gives 72 and starts the move.
  if (dx * dx + dy * dy < static_cast<double>(threshold) * threshold) return;
  press_.movePending = false;
  press_.held = false;  // the window manager takes the pointer; its release never reaches us
  if (GdkToplevel* top = toplevel()) {
    // The press position and time are passed, not the current ones, so the window stays held at
    // the point where the user took it.
    gdk_toplevel_begin_move(top, press_.device, static_cast<int>(press_.button), press_.x,
                            press_.y, press_.time);
  }
}

// Unlike a move, a resize starts at once, with no threshold. `held` is cleared because the window
// manager takes the pointer and the release will not arrive here.
FrameError MainWindow::beginResize(ResizeEdge edge) {
  GdkToplevel* top = toplevel();
  if (top == nullptr) return std::string("The window has no surface to resize");
  if (!press_.held || press_.device == nullptr) return std::nullopt;
  press_.held = false;
  gdk_toplevel_begin_resize(top, surfaceEdge(edge), press_.device,
                            static_cast<int>(press_.button), press_.x, press_.y, press_.time);
  return std::nullopt;
}

bool MainWindow::isMaximized() { return gtk_window_is_maximized(window_) != FALSE; }

// `then` runs before this returns if the state already matches or the window is gone. Otherwise it
// waits for the next maximized change or the timeout, whichever comes first, so it must read the
// state itself and not assume it was reached.
void MainWindow::awaitMaximized(bool maximized, std::function<void()> then) {
  if (destroyed_ || isMaximized() == maximized) {
    then();
    return;
  }
  maximizeWaits_.push_back(std::move(then));
  // One timer serves all waiters and is not restarted: if one joins at 0 ms and another at 600 ms,
  // both are released by the timeout at about 1000 ms, the second after only 400.
  if (maximizeTimeout_ == 0) {
    maximizeTimeout_ = g_timeout_add(kMaximizeWaitMs, &MainWindow::onMaximizeTimeout, this);
  }
}

void MainWindow::settleMaximizeWaits(bool timedOut) {
  // When the timer itself is the caller, its source ends through the callback's return value, so
  // it is not removed here.
  if (maximizeTimeout_ != 0 && !timedOut) g_source_remove(maximizeTimeout_);
  maximizeTimeout_ = 0;
  // The list is emptied and the timer id reset before any callback runs, so a callback may call
  // `awaitMaximized` again: it joins a new list with a new timer, not the one being walked.
  auto waits = std::move(maximizeWaits_);
  maximizeWaits_.clear();
  for (auto& then : waits) then();
}

gboolean MainWindow::onMaximizeTimeout(gpointer self) {
  static_cast<MainWindow*>(self)->settleMaximizeWaits(true);
  return G_SOURCE_REMOVE;
}

void MainWindow::onMaximizedChanged(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  // The user can also maximize the window by hand, with nobody waiting; then there is nothing to
  // settle.
  if (!window->maximizeWaits_.empty()) window->settleMaximizeWaits(false);
}

// Returning TRUE tells WebKit that the decision has been made here; FALSE leaves it to the default
// handler.
gboolean MainWindow::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;  // responses take WebKit's default
  }
  // There is no second window: a new-window request is dropped whatever its address.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  // A request without an address counts as refused.
  if (uri != nullptr && static_cast<MainWindow*>(self)->allows_(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

gboolean MainWindow::onCloseRequest(GtkWindow*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  // The page decides: it saves, then closes through `plume_window`. A page that cannot be
  // reached leaves the window open.
  webkit_web_view_evaluate_javascript(window->webView_, kCloseRequestScript, -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  // TRUE stops GTK's default handler, which would destroy the window.
  return TRUE;
}

// `destroyed_` is set first, so a waiter that calls `awaitMaximized` again is answered at once
// instead of queued. The owner is told last, after all waiters have run.
void MainWindow::windowGone() {
  destroyed_ = true;
  press_ = {};
  if (!maximizeWaits_.empty()) settleMaximizeWaits(false);
  if (onDestroyed_) onDestroyed_();
}

gboolean MainWindow::onPointerEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  auto& press = window->press_;
  const GdkEventType type = gdk_event_get_event_type(event);
  if (type == GDK_BUTTON_PRESS && gdk_button_event_get_button(event) == GDK_BUTTON_PRIMARY) {
    // Everything a later native move or resize needs is saved now, because the page's command
    // arrives after this event is over. A new press also cancels a move still pending from an
    // earlier one.
    press.device = gdk_event_get_device(event);
    press.button = GDK_BUTTON_PRIMARY;
    gdk_event_get_position(event, &press.x, &press.y);
    press.time = gdk_event_get_time(event);
    press.held = true;
    press.movePending = false;
  } else if (type == GDK_BUTTON_RELEASE &&
             gdk_button_event_get_button(event) == GDK_BUTTON_PRIMARY) {
    press.held = false;
    press.movePending = false;
  } else if (type == GDK_MOTION_NOTIFY && press.movePending) {
    double x = 0;
    double y = 0;
    gdk_event_get_position(event, &x, &y);
    window->startPendingMove(x, y);
  }
  // FALSE in every case, so the event travels on to the page.
  return FALSE;
}

gboolean MainWindow::onKeyPressed(GtkEventControllerKey*, guint keyval, guint,
                                  GdkModifierType state, gpointer) {
  // Only the Control bit is tested, so Ctrl+Shift combinations are stopped too, while the same
  // keys without Control still type into the page.
  return (state & GDK_CONTROL_MASK) != 0 && isZoomKey(keyval) ? TRUE : FALSE;
}

gboolean MainWindow::onScroll(GtkEventControllerScroll* controller, double, double, gpointer) {
  const GdkModifierType state =
      gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller));
  // Stops the scroll on both axes while Control is down; plain scrolling passes through.
  return (state & GDK_CONTROL_MASK) != 0 ? TRUE : FALSE;
}

}  // namespace vemo::host
