// The real host window with the real page, under a virtual display with a window manager (see
// run_host_tests.sh). One window for the whole process, as in the product; the tests run in
// order and the last one closes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "e2e/host/harness.hpp"
#include "e2e/host/page_driver.hpp"
#include "host/assets/asset_table.hpp"
#include "host/gtk/compat.hpp"
#include "host/gtk/host_app.hpp"
#include "host/scripts/titlebar_script.hpp"

namespace vemo::host::e2e {

// Drives one real host window through its page and checks both sides: scripts run in the web view
// return values that are compared as JSON text, while GTK calls read the window itself. The tests
// share this pointer, which the environment sets before the first of them and clears at the end,
// so a test or its fixture checks it before use. Window, page and profile state carry over from
// test to test. Once a test has closed the window, the HostWindow fixture refuses to run in that
// process, so the closing tests need runs of their own.
HostApp* app = nullptr;

namespace {

// Owns what the tests share. The context and the guard are declared before the app built from
// them, so they are destroyed after it. GoogleTest calls SetUp once before the first test and
// TearDown once after the last, which gives one window per process.
class HostEnvironment : public testing::Environment {
 public:
  // Brings the host up in a fixed order: GTK, context, guard, app, window, page. A fatal failure
  // on the way keeps GoogleTest from running the tests, so they never meet a half-built host.
  void SetUp() override {
    // The temporary string lives to the end of this statement, which is long enough because GLib
    // keeps its own copy of the name.
    g_set_prgname(std::string(kIdentifier).c_str());
    ASSERT_TRUE(gtk_init_check()) << "no display: run under run_host_tests.sh";
    auto built = buildAppContext(pageAssets());
    // The variant holds either the context or an error text. The text is read only when the
    // assertion fails, since GoogleTest skips the streamed operands on success; reading it from a
    // variant that holds a context would throw.
    ASSERT_TRUE(std::holds_alternative<AppContext>(built)) << std::get<std::string>(built);
    context_ = std::get<AppContext>(built);
    guard_ = localOnlyGuard();
    // Built from the members rather than from the local variant, so the objects passed in live as
    // long as this environment.
    app_ = std::make_unique<HostApp>(context_, guard_);
    app = app_.get();
    app->window().open();
    PageDriver page(app->window().webView());
    // Waits for the title bar's global as well as for the document, so that later tests can use
    // both without a wait of their own.
    ASSERT_TRUE(page.waitFor("document.readyState === 'complete' && !!window.__PLUME_TITLEBAR__"))
        << "the page or its title bar did not come up";
  }
  // The shared pointer is cleared before the app is destroyed, so it never points at a dead
  // object.
  void TearDown() override {
    app = nullptr;
    app_.reset();
  }

