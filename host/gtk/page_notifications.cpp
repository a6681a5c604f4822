/*
 * Carries the page's web notifications to the desktop and brings clicks and closes back. WebKit
 * signals enter through the static handlers and go to `relay_`, which links page ids with desktop
 * ids; desktop events enter through the listeners set in the constructor. `shown_` keeps each live
 * page notification with its "closed" connection, and whoever ends one from the desktop side takes
 * it out of the map and disconnects it before telling WebKit. `attach` must run before a notice
 * can be activated, since activation presents the stored window.
 */
#include "host/gtk/page_notifications.hpp"

#include <memory>
#include <utility>

#include "host/shell/app_identity.hpp"

namespace vemo::host {
namespace {

using SecurityOriginPtr = RefHandle<WebKitSecurityOrigin, &webkit_security_origin_unref>;

// WebKit getters may return null, and building a `std::string` from null is undefined; null
// becomes an empty string here.
std::string text(const char* value) { return value != nullptr ? value : ""; }

}  // namespace

// `relay_` is built on `desktop_`, so `desktop_` must stay declared before it. The listeners are
// set in the body, when the maps they use already exist.
PageNotifications::PageNotifications(WebKitWebContext* context)
    : relay_(desktop_, [this](PageNotificationId page) { withdraw(page); }),
      initialize_(context, "initialize-notification-permissions",
                  G_CALLBACK(&PageNotifications::onInitializePermissions), this) {
  desktop_.listen({
      .activated = [this](DesktopId id, std::string_view action) { activate(id, action); },
      .closed =
          [this](DesktopId id) {
            // A closed notice can no longer be activated, so its unused token is dropped with it.
            activationTokens_.erase(id);
            relay_.desktopClosed(id);
          },
      .activationToken = [this](DesktopId id,
                                std::string_view token) { activationTokens_[id] = token; },
  });
}

// The listeners capture `this` and use the maps, which are destroyed before `desktop_`; they are
// replaced with empty ones first, so no late event reaches a dead map.
PageNotifications::~PageNotifications() { desktop_.listen({}); }

void PageNotifications::attach(GtkWindow* window, WebKitWebView* view) {
  window_ = retain(window);
  viewSignals_.emplace_back(view, "permission-request",
                            G_CALLBACK(&PageNotifications::onPermissionRequest), this);
  viewSignals_.emplace_back(view, "query-permission-state",
                            G_CALLBACK(&PageNotifications::onQueryPermissionState), this);
  viewSignals_.emplace_back(view, "show-notification",
                            G_CALLBACK(&PageNotifications::onShowNotification), this);
}

// WebKit asks as it starts a web process; the page reads the answer without ever asking.
void PageNotifications::onInitializePermissions(WebKitWebContext* context, gpointer self) {
  // The answer depends on both the origin and a notification service being available at this
  // moment.
  const bool allowed =
      mayNotify(kAppOrigin, static_cast<PageNotifications*>(self)->desktop_.available());
  const SecurityOriginPtr origin(
      webkit_security_origin_new_for_uri(std::string(kFirstDocument).c_str()));
  GList* origins = g_list_append(nullptr, origin.get());
  // The single origin goes into either the allowed or the refused list, and the other list is
  // null.
  webkit_web_context_initialize_notification_permissions(context, allowed ? origins : nullptr,
                                                         allowed ? nullptr : origins);
  // Frees only the list node; the origin itself is released by `origin`.
  g_list_free(origins);
}

gboolean PageNotifications::onPermissionRequest(WebKitWebView* view,
                                                WebKitPermissionRequest* request, gpointer self) {
  const bool available = static_cast<PageNotifications*>(self)->desktop_.available();
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) &&
      mayNotify(text(webkit_web_view_get_uri(view)), available)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  // TRUE even for a refusal: the request has been answered, and WebKit's default must not answer
  // it again.
  return TRUE;
}

