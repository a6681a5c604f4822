#include "host/shell/notification_relay.hpp"

#include <algorithm>
#include <utility>

#include "host/shell/local_url.hpp"

namespace vemo::host {

bool mayNotify(std::string_view origin, bool serviceAvailable) {
  return serviceAvailable && isAppOrigin(origin);
}

NotificationRelay::NotificationRelay(NotificationService& service,
                                     std::function<void(PageNotificationId)> gone)
    : service_(service),
      gone_(std::move(gone)),
      self_(std::make_shared<NotificationRelay*>(this)) {}

void NotificationRelay::show(PageNotification notification) {
  if (!notification.tag.empty()) {
    const auto stale = std::stable_partition(
        waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.tag != notification.tag; });
    std::deque<PageNotification> dropped(std::make_move_iterator(stale),
                                         std::make_move_iterator(waiting_.end()));
    waiting_.erase(stale, waiting_.end());
    for (const auto& w : dropped) gone_(w.page);
  }
  waiting_.push_back(std::move(notification));
  pump();
}

void NotificationRelay::pageClosed(PageNotificationId page) {
  if (sending_ && sending_->notification.page == page) {
    sending_->pageClosed = true;
    return;
  }
  // A waiting notification may have held a closed notice back: settle looks again.
  std::erase_if(waiting_, [&](const auto& w) { return w.page == page; });
  bool closing = false;
  for (auto& [id, shown] : shown_) {
    if (shown.page == page) shown.page.reset();
    closing = closing || !shown.page;
  }
  if (closing) settleSoon();
}

std::optional<PageNotificationId> NotificationRelay::activated(DesktopId id,
                                                               std::string_view action) {
  if (action != "default") return std::nullopt;
  const auto it = shown_.find(id);
  if (it == shown_.end() || !it->second.page) return std::nullopt;
  const PageNotificationId page = *it->second.page;
  shown_.erase(it);
  service_.close(id);
  return page;
}

void NotificationRelay::desktopClosed(DesktopId id) {
  const auto it = shown_.find(id);
  if (it == shown_.end()) return;
  const std::optional<PageNotificationId> page = it->second.page;
  shown_.erase(it);
  if (page) gone_(*page);
}

// The notice a notification takes the place of: its own earlier one, else its tag's.
DesktopId NotificationRelay::noticeFor(const PageNotification& notification) const {
  for (const auto& [id, shown] : shown_) {
    if (shown.page == notification.page) return id;
  }
  if (notification.tag.empty()) return 0;
  for (const auto& [id, shown] : shown_) {
    if (shown.tag == notification.tag) return id;
  }
  return 0;
}

// A notice that a notification on its way will replace: closing it would only make it blink.
bool NotificationRelay::claimed(DesktopId id) const {
  if (sending_ && sending_->replaces == id) return true;
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const auto& w) { return noticeFor(w) == id; });
}

void NotificationRelay::pump() {
  if (sending_ || waiting_.empty()) return;
  sending_ = Sending{std::move(waiting_.front()), 0, false};
  waiting_.pop_front();
  sending_->replaces = noticeFor(sending_->notification);
  const DesktopNotice notice{sending_->notification.title, sending_->notification.body,
                             sending_->replaces};
  service_.notify(notice, [self = std::weak_ptr(self_)](std::optional<DesktopId> id) {
    if (const auto relay = self.lock()) (*relay)->sent(id);
  });
}

void NotificationRelay::sent(std::optional<DesktopId> id) {
  if (!sending_) return;
  Sending done = std::move(*sending_);
  sending_.reset();
  const auto old = done.replaces != 0 ? shown_.find(done.replaces) : shown_.end();
  if (old != shown_.end()) {
    if (id) {
      // Replaced, or put beside the old notice by a service that ignores the replaces id.
      const std::optional<PageNotificationId> oldPage = old->second.page;
      shown_.erase(old);
      if (*id != done.replaces) service_.close(done.replaces);
      if (oldPage && *oldPage != done.notification.page) gone_(*oldPage);
    } else if (!old->second.page) {
      settleSoon();  // nothing took the closed one over
    }
  }
  if (!id) {
    if (!done.pageClosed) gone_(done.notification.page);
  } else if (done.pageClosed) {
    shown_[*id] = Shown{std::nullopt, std::move(done.notification.tag)};
    settleSoon();
  } else {
    shown_[*id] = Shown{done.notification.page, std::move(done.notification.tag)};
  }
  pump();
}

void NotificationRelay::settleSoon() {
  if (settling_) return;
  settling_ = true;
  service_.defer([self = std::weak_ptr(self_)] {
    if (const auto relay = self.lock()) (*relay)->settle();
  });
}

void NotificationRelay::settle() {
  settling_ = false;
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (!it->second.page && !claimed(it->first)) {
      service_.close(it->first);
      it = shown_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vemo::host