 private:
  AppContext context_;
  NavigationGuard guard_;
  std::unique_ptr<HostApp> app_;
};

// The page's database lives in the persistent profile: a value stored in one run is there in
// the next. The runner runs these two in separate processes with the same XDG folders.
TEST(Persistence, WriteStoresAValue) {
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  // The script answers on the transaction's completion, not on the success of the put, so 'stored'
  // means the write was committed. The store is created only when the database is new; a later run
  // with the same profile opens it as it is and overwrites the same key.
  const PageResult r = page.run(R"(
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('vemo-host-e2e', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('kv');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    await new Promise((resolve, reject) => {
      const tx = db.transaction('kv', 'readwrite');
      tx.objectStore('kv').put('kept across runs', 'probe');
      tx.oncomplete = resolve; tx.onerror = () => reject(tx.error);
    });
    db.close();
    return 'stored';)");
  // The driver hands results back as JSON text, so a returned string keeps its quotes and true
  // comes back as the bare word.
  EXPECT_EQ(r.value, R"("stored")");
}

TEST(Persistence, ReadFindsTheValueOfTheEarlierRun) {
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  const PageResult r = page.run(R"(
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('vemo-host-e2e', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('kv');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const value = await new Promise((resolve, reject) => {
      const get = db.transaction('kv').objectStore('kv').get('probe');
      get.onsuccess = () => resolve(get.result); get.onerror = () => reject(get.error);
    });
    db.close();
    return value ?? null;)");
  EXPECT_EQ(r.value, R"("kept across runs")");
}

// The vault in WebKitGTK's own IndexedDB and WebCrypto: the first run opens a new vault with no
// questions and shows the workspace; a rail tool moved from the keyboard is a preference sealed
// into the vault, and it is there again after the window closed through the page's close
// handshake and a new process started. The runner runs the two in separate processes with the
// same XDG folders.
constexpr std::string_view kWorkspaceShown =
    "!!document.querySelector('[aria-label=\"Application tools\"]') && "
    "!!document.querySelector('#workspace-sidebar') && "
    "!!document.querySelector('[aria-label=\"Calendar navigation\"]')";
// The optional chaining gives undefined while the rail is not mounted, so the condition is false
// rather than an exception and can be polled from the start.
constexpr std::string_view kAgendaFirst =
    "document.querySelector('[data-rail-area=\"top\"] [data-tool]')?.dataset.tool === 'agenda'";

TEST(Vault, FirstRunShowsTheWorkspaceAndARailMoveIsKeptWhenTheWindowCloses) {
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60))) << page.run("return document.body.textContent;").value;
  // A password field would mean that the new vault had asked something before showing the
  // workspace.
  EXPECT_EQ(page.run("return document.querySelector('input[type=\"password\"]') === null;").value, "true");
  // The synthetic Alt+Shift+ArrowUp bubbles, so a handler on an ancestor of the tool sees it too,
  // and it is cancelable, so the page can prevent its default action. An ok here only says that
  // the script ran; the move itself is checked by the wait that follows.
  ASSERT_TRUE(page.run(R"(
    const agenda = document.querySelector('[data-tool="agenda"]');
    agenda.focus();
    agenda.dispatchEvent(new KeyboardEvent('keydown', {
      key: 'ArrowUp', code: 'ArrowUp', altKey: true, shiftKey: true, bubbles: true, cancelable: true }));)").ok);
  ASSERT_TRUE(page.waitFor(kAgendaFirst));
  // The title bar's Back follows the navigator.
  ASSERT_TRUE(page.run("location.hash = '#/calendar/day/2026-03-14';").ok);
  // The wait is for Back becoming enabled, because the hash change is handled after the script has
  // returned. The missing-element case gives undefined, which is not false, so it keeps waiting.
  EXPECT_TRUE(page.waitFor("document.querySelector('.plume-titlebar-navigation [aria-label=\"Back\"]')?.disabled === false"));
  gtk_window_close(app->window().window());  // the window manager's close: the page answers
  // gtk_window_close only asks. The loop has to keep turning while the page answers, and the test
  // ends with the window gone or after 20 seconds.
  EXPECT_TRUE(spinUntil([] { return !app->windowOpen(); }, std::chrono::seconds(20)));
}

TEST(Vault, TheRailMoveIsThereAfterARestart) {
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60))) << page.run("return document.body.textContent;").value;
  // Sends no key of its own: the order seen here has to come from the profile that the earlier run
  // wrote.
  EXPECT_TRUE(page.waitFor(kAgendaFirst)) << page.run("return document.body.textContent;").value;
}

// The plan in WebKitGTK: a drag over Tuesday's 10:00–11:30 draws the ghost, the create popover
// takes a title and Enter creates the event; a second process with the same profile finds it.
constexpr std::string_view kPlanWeek = "#/calendar/week/2026-03-09";
// Matches the accessible name, which joins the title typed in the popover with the event's times.
// The escape is the en dash between the two times, and an empty plan gives false.
constexpr std::string_view kDraggedEvent =
    "[...document.querySelectorAll('[data-event-id]')].some((e) => "
    "e.getAttribute('aria-label') === 'Host drag, 10:00\u201311:30')";

TEST(Plan, ADragCreatesAnEventKeptWhenTheWindowCloses) {
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60))) << page.run("return document.body.textContent;").value;
  // The hash picks the week that starts on Monday 2026-03-09. The column awaited next is that
  // week's Tuesday, and the drag needs it in the document to measure it.
  ASSERT_TRUE(page.run("location.hash = '" + std::string(kPlanWeek) + "';").ok);
  ASSERT_TRUE(page.waitFor("!!document.querySelector('[data-column-day=\"2026-03-10\"]')"));
  // The script counts 48 pixels to the hour. Scrolling by 8 * 48 = 384 puts 08:00 at the top, and
  // the box is measured a frame later because its coordinates depend on the scroll. Minute 600
  // lies 480 + 1 pixels below the column's top, minute 680 lies 544 + 1. The drag is released at
  // 11:20 and the expected label ends at 11:30, so the test also covers the snapping of the end.
  // Setting an input's value fires no event, hence the explicit one.
  const PageResult drag = page.run(R"(
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    document.querySelector('[data-time-scroll]').scrollTop = 8 * 48;
    await frame();
    const column = document.querySelector('[data-column-day="2026-03-10"]');
    const box = column.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = (minute) => box.top + (minute * 48) / 60 + 1;
    const pointer = (type, target, minute) => target.dispatchEvent(new PointerEvent(type, {
      clientX: x, clientY: y(minute), button: 0, buttons: 1, pointerType: 'mouse', bubbles: true,
      cancelable: true }));
    pointer('pointerdown', column, 600);
    for (const minute of [605, 630, 660, 680]) {
      pointer('pointermove', window, minute);
      await frame();
    }
    pointer('pointerup', window, 680);
    await frame();
    const title = document.querySelector('[role="dialog"][aria-label="New event"] input');
    if (!title) throw new Error('the create popover did not open');
    title.value = 'Host drag';
    title.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
    title.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
    return 'dragged';)");
  // A popover that does not open makes the script throw, so the comparison fails and prints what
  // the driver got instead.
  ASSERT_EQ(drag.value, R"("dragged")") << drag.value;
  // The event has to be in the plan before the window is asked to close; otherwise a failure in
  // the next process could not be told from one in the creation.
  ASSERT_TRUE(page.waitFor(kDraggedEvent)) << page.run("return document.body.textContent;").value;
  gtk_window_close(app->window().window());
  EXPECT_TRUE(spinUntil([] { return !app->windowOpen(); }, std::chrono::seconds(20)));
}

