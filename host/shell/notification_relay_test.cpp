/*
 * Drives a NotificationRelay against a fake desktop service, so each test decides when the service
 * answers and when a main-loop dispatch ends. The fake queues the callbacks of `notify` and the
 * tasks of `defer`; `answer` runs the oldest callback and `endDispatch` runs the deferred tasks.
 * The relay sends one notice at a time, so a test has to answer a notice before it can see the
 * next one sent. The results are read from the recorded notices, the closed ids and the pages
 * reported gone.
 */
#include "host/shell/notification_relay.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vemo::host {
namespace {

// A desktop service that records what it is asked and answers only when the test says so, as
// the bus answers later; deferred tasks run when the test ends the dispatch.
class FakeService : public NotificationService {
 public:
  std::vector<DesktopNotice> notices;
  std::vector<DesktopId> closed;

  // Keeps `done` instead of calling it, because the interface promises an answer that comes later;
  // calling it here would re-enter the relay in the middle of `show`.
  void notify(const DesktopNotice& notice,
              std::function<void(std::optional<DesktopId>)> done) override {
    notices.push_back(notice);
    pending_.push_back(std::move(done));
  }
  void close(DesktopId id) override { closed.push_back(id); }
  void defer(std::function<void()> task) override { deferred_.push_back(std::move(task)); }

  std::size_t unanswered() const { return pending_.size(); }
  // Answers the oldest open call. The callback leaves the queue before it runs, since an answer
  // can make the relay send its next waiting notice, which pushes onto `pending_` again.
  void answer(std::optional<DesktopId> id) {
    ASSERT_FALSE(pending_.empty());
    auto done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    done(id);
  }
  // Takes the tasks out first, so a task that defers another one queues it for the next dispatch
  // and does not grow the vector being walked.
  void endDispatch() {
    auto tasks = std::move(deferred_);
    deferred_.clear();
    for (auto& task : tasks) task();
  }

 private:
  std::vector<std::function<void(std::optional<DesktopId>)>> pending_;
  std::vector<std::function<void()>> deferred_;
};

// The order of the members matters: the relay holds a reference to `service` and its callback
// appends to `gone`, so both are built before it and outlive it.
class Relay : public testing::Test {
 protected:
  FakeService service;
  std::vector<PageNotificationId> gone;
  NotificationRelay relay{service, [this](PageNotificationId page) { gone.push_back(page); }};