// `navigator.permissions.query({name: 'notifications'})` agrees with `Notification.permission`.
gboolean PageNotifications::onQueryPermissionState(WebKitWebView*,
                                                   WebKitPermissionStateQuery* query,
                                                   gpointer self) {
  // FALSE leaves queries about other permissions to WebKit.
  if (text(webkit_permission_state_query_get_name(query)) != "notifications") return FALSE;
  gchar* origin =
      webkit_security_origin_to_string(webkit_permission_state_query_get_security_origin(query));
  const bool allowed =
      mayNotify(text(origin), static_cast<PageNotifications*>(self)->desktop_.available());
  // The string is a fresh allocation owned by this function; it was copied by `text` before being
  // freed.
  g_free(origin);
  webkit_permission_state_query_finish(
      query, allowed ? WEBKIT_PERMISSION_STATE_GRANTED : WEBKIT_PERMISSION_STATE_DENIED);
  return TRUE;
}

gboolean PageNotifications::onShowNotification(WebKitWebView*, WebKitNotification* notification,
                                               gpointer self) {
  auto* notifications = static_cast<PageNotifications*>(self);
  const PageNotificationId page = webkit_notification_get_id(notification);
  Shown& shown = notifications->shown_[page];
  // Showing the same id again finds its record filled, so the "closed" handler is not connected
  // twice; the relay still gets the new content.
  if (!shown.notification) {
    shown.notification = retain(notification);
    shown.closed = SignalConnection(notification, "closed",
                                    G_CALLBACK(&PageNotifications::onNotificationClosed), self);
  }
  // The record is complete before this call, so a `withdraw` made while the relay is showing would
  // find it.
  notifications->relay_.show({.page = page,
                              .tag = text(webkit_notification_get_tag(notification)),
                              .title = text(webkit_notification_get_title(notification)),
                              .body = text(webkit_notification_get_body(notification))});
  return TRUE;  // ours alone: WebKit's own desktop notice would know nothing of tags or the window
}

void PageNotifications::onNotificationClosed(WebKitNotification* notification, gpointer self) {
  auto* notifications = static_cast<PageNotifications*>(self);
  const PageNotificationId page = webkit_notification_get_id(notification);
  notifications->relay_.pageClosed(page);
  const auto it = notifications->shown_.find(page);
  if (it == notifications->shown_.end()) return;
  // Still inside the notification's own signal, and WebKit may have let go of it already:
  // our reference goes once the signal is over.
  auto kept = std::make_shared<GObjectPtr<WebKitNotification>>(std::move(it->second.notification));
  notifications->shown_.erase(it);
  // The lambda does no work; it exists for the reference it captures, which is released when the
  // deferred task is discarded.
  notifications->desktop_.defer([kept] {});
}

void PageNotifications::activate(DesktopId id, std::string_view action) {
  // The token is taken out before the relay is asked, so it is used up even if the activation
  // belongs to no page notification.
  const auto token = activationTokens_.extract(id);
  const std::optional<PageNotificationId> page = relay_.activated(id, action);
  if (!page) return;
  // Services that hand the activation on (Wayland) lend their token, so the window may come
  // to the front.
  if (token) gtk_window_set_startup_id(window_.get(), token.mapped().c_str());
  gtk_window_present(window_.get());
  const auto it = shown_.find(*page);
  if (it == shown_.end()) return;
  Shown shown = std::move(it->second);
  shown_.erase(it);
  // The page's click handler may close the notification during the click. With the record gone and
  // the signal disconnected, that close does not come back through `onNotificationClosed`, and the
  // local `shown` keeps the object alive meanwhile.
  shown.closed.disconnect();
  // The page's click handler opens the record and closes its notification.
  webkit_notification_clicked(shown.notification.get());
}

void PageNotifications::withdraw(PageNotificationId page) {
  const auto it = shown_.find(page);
  if (it == shown_.end()) return;
  Shown shown = std::move(it->second);
  shown_.erase(it);
  // Closing emits "closed"; without this disconnect the relay would be told of a page close that
  // it started itself.
  shown.closed.disconnect();
  webkit_notification_close(shown.notification.get());
}

}  // namespace vemo::host
