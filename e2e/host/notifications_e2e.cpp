// The page's notifications on the desktop, against a stand-in notification service
// (fake_notifications.cpp) on a private session bus. run_host_tests.sh starts the bus and names
// the situation in VEMO_NOTIFICATION_SERVICE: "running" (the service owns its name before the
// host starts), "startable" (the bus starts it for the first notice) or "absent". Each test
// runs only in its own situation, so plain runs of the harness skip them.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/host/harness.hpp"
#include "e2e/host/page_driver.hpp"

namespace vemo::host::e2e {
namespace {

bool inSituation(std::string_view situation) {
  const char* named = std::getenv("VEMO_NOTIFICATION_SERVICE");
  return named != nullptr && situation == named;
}

struct NotifyCall {
  guint32 replaces = 0;
  std::string app;
  std::string summary;
  std::string body;
  std::vector<std::string> actions;
  guint32 id = 0;
};

// The test's side of the stand-in. Its questions never start the service, so a notice from the
// host is what brings a startable one up.
class FakeService {
 public:
  FakeService() : bus_(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {}
  ~FakeService() {
    if (bus_ != nullptr) g_object_unref(bus_);
  }

  std::vector<NotifyCall> calls() {
    std::vector<NotifyCall> out;
    GVariant* reply = ask("Calls", nullptr, "(a(usssasu))");
    if (reply == nullptr) return out;
    GVariantIter* list = nullptr;
    g_variant_get(reply, "(a(usssasu))", &list);
    NotifyCall call;
    const char* app = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    GVariantIter* actions = nullptr;
    while (g_variant_iter_next(list, "(u&s&s&sasu)", &call.replaces, &app, &summary, &body,
                               &actions, &call.id)) {
      call.app = app;
      call.summary = summary;
      call.body = body;
      call.actions.clear();
      const char* action = nullptr;
      while (g_variant_iter_next(actions, "&s", &action)) call.actions.emplace_back(action);
      g_variant_iter_free(actions);
      out.push_back(call);
    }
    g_variant_iter_free(list);
    g_variant_unref(reply);
    return out;
  }

  std::vector<guint32> closed() {
    std::vector<guint32> out;
    GVariant* reply = ask("Closed", nullptr, "(au)");
    if (reply == nullptr) return out;
    GVariantIter* ids = nullptr;
    g_variant_get(reply, "(au)", &ids);
    guint32 id = 0;
    while (g_variant_iter_next(ids, "u", &id)) out.push_back(id);
    g_variant_iter_free(ids);
    g_variant_unref(reply);
    return out;
  }

  bool wasClosed(guint32 id) {
    const auto ids = closed();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  void invoke(guint32 id, const char* action) {
    if (GVariant* reply = ask("Invoke", g_variant_new("(us)", id, action), "()"))
      g_variant_unref(reply);
  }
  void dismiss(guint32 id) {
    if (GVariant* reply = ask("Dismiss", g_variant_new("(u)", id), "()")) g_variant_unref(reply);
  }

  // Waits, spinning the host's loop, until the service has seen `count` notices.
  std::vector<NotifyCall> awaitCalls(std::size_t count) {
    std::vector<NotifyCall> seen;
    spinUntil([&] { return (seen = calls()).size() >= count; }, std::chrono::seconds(10));
    return seen;
  }

 private:
  GVariant* ask(const char* method, GVariant* parameters, const char* replyType) {
    if (bus_ == nullptr) return nullptr;
    return g_dbus_connection_call_sync(
        bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.vemo.test.FakeNotifications", method, parameters, G_VARIANT_TYPE(replyType),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, nullptr);
  }

  GDBusConnection* bus_;
};

bool minimized() {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(app->window().window()));
  return surface != nullptr &&
         (gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED) != 0;
}

void settle(std::chrono::milliseconds time) {
  spinUntil([] { return false; }, time);
}

TEST(Notifications, RunningServiceShowsReplacesActivatesAndCloses) {
  if (!inSituation("running")) GTEST_SKIP() << "needs the stand-in service running";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  FakeService service;
  EXPECT_EQ(page.run("return Notification.permission;").value, R"("granted")");
  EXPECT_EQ(
      page.run("return (await navigator.permissions.query({name: 'notifications'})).state;").value,
      R"("granted")");

  ASSERT_TRUE(page.run(R"(
    window.clicks = [];
    window.first = new Notification('Reminder · 09:45', { tag: 'item:x#k1' });
    first.onclick = () => clicks.push('first');)")
                  .ok);
  auto calls = service.awaitCalls(1);
  settle(std::chrono::milliseconds(500));
  calls = service.calls();
  ASSERT_EQ(calls.size(), 1u) << "exactly one notice";
  EXPECT_EQ(calls[0].app, "Vemo Calendar");
  EXPECT_EQ(calls[0].summary, "Reminder · 09:45");
  EXPECT_EQ(calls[0].body, "");
  EXPECT_EQ(calls[0].replaces, 0u);
  EXPECT_NE(std::find(calls[0].actions.begin(), calls[0].actions.end(), "default"),
            calls[0].actions.end());
  const guint32 id = calls[0].id;

  // The same tag again: the notice is replaced, not closed and shown anew.
  ASSERT_TRUE(page.run(R"(
    window.second = new Notification('Reminder · 09:50', { tag: 'item:x#k1', body: 'Standup' });
    second.onclick = () => { clicks.push('second'); second.close(); };)")
                  .ok);
  calls = service.awaitCalls(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].summary, "Reminder · 09:50");
  EXPECT_EQ(calls[1].body, "Standup");
  EXPECT_EQ(calls[1].replaces, id);
  EXPECT_EQ(calls[1].id, id);
  settle(std::chrono::milliseconds(300));
  EXPECT_TRUE(service.closed().empty());

  // Clicking the notice brings the window back and runs the newest notification's handler.
  gtk_window_minimize(app->window().window());
  ASSERT_TRUE(spinUntil(minimized, std::chrono::seconds(5)))
      << "the window manager did not minimize";
  service.invoke(id, "default");
  EXPECT_TRUE(spinUntil([] { return !minimized(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(page.waitFor("clicks.join() === 'second'")) << page.run("return clicks;").value;
  EXPECT_TRUE(spinUntil([&] { return service.wasClosed(id); }, std::chrono::seconds(5)));

  // The page closing a notification closes its notice; the desktop dismissing one tells the
  // page.
  ASSERT_TRUE(page.run(R"(
    window.third = new Notification('Reminder · 10:00', { tag: 'item:y#k2' });
    window.fourth = new Notification('Reminder · 11:00', { tag: 'item:z#k3' });
    window.fourthClosed = false;
    fourth.onclose = () => { window.fourthClosed = true; };)")
                  .ok);
  calls = service.awaitCalls(4);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2].replaces, 0u);
  EXPECT_EQ(calls[3].replaces, 0u);
  ASSERT_TRUE(page.run("third.close();").ok);
  EXPECT_TRUE(spinUntil([&] { return service.wasClosed(calls[2].id); }, std::chrono::seconds(5)));
  service.dismiss(calls[3].id);
  EXPECT_TRUE(page.waitFor("window.fourthClosed === true"));
  EXPECT_FALSE(service.wasClosed(calls[3].id)) << "dismissed on the desktop, not closed again";
}

// The product's own road: an event created now with a reminder at its start fires at the next
// tick, which gives exactly one notice with the lock-screen-safe text; activating the notice
// brings the window back and opens the event's sheet.
TEST(Notifications, AReminderIsOneNoticeAndItsActivationOpensTheEvent) {
  if (!inSituation("running")) GTEST_SKIP() << "needs the stand-in service running";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  FakeService service;
  ASSERT_TRUE(page.waitFor(kCalendarShown,
                           std::chrono::seconds(60)));
  const std::size_t before = service.calls().size();
  // The minute now on the product's clock (Ljubljana), for the new event's start.
  const PageResult created = page.run(R"(
    const parts = Object.fromEntries(new Intl.DateTimeFormat('en-GB', {
      timeZone: 'Europe/Ljubljana', year: 'numeric', month: '2-digit', day: '2-digit',
      hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).formatToParts(new Date())
      .map((part) => [part.type, part.value]));
    const day = `${parts.year}-${parts.month}-${parts.day}`;
    window.reminderClock = `${parts.hour}:${parts.minute}`;
    location.hash = `#/calendar/day/${day}?sheet=event/new=1;date=${day};time=${reminderClock};reminderOffset=0`;
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    let title;
    for (let i = 0; i < 600 && !title; i++) {
      await frame();
      title = document.querySelector('[data-sheet-frame] input[placeholder="Untitled event"]');
    }
    title.value = 'Dentist';
    title.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
    title.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }));
    for (let i = 0; i < 600 && !document.querySelector('[data-sheet-heading]'); i++) await frame();
    // Back to the plan without a sheet, so that opening it is the notice's doing.
    location.hash = `#/calendar/month/${day.slice(0, 7)}`;
    return reminderClock;)");
  ASSERT_TRUE(created.ok) << created.value;
  const std::string clock = created.value.substr(1, created.value.size() - 2);

  auto calls = service.awaitCalls(before + 1);
  settle(std::chrono::milliseconds(2500));  // two more ticks: still one notice
  calls = service.calls();
  ASSERT_EQ(calls.size(), before + 1) << "exactly one notice";
  EXPECT_EQ(calls.back().summary, "Reminder · " + clock) << "the title stays off the lock screen";

  gtk_window_minimize(app->window().window());
  ASSERT_TRUE(spinUntil(minimized, std::chrono::seconds(5)));
  service.invoke(calls.back().id, "default");
  EXPECT_TRUE(spinUntil([] { return !minimized(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(page.waitFor("location.hash.includes('sheet=event')"))
      << page.run("return location.hash;").value;
  EXPECT_TRUE(spinUntil([&] { return service.wasClosed(calls.back().id); }, std::chrono::seconds(5)));
}

TEST(Notifications, StartableServiceIsStartedByTheFirstNotice) {
  if (!inSituation("startable")) GTEST_SKIP() << "needs the stand-in service startable";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  FakeService service;
  EXPECT_EQ(page.run("return Notification.permission;").value, R"("granted")");
  EXPECT_TRUE(service.calls().empty()) << "not running before the first notice";
  ASSERT_TRUE(page.run("new Notification('Reminder · 09:45', { tag: 'item:x#k1' });").ok);
  const auto calls = service.awaitCalls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].summary, "Reminder · 09:45");
}

TEST(Notifications, WithoutAServiceThePageIsNotPermitted) {
  if (!inSituation("absent")) GTEST_SKIP() << "needs a bus without the service";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  // WebKit reads a refused origin as "default" here; the page only asks whether it is granted.
  EXPECT_NE(page.run("return Notification.permission;").value, R"("granted")");
  EXPECT_EQ(page.run("return await Notification.requestPermission();").value, R"("denied")");
  EXPECT_EQ(
      page.run("return (await navigator.permissions.query({name: 'notifications'})).state;").value,
      R"("denied")");
}

}  // namespace
}  // namespace vemo::host::e2e