TEST(Plan, TheDraggedEventIsThereAfterARestart) {
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60))) << page.run("return document.body.textContent;").value;
  // The week is chosen again because the check looks at elements in the document, and the new
  // process need not open on that week.
  ASSERT_TRUE(page.run("location.hash = '" + std::string(kPlanWeek) + "';").ok);
  EXPECT_TRUE(page.waitFor(kDraggedEvent)) << page.run("return document.body.textContent;").value;
}

// The plan filled with 500 events through its own gestures, measured and photographed in the
// real window: only with VEMO_PLAN_LOOK=<folder> (run_host_tests.sh --look), as it takes minutes.
void resizeWindow(int width, int height) {
  const std::string resize = "wmctrl -r 'Vemo Calendar' -e 0,0,0," + std::to_string(width) + "," + std::to_string(height);
  ASSERT_EQ(std::system(resize.c_str()), 0);
  // The predicate never holds, so this is a plain pause of 900 ms that keeps the loop running
  // while the window manager and the page take up the new size.
  spinUntil([] { return false; }, std::chrono::milliseconds(900));
}

// Resizes, lets the page draw, then cuts the picture out of the root window, so the title bar is
// in it and so is whatever covers the window. The window keeps the given size afterwards; callers
// that need the wide layout set it again.
void shoot(PageDriver& page, const std::string& folder, const std::string& name, int width, int height) {
  resizeWindow(width, height);
  // A frame callback runs before its frame is painted. The second, nested one therefore starts
  // after the first frame has been drawn at the new size.
  page.run("await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));");
  // For width 700 and height 760 the crop is 700x760+0+0: size first, then the offset from the
  // screen's origin, where resizeWindow has put the window.
  const std::string grab = "import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) + "+0+0 " + folder + "/" + name + ".png";
  EXPECT_EQ(std::system(grab.c_str()), 0) << grab;
}

TEST(PlanLook, ABusyWeekMeasuredAndPhotographed) {
  const char* folder = std::getenv("VEMO_PLAN_LOOK");
  // The null check comes before the string is built from the pointer, and skipping returns from
  // the test before it touches the window.
  if (folder == nullptr) GTEST_SKIP() << "set VEMO_PLAN_LOOK to a folder for the screenshots";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60)));
  // The script provides the planLook object that the calls below use, so nothing further can work
  // if it fails to load.
  const PageResult loaded = loadPageScript(page, "plan_look.js");
  ASSERT_TRUE(loaded.ok) << loaded.value;
  ASSERT_TRUE(page.run("await planLook.go('#/calendar/week/2026-04-06');").ok);
  const std::string out(folder);
  shoot(page, out, "empty-week-light-wide", 1100, 760);
  // Seeding creates the events through the page and gets a limit of 15 minutes. A failure stops
  // the test, since the busy views would show nothing of use.
  const PageResult seeded = page.run("return await planLook.seed(500);", std::chrono::minutes(15));
  ASSERT_TRUE(seeded.ok) << seeded.value;
  // The script returns a string that is already JSON, so text holds it plainly while value would
  // carry a second layer of quotes. A failed measurement is recorded but does not stop the
  // screenshots.
  const PageResult figures = page.run("return JSON.stringify(await planLook.measure(7));", std::chrono::minutes(5));
  EXPECT_TRUE(figures.ok) << figures.value;
  std::printf("plan bench (WebKitGTK): %s\n", figures.ok ? figures.text.c_str() : figures.value.c_str());
  // Walks through the views in one theme. The steps build on each other: each picture shows the
  // page as the calls before it left it, so reordering them changes what is photographed. The
  // theme is part of the file names, which keeps the dark round from overwriting the light one.
  const auto views = [&](const std::string& theme) {
    page.run("document.querySelector('[data-time-scroll]') && await planLook.go('#/calendar/week/2026-03-09'); "
             "document.querySelector('[data-time-scroll]').scrollTop = 7 * 48;");
    shoot(page, out, "busy-week-" + theme + "-wide", 1100, 760);
    // This day is the Wednesday of the busy week. At 48 pixels to the hour, 7 * 48 = 336 brings
    // 07:00 to the top.
    page.run("await planLook.go('#/calendar/day/2026-03-11'); document.querySelector('[data-time-scroll]').scrollTop = 7 * 48;");
    shoot(page, out, "day-" + theme + "-wide", 1100, 760);
    shoot(page, out, "day-" + theme + "-narrow", 700, 760);
    page.run("await planLook.go('#/calendar/week/2026-04-06');");
    shoot(page, out, "empty-week-" + theme + "-narrow", 700, 760);
    shoot(page, out, "empty-week-" + theme + "-wide", 1100, 760);
    page.run("await planLook.go('#/calendar/month/2026-03'); await planLook.panel('calendars');");
    shoot(page, out, "month-calendars-" + theme + "-wide", 1100, 760);
    shoot(page, out, "month-" + theme + "-narrow", 700, 760);
    page.run("await planLook.go('#/calendar/week/2026-03-09'); await planLook.panel('agenda');");
    shoot(page, out, "agenda-" + theme + "-wide", 1100, 760);
    page.run("await planLook.search('lunch 1');");
    shoot(page, out, "search-" + theme + "-wide", 1100, 760);
    shoot(page, out, "search-" + theme + "-narrow", 700, 760);
    // Clears the query, so the next round does not start with the search still filled in.
    page.run("await planLook.search('');");
  };
  // The extra calendars come after the measurement, so they have no part in the printed figures.
  const PageResult added = page.run(R"(
    for (const [name, colour] of [['Work', 'plum'], ['Family', 'crimson'], ['Sport', 'green'], ['Travel', 'amber']])
      await planLook.addCalendar(name, colour);
    return 'added';)", std::chrono::minutes(1));
  EXPECT_EQ(added.value, R"("added")") << added.value;
  views("light");
  // The click toggles the theme without asking which one is on. The light and dark names therefore
  // hold only if the page starts in light.
  page.run("document.querySelector('[data-tool=\"theme\"]').click();");
  views("dark");
}

