#pragma once
// The page's notifications on the desktop: which page may show them, and how each one maps
// onto a notice of the desktop's notification service.
//
//   mayNotify("vemo://localhost", true) == true    // the app origin, with a service answering
//   mayNotify("https://example.com", true) == false
//
//   NotificationRelay relay(service, [](PageNotificationId page) { /* no longer shown */ });
//   relay.show({.page = 7, .tag = "item:x#k1", .title = "Reminder · 09:45"});
//       // service.notify({"Reminder · 09:45", "", .replaces = 0}) -> desktop id 12
//   relay.show({.page = 8, .tag = "item:x#k1", .title = "Reminder · 09:50"});
//       // service.notify({…, .replaces = 12}); page 7 is gone once the service answers
//   relay.activated(12, "default") == 8             // and the desktop notice is closed
//
// The rules:
// - a notification takes the place of the notice shown for the same tag (the service's
//   replaces id), so a reminder fired again is one notice, not two; an empty tag replaces
//   nothing;
// - one notice is sent at a time: a second notification of a tag waits for the first one's id
//   and replaces it instead of appearing beside it; a notification still waiting is dropped
//   when a newer one of its tag arrives;
// - a notification the page closes loses its notice once the current dispatch is over
//   (`NotificationService::defer`): WebKit closes the earlier notification of a tag just before
//   it shows the new one, which then takes the notice over instead of it vanishing and coming
//   back;
// - a failed call to the service counts as not shown.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::host {

// Only the page on the app origin may notify, and only while a notification service answers.
bool mayNotify(std::string_view origin, bool serviceAvailable);

using DesktopId = std::uint32_t;           // the service's id of a notice; 0 is none
using PageNotificationId = std::uint64_t;  // the web view's id of a page notification

struct PageNotification {
  PageNotificationId page = 0;
  std::string tag;
  std::string title;
  std::string body;
};

struct DesktopNotice {
  std::string title;
  std::string body;
  DesktopId replaces = 0;

  friend bool operator==(const DesktopNotice&, const DesktopNotice&) = default;
};

// What the desktop provides. Calls come from the main loop and answer on it.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Shows `notice`; `done` runs once, later, with the notice's id or nullopt on failure.
  virtual void notify(const DesktopNotice& notice,
                      std::function<void(std::optional<DesktopId>)> done) = 0;
  virtual void close(DesktopId id) = 0;
  // Runs `task` once the current dispatch of the main loop is over.
  virtual void defer(std::function<void()> task) = 0;
};

class NotificationRelay {
 public:
  // `gone` hears of every shown or waiting page notification that lost its notice without the
  // page closing it: replaced by tag, dismissed on the desktop, or never shown.
  NotificationRelay(NotificationService& service, std::function<void(PageNotificationId)> gone);
  NotificationRelay(const NotificationRelay&) = delete;
  NotificationRelay& operator=(const NotificationRelay&) = delete;

  void show(PageNotification notification);
  void pageClosed(PageNotificationId page);
  // The user invoked `action` on a notice: for the default action, the page notification to
  // click; its notice is closed.
  std::optional<PageNotificationId> activated(DesktopId id, std::string_view action);
  // The desktop closed a notice (dismissed, expired, or after `close`).
  void desktopClosed(DesktopId id);

 private:
  struct Shown {
    std::optional<PageNotificationId> page;  // none: the page closed it, the notice closes soon
    std::string tag;
  };
  struct Sending {
    PageNotification notification;
    DesktopId replaces = 0;
    bool pageClosed = false;
  };

  DesktopId noticeFor(const PageNotification& notification) const;
  bool claimed(DesktopId id) const;
  void pump();
  void sent(std::optional<DesktopId> id);
  void settleSoon();
  void settle();

  NotificationService& service_;
  std::function<void(PageNotificationId)> gone_;
  std::deque<PageNotification> waiting_;
  std::optional<Sending> sending_;
  std::map<DesktopId, Shown> shown_;
  bool settling_ = false;
  // Answers and deferred tasks check it, so they are harmless once the relay is gone.
  std::shared_ptr<NotificationRelay*> self_;
};

}  // namespace vemo::host
