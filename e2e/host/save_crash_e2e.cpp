// A host killed while it saves loses at most the save in flight: run_host_tests.sh starts this
// test again and again on one profile and kills it (SIGKILL) at a random moment of its edits.
// Each run first opens the vault as it was left and checks that it holds exactly the edits
// known saved, or those and the one that was being saved — never a gap, a double or a
// refusal — then edits until it is killed. Only with VEMO_SAVE_CRASH=<record file>, where
// every run appends what it found and each edit once saved; VEMO_SAVE_CRASH_EDITS caps the
// edits (0: check only).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/host/harness.hpp"
#include "e2e/host/page_driver.hpp"

namespace vemo::host::e2e {
namespace {

// The last edit known to be saved: the last one an earlier run reported saved, or the last
// one an earlier run found in the vault (a save in flight when its run was killed that did
// complete); 0 before any. Later lines always name later edits.
int lastSaved(const std::string& record) {
  std::istringstream lines(readFile(record));
  int last = 0;
  for (std::string line; std::getline(lines, line);) {
    // "saved <n>" or "found <n> where …"
    if (line.starts_with("saved ") || line.starts_with("found ")) last = std::stoi(line.substr(6));
  }
  return last;
}

std::vector<int> parseNumbers(const std::string& json) {
  std::vector<int> out;
  std::string digits;
  for (char c : json + ",") {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (!digits.empty()) {
      out.push_back(std::stoi(digits));
      digits.clear();
    }
  }
  return out;
}

TEST(SaveCrash, TheVaultHoldsTheSavedEditsThenEditsUntilKilled) {
  const char* record = std::getenv("VEMO_SAVE_CRASH");
  if (record == nullptr) GTEST_SKIP() << "run by run_host_tests.sh with VEMO_SAVE_CRASH";
  const char* cap = std::getenv("VEMO_SAVE_CRASH_EDITS");
  const int edits = cap != nullptr ? std::atoi(cap) : 100000;
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kCalendarShown, std::chrono::seconds(60)))
      << "the vault did not open: " << page.run("return document.body.textContent;").value;
  ASSERT_TRUE(loadPageScript(page, "save_crash.js").ok);

  const int saved = lastSaved(record);
  const PageResult found = page.run("return await saveCrash.found();", std::chrono::seconds(30));
  ASSERT_TRUE(found.ok) << found.value;
  const std::vector<int> numbers = parseNumbers(found.value);
  const int count = static_cast<int>(numbers.size());
  for (int i = 0; i < count; ++i) ASSERT_EQ(numbers[i], i + 1) << "not the edits 1…n: " << found.value;
  std::FILE* out = std::fopen(record, "a");
  ASSERT_NE(out, nullptr);
  std::fprintf(out, "found %d where %d were known saved\n", count, saved);
  std::fflush(out);
  // A fault ends the run at once: run_host_tests.sh fails a run that ends before it is killed,
  // whereas a failure that let the run go on editing would be lost with the kill.
  ASSERT_TRUE(count == saved || count == saved + 1)
      << count << " edits found, " << saved << " known saved";
  for (int n = count + 1; n <= count + edits; ++n) {
    const PageResult created = page.run("await saveCrash.create(" + std::to_string(n) + ");",
                                        std::chrono::seconds(30));
    ASSERT_TRUE(created.ok) << created.value;
    std::fprintf(out, "saved %d\n", n);
    std::fflush(out);  // in the system's hands before the next edit starts
  }
  std::fclose(out);
}

}  // namespace
}  // namespace vemo::host::e2e