// The event sheets in the real window, light and dark, wide and narrow: the creation form empty
// and filled, the created series member's sheet and its Delete… question. Only with
// VEMO_PLAN_LOOK=<folder>, beside the plan's screenshots.
TEST(SheetLook, TheEventSheetsPhotographed) {
  const char* folder = std::getenv("VEMO_PLAN_LOOK");
  if (folder == nullptr) GTEST_SKIP() << "set VEMO_PLAN_LOOK to a folder for the screenshots";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60)));
  for (const char* script : {"plan_look.js", "sheet_look.js"}) {
    const PageResult loaded = loadPageScript(page, script);
    ASSERT_TRUE(loaded.ok) << loaded.value;
  }
  const std::string out(folder);
  // Takes a wide and a narrow picture of the same state. Reminder banners are closed before each
  // one, as a new banner can appear between the two, and the window ends wide so that the next
  // scripted step runs in the wide layout.
  const auto both = [&](const std::string& name) {
    page.run("await sheetLook.closeReminderBanners();", std::chrono::seconds(40));
    shoot(page, out, name + "-wide", 1100, 760);
    page.run("await sheetLook.closeReminderBanners();", std::chrono::seconds(40));
    shoot(page, out, name + "-narrow", 700, 760);
    resizeWindow(1100, 760);
  };
  // Gives each theme a week of its own: Monday 2026-04-13 with Wednesday the 15th for light, then
  // 2026-04-20 with the 22nd for dark. The second form thus opens on another day than the event
  // made in the first round.
  int round = 0;
  for (const bool dark : {false, true}) {
    const bool isDark = page.run("return sheetLook.dark();").value == "true";
    // Toggles only when the page differs from the wanted theme, so it does not matter which theme
    // the profile or an earlier test left behind.
    if (isDark != dark) page.run("document.querySelector('[data-tool=\"theme\"]').click();");
    const std::string theme = dark ? "dark" : "light";
    const std::string week = round == 0 ? "#/calendar/week/2026-04-13" : "#/calendar/week/2026-04-20";
    const std::string day = round == 0 ? "2026-04-15" : "2026-04-22";
    ++round;
    ASSERT_TRUE(page.run("await sheetLook.openNew('" + week + "', '" + day + "');").ok);
    both("sheet-new-empty-" + theme);
    // The returned word is reached only if fill finished. On an exception the value differs and is
    // printed with the failure; the steps below use the same pattern.
    const PageResult filled = page.run("await sheetLook.fill(); return 'filled';");
    ASSERT_EQ(filled.value, R"("filled")") << filled.value;
    both("sheet-new-filled-" + theme);
    page.run("sheetLook.scroll(10000);");
    shoot(page, out, "sheet-new-filled-end-" + theme + "-wide", 1100, 760);
    const PageResult created = page.run("await sheetLook.create(); return 'created';");
    ASSERT_EQ(created.value, R"("created")") << created.value;
    both("sheet-series-member-" + theme);
    const PageResult asked = page.run("await sheetLook.askDelete(); return 'asked';");
    ASSERT_EQ(asked.value, R"("asked")") << asked.value;
    both("sheet-series-delete-" + theme);
    // Takes the question away again, so the next round can open a new form.
    page.run("sheetLook.dismiss();");
  }
}

