// The product's timings on the 20000-record bench vault in WebKitGTK: the page script
// e2e/host/product_bench.js, as e2e/browser/product-bench.test.ts runs it in Chromium, which
// also writes the sealed vault this benchmark stores into the host's database. Prints medians
// and ratios; only with VEMO_PRODUCT_BENCH=<that vault file> (run_host_tests.sh
// --product-bench), as it takes a minute and asserts no times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "e2e/host/harness.hpp"
#include "e2e/host/page_driver.hpp"

namespace vemo::host::e2e {
namespace {

// Odd, so a timing taken once a round has a true middle value.
constexpr int kRounds = 5;
constexpr std::string_view kPassphrase = "correct horse battery staple";

// An expression without a return, since waitFor wraps it in one.
constexpr std::string_view kLockScreen =
    "[...document.querySelectorAll('button')].some((b) => b.textContent.includes('Unlock your space'))";

// Puts the bench vault in place of the one the first start made, and forgets this device's
// key, so the page asks for the passphrase.
constexpr std::string_view kStoreVault = R"(
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('plume-calendar-v1');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  await new Promise((resolve, reject) => {
    const tx = db.transaction('vault', 'readwrite');
    tx.objectStore('vault').put(bench.envelope, 'current');
    tx.objectStore('vault').delete('device-access');
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();
  return 'stored';)";

// Times one productBench call, which must return a plain number: std::stod throws on text that
// does not start with one, such as "undefined". A failed call marks the test failed but yields 0,
// so the remaining steps still run.
double time(PageDriver& page, const std::string& call) {
  const PageResult r = page.run("return await window.productBench." + call + ";",
                                std::chrono::seconds(60));
  EXPECT_TRUE(r.ok) << call << ": " << r.value;
  return r.ok ? std::stod(r.value) : 0;
}

TEST(ProductBench, TheBenchVaultInWebKitGTK) {
  const char* vaultFile = std::getenv("VEMO_PRODUCT_BENCH");
  if (vaultFile == nullptr) GTEST_SKIP() << "set VEMO_PRODUCT_BENCH to the bench vault file";
  ASSERT_NE(app, nullptr);
  PageDriver page(app->window().webView());
  ASSERT_TRUE(page.waitFor(kCalendarShown, std::chrono::seconds(60)));
  const std::string vault = readFile(vaultFile);
  ASSERT_FALSE(vault.empty()) << vaultFile;
  // The file's text is pasted in as a JavaScript expression, and kStoreVault then reads its
  // envelope property as bench.envelope.
  const PageResult stored = page.run("const bench = " + vault + ";\n" + std::string(kStoreVault));
  // The value is JSON text, so the returned string carries its quotes; after an error it holds the
  // message instead.
  ASSERT_EQ(stored.value, R"("stored")") << stored.value;
  // The reload drops the page's state, so it starts again from the vault just stored. The hash is
  // set first so that it survives the reload.
  ASSERT_TRUE(page.run("location.hash = '#/calendar/week/2026-03-09'; location.reload();").ok);

  const std::string passphrase = "'" + std::string(kPassphrase) + "'";
  std::map<std::string, std::vector<double>> times;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(page.waitFor(kLockScreen, std::chrono::seconds(60)))
        << page.run("return document.body.textContent;").value;
    // Each round begins on a freshly loaded page, which no longer has the script from the round
    // before.
    ASSERT_TRUE(loadPageScript(page, "product_bench.js").ok);
    times["derivation"].push_back(time(page, "derivation(" + passphrase + ")"));
    times["unlock"].push_back(time(page, "unlock(" + passphrase + ")"));
    times["firstSearch"].push_back(time(page, "search('Entry 2345', 'Entry 2345')"));
    // Goes one week ahead and then back, giving two samples a round and ending on the week that
    // the rename below names.
    times["week"].push_back(time(page, "week('#/calendar/week/2026-03-16', '16.–22. 3. 2026')"));
    times["week"].push_back(time(page, "week('#/calendar/week/2026-03-09', '9.–15. 3. 2026')"));
    // The vault is not put back between rounds, so the round number keeps each title new: "Renamed
    // 0" up to "Renamed 4".
    times["rename"].push_back(time(page, "rename('#/calendar/week/2026-03-09', 'b000544', 'Renamed " +
                                             std::to_string(round) + "')"));
    times["searchAfterEdit"].push_back(time(page, "search('Entry 2346', 'Entry 2346')"));
    times["saveFloor"].push_back(time(page, "saveFloor(5000000)"));
    // The lock chord: the page locks and reloads to the lock screen.
    ASSERT_TRUE(page.run("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'L', code: "
                         "'KeyL', ctrlKey: true, shiftKey: true, bubbles: true, cancelable: true }));")
                    .ok);
    // The chord's run can return before the reload has happened; this gives the main loop time for
    // it, so the next wait is less likely to look at the old page.
    spinUntil([] { return false; }, std::chrono::milliseconds(500));
  }
  // The last round also ends by locking, so the two reports below start from a locked page and
  // need the script loaded again.
  ASSERT_TRUE(page.waitFor(kLockScreen, std::chrono::seconds(60)));
  ASSERT_TRUE(loadPageScript(page, "product_bench.js").ok);
  // Neither this result nor the traced one is asserted: on failure, value holds the error message,
  // which is printed in place of the figures.
  const PageResult primitives = page.run("return await window.productBench.primitives();",
                                         std::chrono::seconds(60));
  std::printf("engine primitives (WebKitGTK, ms): %s\n", primitives.value.c_str());
  const PageResult traced = page.run("return await window.productBench.traceUnlock('" +
                                         std::string(kPassphrase) + "');",
                                     std::chrono::seconds(60));
  std::printf("one unlock, inside the engine's primitives (WebKitGTK, ms): %s\n", traced.value.c_str());
  std::map<std::string, double> median;
  std::string line = "{";
  for (auto& [name, all] : times) {
    std::sort(all.begin(), all.end());
    // With 5 samples this is index 2, the middle one; week has 10, so it takes index 5, the upper
    // of the two middle ones.
    median[name] = all[all.size() / 2];
    line += "\"" + name + "\":" + std::to_string(median[name]) + ",";
  }
  // Each ratio sets a whole operation against its base cost: an unlock of 300 ms over a derivation
  // of 200 ms gives 1.5. The comma left by the loop above joins these to the medians.
  line += "\"unlockRatio\":" + std::to_string(median["unlock"] / median["derivation"]) +
          ",\"saveRatio\":" + std::to_string(median["rename"] / median["saveFloor"]) + "}";
  std::printf("product bench (WebKitGTK, ms): %s\n", line.c_str());
}

}  // namespace
}  // namespace vemo::host::e2e
