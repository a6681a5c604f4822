#pragma once
// The desktop's notification service: `org.freedesktop.Notifications` on the session bus.
//
//   DesktopNotifications desktop;      // connects and asks whether the service is there
//   desktop.available();               // the name has an owner, or the bus can start one
//   desktop.listen({.activated = [](DesktopId id, std::string_view action) { … }, …});
//   desktop.notify({"Reminder · 09:45", "", 0}, [](std::optional<DesktopId> id) { … });
//
// The question at start-up is synchronous, since WebKit reads the page's permission when its
// web process starts, but short: without a bus it fails at once, and a bus that does not answer
// within a quarter of a second counts as no service. The connection is the host's own, so a
// session bus that goes away never ends the process (the shared one would).
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/gtk/gobject_ptr.hpp"
#include "host/shell/notification_relay.hpp"

namespace vemo::host {

inline constexpr const char* kNotificationsName = "org.freedesktop.Notifications";

class DesktopNotifications final : public NotificationService {
 public:
  // What the service reports about its notices.
  struct Listener {
    std::function<void(DesktopId, std::string_view action)> activated;
    std::function<void(DesktopId)> closed;
    // Sent just before `activated` by services that hand the activation on (Wayland).
    std::function<void(DesktopId, std::string_view token)> activationToken;
  };

  DesktopNotifications();
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  bool available() const { return available_; }
  void listen(Listener listener) { listener_ = std::move(listener); }

  void notify(const DesktopNotice& notice,
              std::function<void(std::optional<DesktopId>)> done) override;
  void close(DesktopId id) override;
  void defer(std::function<void()> task) override;

 private:
  static void onSignal(GDBusConnection*, const char* sender, const char* path,
                       const char* interface, const char* signal, GVariant* parameters,
                       gpointer self);
  static gboolean onIdle(gpointer self);
  void askCapabilities();

  GObjectPtr<GDBusConnection> bus_;
  GObjectPtr<GCancellable> cancellable_;
  bool available_ = false;
  // Most services read bodies as markup; until the service says otherwise, escape them.
  bool bodyMarkup_ = true;
  std::vector<guint> subscriptions_;
  Listener listener_;
  std::vector<std::function<void()>> deferred_;
  guint idle_ = 0;
  // Answers check it, so one arriving after the service object is gone is dropped.
  std::shared_ptr<DesktopNotifications*> self_;
};

}  // namespace vemo::host