// The reminders in the real window, light and dark, wide and narrow: one banner and three
// stacked, the newest banner's "Snooze" menu, and the add-reminder popover of an event's sheet.
// Only with VEMO_PLAN_LOOK=<folder>.
TEST(ReminderLook, BannersSnoozeAndPopoverPhotographed) {
  const char* folder = std::getenv("VEMO_PLAN_LOOK");
  if (folder == nullptr) GTEST_SKIP() << "set VEMO_PLAN_LOOK to a folder for the screenshots";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kWorkspaceShown, std::chrono::seconds(60)));
  const PageResult loaded = loadPageScript(page, "reminder_look.js");
  ASSERT_TRUE(loaded.ok) << loaded.value;
  const std::string out(folder);
  int n = 0;
  // Builds a JavaScript array of fresh titles: the first names(1) gives ['Reminder look 1'], the
  // following names(2) gives ['Reminder look 2','Reminder look 3']. The counter is captured by
  // reference and runs on across both themes, so no title comes twice; a round uses six, and dark
  // starts at 7.
  const auto names = [&n](int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += (i ? ",'" : "'") + std::string("Reminder look ") + std::to_string(++n) + "'";
    return list + "]";
  };
  for (const bool dark : {false, true}) {
    const bool isDark = page.run("return reminderLook.dark();").value == "true";
    if (isDark != dark) page.run("document.querySelector('[data-tool=\"theme\"]').click();");
    const std::string theme = dark ? "dark" : "light";
    // Each banner leaves after 12 s: the pointer rests on the first, which pauses its own.
    ASSERT_TRUE(page.run("await reminderLook.announce(" + names(1) + ");", std::chrono::minutes(1)).ok);
    shoot(page, out, "reminder-banner-" + theme + "-wide", 1100, 760);
    // Two more join the banner already showing, which makes the three of the file name. This
    // relies on the first one still being there.
    ASSERT_TRUE(page.run("await reminderLook.announce(" + names(2) + ");", std::chrono::minutes(1)).ok);
    shoot(page, out, "reminder-banners-three-" + theme + "-wide", 1100, 760);
    shoot(page, out, "reminder-banners-three-" + theme + "-narrow", 700, 760);
    resizeWindow(1100, 760);
    ASSERT_TRUE(page.run("await reminderLook.announce(" + names(1) + "); await reminderLook.snooze();", std::chrono::minutes(1)).ok);
    shoot(page, out, "reminder-snooze-" + theme + "-wide", 1100, 760);
    page.run("reminderLook.closeAll();");
    ASSERT_TRUE(page.run("await reminderLook.popover(" + names(1) + ");", std::chrono::minutes(1)).ok);
    shoot(page, out, "reminder-popover-" + theme + "-wide", 1100, 760);
    page.run("reminderLook.closeAll();");
    // The narrow size is set before the popover opens, so it is placed for that width rather than
    // opened wide and then squeezed.
    resizeWindow(700, 760);
    ASSERT_TRUE(page.run("await reminderLook.popover(" + names(1) + ");", std::chrono::minutes(1)).ok);
    shoot(page, out, "reminder-popover-" + theme + "-narrow", 700, 760);
    page.run("reminderLook.closeAll();");
    // Restores the wide layout for the dark round's first banner.
    resizeWindow(1100, 760);
  }
}

// The fixture resets nothing: the tests share one page, so what one leaves behind, such as a
// maximized window or an added listener, is there for the next.
class HostWindow : public testing::Test {
 protected:
  // A fatal failure here keeps the test's body from running, so no test reaches for the web view
  // of a closed window.
  void SetUp() override {
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->windowOpen());
  }
  PageDriver page() { return PageDriver(app->window().webView()); }

  // hostBridge.invoke('plume_window', {action}) as the page calls it: "ok:<json>" or
  // "error:<message>".
  std::string frame(std::string_view argsJson) {
    // The argument is pasted in as JavaScript source, so unquoted keys and even undefined work.
    // The script catches a rejected call and returns it as text, so r.ok is false only when the
    // script itself could not run.
    const PageResult r = page().run(
        "try { return 'ok:' + JSON.stringify(await window.hostBridge.invoke('plume_window', " +
        std::string(argsJson) +
        ")); } catch (e) { return 'error:' + (e instanceof Error ? e.message : String(e)); }");
    EXPECT_TRUE(r.ok) << r.value;
    // Drops the outer quotes but leaves the escapes inside. The reply {"maximized":false} arrives
    // as "ok:{\"maximized\":false}" and is returned as ok:{\"maximized\":false}, which is why the
    // expected strings contain backslashes.
    return r.ok ? r.value.substr(1, r.value.size() - 2) : r.value;  // the JSON string's text
  }
};

