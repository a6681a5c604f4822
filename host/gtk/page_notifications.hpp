#pragma once
// The page's Web Notifications, shown as the desktop's own.
//
//   PageNotifications notifications(webContext);   // before the web process starts
//   notifications.attach(window.window(), window.webView());
//
// - Permission: the app origin is allowed from the start when a notification service answers
//   on the session bus, and refused otherwise; the page reads `Notification.permission` and
//   never asks. Any other origin, and every other kind of permission request, is denied.
// - Each notification the page shows becomes a desktop notice (see NotificationRelay for the
//   tags and the order); activating the notice presents the window and clicks the page's
//   notification, whose handler opens the record; the page closing its notification closes
//   the notice.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <map>
#include <string>
#include <vector>

#include "host/gtk/desktop_notifications.hpp"
#include "host/gtk/gobject_ptr.hpp"
#include "host/shell/notification_relay.hpp"

namespace vemo::host {

class PageNotifications {
 public:
  explicit PageNotifications(WebKitWebContext* context);
  ~PageNotifications();
  PageNotifications(const PageNotifications&) = delete;
  PageNotifications& operator=(const PageNotifications&) = delete;

  void attach(GtkWindow* window, WebKitWebView* view);

 private:
  struct Shown {
    GObjectPtr<WebKitNotification> notification;
    SignalConnection closed;
  };

  static void onInitializePermissions(WebKitWebContext* context, gpointer self);
  static gboolean onPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request,
                                      gpointer self);
  static gboolean onQueryPermissionState(WebKitWebView*, WebKitPermissionStateQuery* query,
                                         gpointer self);
  static gboolean onShowNotification(WebKitWebView*, WebKitNotification* notification,
                                     gpointer self);
  static void onNotificationClosed(WebKitNotification* notification, gpointer self);
  void activate(DesktopId id, std::string_view action);
  // The page notification lost its notice without the page closing it: tell the page.
  void withdraw(PageNotificationId page);

  DesktopNotifications desktop_;
  NotificationRelay relay_;
  SignalConnection initialize_;
  GObjectPtr<GtkWindow> window_;
  std::vector<SignalConnection> viewSignals_;
  std::map<PageNotificationId, Shown> shown_;
  std::map<DesktopId, std::string> activationTokens_;
};

}  // namespace vemo::host