  void show(PageNotificationId page, std::string tag, std::string title = "Reminder · 09:45") {
    relay.show({.page = page, .tag = std::move(tag), .title = std::move(title), .body = ""});
  }
};

TEST(MayNotify, OnlyTheAppOriginWhileAServiceAnswers) {
  const std::pair<const char*, bool> origins[] = {
      {"vemo://localhost", true},
      {"vemo://localhost/index.html#/calendar", true},
      {"VEMO://LOCALHOST", true},
      {"vemo://localhost:8080", false},
      {"vemo-asset://localhost", false},
      {"vemo://localhost@evil.com", false},
      {"vemo://evil.com", false},
      {"https://vemo.localhost", false},
      {"http://localhost", false},
      {"blob:vemo://localhost/5b1e0c9a", false},
      {"", false},
  };
  for (const auto& [origin, allowed] : origins) {
    EXPECT_EQ(mayNotify(origin, true), allowed) << origin;
    EXPECT_FALSE(mayNotify(origin, false)) << origin;
  }
}

TEST_F(Relay, ANotificationOfTheSameTagReplacesTheNotice) {
  show(1, "item:x#k1");
  service.answer(12);
  relay.show({.page = 2, .tag = "item:x#k1", .title = "Reminder · 09:50", .body = "Standup"});
  EXPECT_EQ(service.notices, (std::vector<DesktopNotice>{{"Reminder · 09:45", "", 0},
                                                         {"Reminder · 09:50", "Standup", 12}}));
  // The service gives the same id back, 12, which means it replaced the notice in place: page 1 is
  // gone, but there is no older notice to close.
  service.answer(12);
  EXPECT_EQ(gone, std::vector<PageNotificationId>{1}) << "the replaced notification is gone";
  EXPECT_TRUE(service.closed.empty());

  EXPECT_EQ(relay.activated(12, "default"), 2u);
  EXPECT_EQ(service.closed, std::vector<DesktopId>{12});
  EXPECT_EQ(relay.activated(12, "default"), std::nullopt) << "activated once";
}

TEST_F(Relay, OtherTagsAndNoTagReplaceNothing) {
  show(1, "item:x#k1");
  service.answer(1);
  show(2, "item:x#k2");
  service.answer(2);
  show(3, "");
  service.answer(3);
  // Pages 3 and 4 both have an empty tag; if empty tags matched each other, page 4 would be sent
  // with replaces 3.
  show(4, "");
  service.answer(4);
  for (const DesktopNotice& notice : service.notices) EXPECT_EQ(notice.replaces, 0u);
  EXPECT_TRUE(gone.empty());
  EXPECT_EQ(relay.activated(3, "default"), 3u);
  EXPECT_EQ(relay.activated(4, "default"), 4u);
}

// Page 1 is on its way, page 2 waits, page 3 pushes page 2 out, and page 4 waits behind page 3
// because its tag differs. The answer 7 sends page 3 with replaces 7; the next answer retires page
// 1 and sends page 4 with replaces 0.
TEST_F(Relay, ASecondOfATagWaitsForTheFirstIdAndOnlyTheNewestWaiting) {
  show(1, "item:x#k1");
  show(2, "item:x#k1");
  show(3, "item:x#k1");
  show(4, "item:y#k1");
  EXPECT_EQ(service.unanswered(), 1u) << "one notice at a time";
  EXPECT_EQ(gone, std::vector<PageNotificationId>{2}) << "dropped for a newer one of its tag";
  service.answer(7);
  ASSERT_EQ(service.notices.size(), 2u);
  EXPECT_EQ(service.notices[1].replaces, 7u);
  service.answer(7);
  EXPECT_EQ(gone, (std::vector<PageNotificationId>{2, 1}));
  ASSERT_EQ(service.notices.size(), 3u);
  EXPECT_EQ(service.notices[2].replaces, 0u);
  service.answer(8);
  EXPECT_EQ(relay.activated(7, "default"), 3u);
  EXPECT_EQ(relay.activated(8, "default"), 4u);
}

// WebKit closes the earlier notification of a tag just before it shows the next one.
TEST_F(Relay, ANoticeTheNextOfItsTagTakesOverIsNotClosed) {
  show(1, "item:x#k1");
  service.answer(5);
  relay.pageClosed(1);
  // Page 2 arrives before the dispatch ends and claims notice 5, so the closing deferred for page
  // 1 has to leave that notice alone.
  show(2, "item:x#k1");
  service.endDispatch();
  EXPECT_TRUE(service.closed.empty());
  ASSERT_EQ(service.notices.size(), 2u);
  EXPECT_EQ(service.notices[1].replaces, 5u);
  service.answer(5);
  // A second dispatch shows that no leftover closing hits id 5, which now belongs to page 2.
  service.endDispatch();
  EXPECT_TRUE(service.closed.empty());
  EXPECT_TRUE(gone.empty()) << "the page closed it itself";
  EXPECT_EQ(relay.activated(5, "default"), 2u);
}

TEST_F(Relay, APageCloseClosesTheNoticeAfterTheDispatch) {
  show(1, "item:x#k1");
  service.answer(5);
  relay.pageClosed(1);
  EXPECT_TRUE(service.closed.empty());
  service.endDispatch();
  EXPECT_EQ(service.closed, std::vector<DesktopId>{5});
  EXPECT_EQ(relay.activated(5, "default"), std::nullopt);

  // Closed while its notice was on the way: the notice closes once it has an id…
  show(2, "item:y#k1");
  // There is no id to close yet, so the relay has to remember the closing until the answer 6
  // arrives.
  relay.pageClosed(2);
  service.answer(6);
  service.endDispatch();
  EXPECT_EQ(service.closed, (std::vector<DesktopId>{5, 6}));
  // …unless the next of its tag, waiting meanwhile, takes it over.
  show(3, "item:z#k1");
  relay.pageClosed(3);
  show(4, "item:z#k1");
  service.answer(9);
  service.endDispatch();
  ASSERT_EQ(service.notices.size(), 4u);
  EXPECT_EQ(service.notices[3].replaces, 9u);
  service.answer(9);
  service.endDispatch();
  EXPECT_EQ(service.closed, (std::vector<DesktopId>{5, 6}));
  EXPECT_EQ(relay.activated(9, "default"), 4u);
  EXPECT_TRUE(gone.empty());
}

TEST_F(Relay, AFailedCallCountsAsNotShown) {
  show(1, "item:x#k1");
  // No id comes back, so nothing is recorded for the tag and page 2 below starts with replaces 0.
  service.answer(std::nullopt);
  EXPECT_EQ(gone, std::vector<PageNotificationId>{1});
  show(2, "item:x#k1");
  EXPECT_EQ(service.notices.back().replaces, 0u) << "nothing to replace";
  service.answer(3);

  // A failed take-over leaves the closed notice to close after all.
  relay.pageClosed(2);
  // Page 4 tries to replace notice 3, which page 2 has already closed. The failure reports page 4
  // as gone and gives notice 3 back to the deferred closing; page 2 is not reported, as the page
  // closed it itself.
  show(4, "item:x#k1");
  service.answer(std::nullopt);
  service.endDispatch();
  EXPECT_EQ(service.closed, std::vector<DesktopId>{3});
  EXPECT_EQ(gone, (std::vector<PageNotificationId>{1, 4}));
}

TEST_F(Relay, AServiceThatIgnoresTheReplacesIdGetsTheOldNoticeClosed) {
  show(1, "item:x#k1");
  service.answer(5);
  show(2, "item:x#k1");
  // An id other than 5 means the old notice is still on the desktop, so the relay closes it at
  // once, without waiting for the dispatch to end.
  service.answer(6);
  EXPECT_EQ(service.closed, std::vector<DesktopId>{5});
  EXPECT_EQ(gone, std::vector<PageNotificationId>{1});
  EXPECT_EQ(relay.activated(6, "default"), 2u);
}

TEST_F(Relay, OnlyTheDefaultActionOfAKnownNoticeActivates) {
  show(1, "item:x#k1");
  service.answer(5);
  EXPECT_EQ(relay.activated(5, "snooze"), std::nullopt);
  EXPECT_EQ(relay.activated(99, "default"), std::nullopt);
  EXPECT_TRUE(service.closed.empty());

  relay.desktopClosed(5);  // dismissed on the desktop
  EXPECT_EQ(gone, std::vector<PageNotificationId>{1});
  EXPECT_EQ(relay.activated(5, "default"), std::nullopt);
  // The relay dropped notice 5 when the desktop closed it, so this late close from the page must
  // not send a `close` for that id.
  relay.pageClosed(1);
  service.endDispatch();
  EXPECT_TRUE(service.closed.empty()) << "nothing left to close";
}

TEST(RelayLifetime, AnswersAfterTheRelayIsGoneAreHarmless) {
  FakeService service;
  {
    NotificationRelay relay(service, [](PageNotificationId) { FAIL() << "no one listens"; });
    relay.show({.page = 1, .tag = "t", .title = "x", .body = ""});
    relay.pageClosed(1);
  }
  service.answer(std::nullopt);
  service.endDispatch();
}

}  // namespace
}  // namespace vemo::host