// An inline script runs synchronously when it is appended, so the flag can be read in the same
// script that adds it. The image pair proves both directions: a listed path loads, and an unlisted
// one fails rather than falling back to some other content.
TEST_F(HostWindow, ServesThePageFromTheAppOriginAndTheCoreLoadsUnderThePolicy) {
  EXPECT_EQ(page().run("return location.href;").value, R"("vemo://localhost/index.html")");
  // Browsers offer crypto.subtle only in a secure context, so the app's own scheme has to count as
  // one for the check after this to pass.
  EXPECT_EQ(page().run("return window.isSecureContext;").value, "true");
  EXPECT_EQ(page().run("return typeof crypto.subtle.digest;").value, R"("function")");
  EXPECT_TRUE(page().waitFor("document.querySelector('[data-product=\"calendar\"]') !== null"))
      << page().run("return document.body.textContent;").value;
  // The policy rules out inline script, whoever adds it.
  EXPECT_EQ(page().run("const s = document.createElement('script');"
                       "s.textContent = 'window.inlineRan = true;';"
                       "document.body.append(s); s.remove();"
                       "return window.inlineRan === true;")
                .value,
            "false");
  // A path outside the table is not found (images may load from the page's origin).
  EXPECT_EQ(page().run("const load = (src) => new Promise((resolve) => {"
                       "  const img = new Image(); img.onload = () => resolve('loaded');"
                       "  img.onerror = () => resolve('failed'); img.src = src; });"
                       "return [await load('/brand/icon-32.png'), await load('/brand/missing.png')];")
                .value,
            R"(["loaded","failed"])");
}

// The reload check after a module failure asks the page's origin for its icon under a fresh
// address: the policy lets that through, while a request to the page's own address is refused.
TEST_F(HostWindow, TheReloadCheckIsAnsweredUnderThePolicy) {
  // The query changes with the clock, yet the icon must still be found, so the lookup has to work
  // on the path without its query.
  EXPECT_EQ(page().run("return await new Promise((resolve) => {"
                       "  const img = new Image(); img.onload = () => resolve('loaded');"
                       "  img.onerror = () => resolve('failed');"
                       "  img.src = `/brand/icon-16.png?reload-check=${Date.now()}`; });")
                .value,
            R"("loaded")");
  // A fetch resolves for any HTTP status, even an error one. 'refused' therefore means that the
  // request itself was rejected, not that it was answered with a failure.
  EXPECT_EQ(page().run("return await fetch(location.href, { method: 'HEAD', cache: 'no-store' })"
                       "  .then(() => 'answered', () => 'refused');")
                .value,
            R"("refused")");
}

// Expects the bar in its starting state: not maximized, and Back and Forward both disabled. It has
// to run before the page navigates or a test calls setNavigation.
TEST_F(HostWindow, TitleBarIsMountedWithItsButtonsLabelsAndGlyphs) {
  const PageResult r = page().run(R"(
    const bar = document.querySelector('[data-plume-titlebar]');
    const button = (b) => [b.getAttribute('aria-label'), b.title, b.className, b.type, b.disabled,
                           b.querySelector('svg path').getAttribute('d'),
                           b.querySelector('svg').getAttribute('aria-hidden')].join('|');
    return JSON.stringify({
      first: document.body.firstElementChild === bar,
      tag: bar.tagName, label: bar.getAttribute('aria-label'),
      children: [...bar.children].map((c) => c.className),
      nav: bar.querySelector('nav').getAttribute('aria-label'),
      buttons: [...bar.querySelectorAll('button')].map(button),
      drag: [bar.querySelector('.plume-titlebar-drag').textContent,
             bar.querySelector('.plume-titlebar-drag').hasAttribute('data-plume-drag')],
      status: bar.querySelector('.plume-window-status').getAttribute('role'),
      handlesHidden: [...bar.querySelectorAll('.plume-window-resize')]
                         .every((h) => h.getAttribute('aria-hidden') === 'true'),
      root: [document.documentElement.getAttribute('data-plume-desktop'),
             document.documentElement.getAttribute('data-plume-maximized')],
      height: getComputedStyle(bar).height,
      buttonWidth: getComputedStyle(bar.querySelector('.plume-window-close')).width,
      controller: typeof window.__PLUME_TITLEBAR__.setNavigation + ' ' +
                  typeof window.__PLUME_TITLEBAR__.dispose,
    });)");
  ASSERT_TRUE(r.ok) << r.value;
  // Compares the whole description at once, in the key order of the script. Each button reads
  // label, title, class, type, disabled, glyph path and the glyph's aria-hidden, so changing one
  // of these in the bar means changing it here.
  EXPECT_EQ(
      r.text,
      R"({"first":true,"tag":"HEADER","label":"Vemo Calendar window",)"
      R"("children":["plume-titlebar-navigation","plume-titlebar-drag","plume-window-controls",)"
      R"("plume-window-status","plume-window-resize plume-window-resize-north",)"
      R"("plume-window-resize plume-window-resize-south","plume-window-resize plume-window-resize-east",)"
      R"("plume-window-resize plume-window-resize-west","plume-window-resize plume-window-resize-north-east",)"
      R"("plume-window-resize plume-window-resize-north-west","plume-window-resize plume-window-resize-south-east",)"
      R"("plume-window-resize plume-window-resize-south-west"],"nav":"Window navigation",)"
      R"("buttons":["Back|Back|plume-window-button|button|true|M14 6l-6 6 6 6M8 12h12|true",)"
      R"("Forward|Forward|plume-window-button|button|true|M10 6l6 6-6 6M4 12h12|true",)"
      R"("Minimize window|Minimize window|plume-window-button|button|false|M5 12h14|true",)"
      R"("Maximize window|Maximize window|plume-window-button|button|false|M6 6h12v12H6z|true",)"
      R"("Close window|Close window|plume-window-button plume-window-close|button|false|M6 6l12 12M18 6L6 18|true"],)"
      R"("drag":["Vemo Calendar",true],"status":"status","handlesHidden":true,)"
      R"("root":["","false"],"height":"40px","buttonWidth":"40px","controller":"function function"})");
}

TEST_F(HostWindow, StateAnswersAndToggleMaximizeFlipsTheWindowAndTheButton) {
  EXPECT_EQ(frame("{action: 'state'}"), R"(ok:{\"maximized\":false})");
  EXPECT_FALSE(gtk_window_is_maximized(app->window().window()));

  EXPECT_EQ(frame("{action: 'toggle-maximize'}"), R"(ok:{\"maximized\":true})");
  // Checked without a wait: the reply must not come before the window really is maximized.
  EXPECT_TRUE(gtk_window_is_maximized(app->window().window()));
  // The bar learns the new state from its resize refresh.
  EXPECT_TRUE(page().waitFor(
      "document.documentElement.getAttribute('data-plume-maximized') === 'true' &&"
      "document.querySelector('.plume-window-controls button:nth-child(2)')"
      "    .getAttribute('aria-label') === 'Restore window'"));
  EXPECT_EQ(page().run("const b = document.querySelector('.plume-window-controls button:nth-child(2)');"
                       "return [b.title, b.querySelector('path').getAttribute('d')];")
                .value,
            R"(["Restore window","M8 8h10v10H8zM6 15H4V4h11v2"])");

  // The bar's own button restores, and relabels from the reply.
  ASSERT_TRUE(page().run("document.querySelector('.plume-window-controls button:nth-child(2)').click();").ok);
  // The click only starts the command, so the result is awaited. This step also leaves the window
  // unmaximized, which the later tests expect in their replies.
  EXPECT_TRUE(page().waitFor(
      "document.documentElement.getAttribute('data-plume-maximized') === 'false' &&"
      "document.querySelector('.plume-window-controls button:nth-child(2)').title === 'Maximize window'"));
  EXPECT_FALSE(gtk_window_is_maximized(app->window().window()));
}

TEST_F(HostWindow, ArgumentErrorsFailTheCall) {
  const std::string unknown = frame("{action: 'fullscreen'}");
  EXPECT_TRUE(unknown.starts_with("error:Invalid argument `action`")) << unknown;
  // The error text has to list the valid actions; one of them stands for the list.
  EXPECT_NE(unknown.find("resize-south-west"), std::string::npos) << unknown;
  // A missing action, one of the wrong type and no argument object at all must fail with the same
  // message as an unknown name.
  EXPECT_TRUE(frame("{}").starts_with("error:Invalid argument `action`"));
  EXPECT_TRUE(frame("{action: 7}").starts_with("error:Invalid argument `action`"));
  EXPECT_TRUE(frame("undefined").starts_with("error:Invalid argument `action`"));
  // The promise rejects with an Error carrying the command's text.
  EXPECT_EQ(page().run("try { await window.hostBridge.invoke('plume_window', {action: 'x'}); }"
                       "catch (e) { return [e instanceof Error, typeof e.message]; }")
                .value,
            R"([true,"string"])");
  // A drag without a held press starts nothing and still answers the state.
  EXPECT_EQ(frame("{action: 'drag'}"), R"(ok:{\"maximized\":false})");
}

TEST_F(HostWindow, LinksToTheWebDoNotNavigateOrOpenWindows) {
  // Copied into a string because WebKit owns the returned text and can replace it when the address
  // changes. The saved address is compared later, since it may carry a hash after the file name.
  const std::string before = webkit_web_view_get_uri(app->window().webView());
  ASSERT_TRUE(before.starts_with("vemo://localhost/index.html")) << before;
  ASSERT_TRUE(page().run(R"(
    const a = document.createElement('a');
    a.href = 'https://example.com/'; a.textContent = 'web';
    document.body.append(a); a.click(); a.remove();
    window.open('https://example.com/popup');
    location.href = 'file:///etc/hostname';)").ok);
  // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
  // navigation that was wrongly allowed the time to show.
  spinUntil([] { return false; }, std::chrono::milliseconds(1500));
  EXPECT_EQ(webkit_web_view_get_uri(app->window().webView()), before);
  EXPECT_EQ(page().run("return !!window.__PLUME_TITLEBAR__;").value, "true");
}

TEST_F(HostWindow, NavigationDrivesBackAndForward) {
  // Handlers are set and Back is clicked in one script. A disabled button ignores click(), so
  // setNavigation has to enable it before it returns.
  ASSERT_TRUE(page().run(R"(
    window.__PLUME_TITLEBAR__.setNavigation({canBack: true, canForward: false,
      back: () => { window.wentBack = true; }, forward: () => {}});
    document.querySelector('nav button').click();)").ok);
  EXPECT_EQ(page().run("const [b, f] = document.querySelectorAll('nav button');"
                       "return [b.disabled, f.disabled, window.wentBack === true];")
                .value,
            "[false,true,true]");
}

// The added listener is never removed. From here on the page does not answer close requests in
// this process, so a later test has to close the window by the command instead.
TEST_F(HostWindow, CloseRequestsReachThePageAndLeaveTheWindowOpen) {
  // Stand in for the page's answer, so the window stays to be checked.
  ASSERT_TRUE(page().run(R"(
    window.closeRequests = 0;
    window.addEventListener('plume-close-request', (e) => {
      window.closeRequests += 1; e.stopImmediatePropagation();
    }, {capture: true});)").ok);
  gtk_window_close(app->window().window());  // what the window manager's close button sends
  EXPECT_TRUE(page().waitFor("window.closeRequests === 1"));
  EXPECT_TRUE(app->windowOpen());
  // The bar's own close button must take the same road as the window manager: the count goes from
  // 1 to 2 and the window stays.
  ASSERT_TRUE(page().run("document.querySelector('.plume-window-close').click();").ok);
  EXPECT_TRUE(page().waitFor("window.closeRequests === 2"));
  // Gives a close that comes late the time to show before the window is checked again.
  spinUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(app->windowOpen());
}

TEST_F(HostWindow, ASecondMountAddsNothingAndTheNameIsWrittenAsOneLiteral) {
  // Mounting over an existing bar must change nothing: still one bar, still the first name.
  ASSERT_TRUE(page().evaluate(titlebarScript("Other")).ok);
  EXPECT_EQ(page().run("return [document.querySelectorAll('[data-plume-titlebar]').length,"
                       "document.querySelector('.plume-titlebar-drag').textContent];")
                .value,
            R"([1,"Vemo Calendar"])");

  // Disposing has to remove the bar, the root's attribute and the global together; the mounts
  // below depend on a page without them.
  ASSERT_TRUE(page().run("window.__PLUME_TITLEBAR__.dispose();").ok);
  EXPECT_EQ(page().run("return [!!document.querySelector('[data-plume-titlebar]'),"
                       "document.documentElement.hasAttribute('data-plume-desktop'),"
                       "'__PLUME_TITLEBAR__' in window];")
                .value,
            "[false,false,false]");

  // The name holds the characters that could end a literal or a script element or be read as
  // markup. It must arrive as plain text: the expected value differs from it only by the JSON
  // escapes for the double quotes and the backslash.
  const std::string name = R"(Vemo "Cal" </script><b>bold</b> \ ')";
  ASSERT_TRUE(page().evaluate(titlebarScript(name)).ok);
  const PageResult drag = page().run("return document.querySelector('.plume-titlebar-drag').textContent;");
  EXPECT_EQ(drag.value, R"("Vemo \"Cal\" </script><b>bold</b> \\ '")");
  ASSERT_TRUE(page().run("window.__PLUME_TITLEBAR__.dispose();").ok);
  // Puts the bar back under the product's name, so the page is left as the other tests found it.
  ASSERT_TRUE(page().evaluate(titlebarScript(kProductName)).ok);
  EXPECT_TRUE(page().waitFor("document.querySelector('.plume-titlebar-drag').textContent === 'Vemo Calendar'"));
}

// Last: closing through the command destroys the window, which ends the host's loop.
TEST_F(HostWindow, CloseDestroysTheWindow) {
  // The window may be gone before the reply gets through, so an answer and an error are both
  // accepted. What counts is that the window closes within five seconds.
  const std::string reply = frame("{action: 'close'}");
  EXPECT_TRUE(reply == R"(ok:{\"maximized\":false})" || reply.starts_with("error:")) << reply;
  EXPECT_TRUE(spinUntil([] { return !app->windowOpen(); }, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace vemo::host::e2e

// GTK is started by the environment and not here, so listing the tests needs no display.
// GoogleTest takes its own flags out of argv first, and it owns the environment and deletes it,
// which is why the new has no matching delete.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new vemo::host::e2e::HostEnvironment);
  return RUN_ALL_TESTS();
}
