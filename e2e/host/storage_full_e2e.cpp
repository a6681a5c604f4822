// A save that does not fit the disk, in WebKitGTK: run_host_tests.sh starts this test with the
// profile on a small file system of its own (a tmpfs in a private mount namespace), since
// WebKitGTK 6.0 gives no setting for an origin's storage quota. The test fills that file system
// to within a little of full, so a change that grows the vault cannot be written: it is refused
// with the save-failed words, and the plan keeps the state before it; with the filler removed
// the same change saves. Only with VEMO_STORAGE_FULL=<a folder on that file system>.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/host/harness.hpp"
#include "e2e/host/page_driver.hpp"

namespace vemo::host::e2e {
namespace {

// Small writes (the page's other storage, the database's journal) still fit; the vault with
// the long notes below does not.
constexpr unsigned long long kLeftFree = 64 * 1024;

constexpr std::string_view kCreateDinner = R"(
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  const until = async (test, what) => {
    for (let waited = 0; waited < 600; waited++) { if (test()) return; await frame(); }
    throw new Error(`${what} did not appear`);
  };
  location.hash = '#/calendar/week/2026-03-09?sheet=event/new=1;date=2026-03-11;time=19:00;title=Dinner';
  const sheet = () => document.querySelector('[data-sheet-frame]');
  await until(() => sheet()?.querySelector('input[placeholder="Untitled event"]')?.value === 'Dinner', 'the creation form');
  const summary = [...sheet().querySelectorAll('summary')].find((s) => s.textContent.includes('Location & notes'));
  if (!summary.parentElement.open) summary.click();
  await until(() => sheet().querySelector('textarea[placeholder="Notes, agenda, or useful details"]'), 'the notes');
  const notes = sheet().querySelector('textarea[placeholder="Notes, agenda, or useful details"]');
  notes.value = 'Agenda and minutes. '.repeat(12000);
  notes.dispatchEvent(new Event('input', { bubbles: true }));
  await frame();
  sheet().dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }));
  return 'sent';)";

constexpr std::string_view kDinnerShown =
    "[...document.querySelectorAll('[data-event-id]')].some((e) => "
    "(e.getAttribute('aria-label') ?? '').startsWith('Dinner,'))";
constexpr std::string_view kSaveFailedShown =
    "document.body.textContent.includes('Save failed. Check free space and export a backup.')";

// Writes a file until only `leave` bytes of its file system are free.
bool fill(const std::string& path, unsigned long long leave) {
  struct statvfs facts {};
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const std::vector<char> block(64 * 1024, 'f');
  while (statvfs(path.c_str(), &facts) == 0 &&
         static_cast<unsigned long long>(facts.f_bavail) * facts.f_frsize > leave + block.size()) {
    if (std::fwrite(block.data(), 1, block.size(), out) != block.size()) break;
    std::fflush(out);
  }
  return std::fclose(out) == 0;
}

TEST(StorageFull, ASaveThatDoesNotFitIsRefusedAndSavesOnceThereIsRoom) {
  const char* folder = std::getenv("VEMO_STORAGE_FULL");
  if (folder == nullptr) GTEST_SKIP() << "run by run_host_tests.sh on a small file system";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kCalendarShown, std::chrono::seconds(60)))
      << page.run("return document.body.textContent;").value;

  const std::string filler = std::string(folder) + "/filler";
  ASSERT_TRUE(fill(filler, kLeftFree));
  const PageResult sent = page.run(kCreateDinner, std::chrono::seconds(30));
  ASSERT_EQ(sent.value, R"("sent")") << sent.value;
  EXPECT_TRUE(page.waitFor(kSaveFailedShown, std::chrono::seconds(20)))
      << page.run("return document.body.textContent;").value;
  EXPECT_EQ(page.run("return " + std::string(kDinnerShown) + ";").value, "false");

  ASSERT_EQ(std::remove(filler.c_str()), 0);
  // The form is still open with the change; creating again.
  const PageResult created = page.run(
      "document.querySelector('[data-sheet-frame]').dispatchEvent(new KeyboardEvent('keydown', "
      "{ key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true })); return 'sent';");
  ASSERT_EQ(created.value, R"("sent")") << created.value;
  EXPECT_TRUE(page.waitFor(kDinnerShown, std::chrono::seconds(20)))
      << page.run("return document.body.textContent;").value;
}

}  // namespace
}  // namespace vemo::host::e2e
