// The iCalendar review of a file at the limits (500 events, about 1 MB), against a floor that
// only scans the same bytes once.
#include "core/calendar/ics_review.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// Each event takes about 1,948 bytes, so 500 of them come to roughly 974,000, just under the
// 1,000,000-byte limit. A longer filler or more text per event could push the file over it and
// have it refused.
std::string largeFile() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  const std::string filler(1700, 'x');
  for (int i = 0; i < 500; ++i) {
    // Days run from 01 to 28 and then repeat, so every date exists in February: i = 8 gives
    // 20260209, i = 9 gives 20260210.
    const std::string day = "202602" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
    text += "BEGIN:VEVENT\r\nUID:event-" + std::to_string(i) + "@example.com\r\nDTSTAMP:20260101T000000Z\r\n";
    text += "DTSTART:" + day + "T090000\r\nDTEND:" + day + "T100000\r\n";
    text += "SUMMARY:Meeting number " + std::to_string(i) + "\\, with notes\r\n";
    // The space before LOCATION makes that line a folded continuation of the description, not a
    // second LOCATION property.
    text += "DESCRIPTION:Agenda\\nItem one\\, item two " + filler + "\r\n LOCATION continues\r\n";
    text += "LOCATION:Room " + std::to_string(i % 7) + "\r\nEND:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

const std::string& file() {
  static const std::string text = largeFile();
  return text;
}

void BM_FloorScanIcsFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::count(file().begin(), file().end(), '\n'));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file().size()));
}
BENCHMARK(BM_FloorScanIcsFile);

void BM_ReviewIcsFile(benchmark::State& state) {
  const vemo::RowIdSource ids = [](std::size_t i) { return "item:row-" + std::to_string(i); };
  for (auto _ : state) {
    auto rows = vemo::reviewIcsFile(file(), {}, ids);
    // Without this check, a refused file would be timed as a very fast read.
    if (!rows.ok() || rows.value().size() != 500) state.SkipWithError("the file did not read");
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file().size()));
  state.counters["bytes"] = static_cast<double>(file().size());
}
BENCHMARK(BM_ReviewIcsFile)->Unit(benchmark::kMillisecond);

}  // namespace
