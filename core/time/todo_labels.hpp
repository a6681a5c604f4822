#pragma once
// Toast labels of the todo operations: short titles, durations, "when" and summaries.
//
//   shortText("A very long title that goes on and on")  == "A very long title that goes on…"
//   durationLabel(90)                                    == "1 h 30"
//   whenLabel("2026-02-04", "14:00", "2026-02-03", 90)   == "tomorrow 14:00–15:30"
//   statusChangeLabel("Pay rent", "todo", "done")        == "Done · Pay rent"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// Lengths count UTF-16 code units, as on the page; a cut never splits a surrogate pair.
std::string shortText(std::string_view text, std::size_t limit = 32);

std::string durationLabel(long long minutes);

std::string whenLabel(std::optional<std::string_view> day, std::optional<std::string_view> time,
                      std::string_view today, std::optional<long long> duration = std::nullopt);

// What the summary of an added todo shows; the caller resolves the context's title (only for a
// project or place context) from the vault.
struct AddedTodo {
  std::string title;
  std::optional<std::string> contextTitle = std::nullopt;
  bool hasContext = false;
  std::optional<std::string> day = std::nullopt, time = std::nullopt, deadline = std::nullopt;
  std::optional<long long> duration = std::nullopt;
  std::optional<std::string> reminderAt = std::nullopt;  // YYYY-MM-DDTHH:MM[:SS]
};
std::string addedSummary(const AddedTodo& todo, std::string_view today, bool withRange);

std::string plannedLabel(std::string_view title, std::optional<std::string_view> day,
                         std::optional<std::string_view> time, std::optional<long long> duration,
                         std::string_view today, std::string_view reminderSuffix);
std::string unplannedLabel(std::string_view title, std::string_view reminderSuffix);

// Statuses: todo, doing, waiting, done.
std::string statusChangeLabel(std::string_view title, std::string_view from, std::string_view to);

}  // namespace vemo
