#include "core/time/todo_labels.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

constexpr std::string_view kToday = "2026-02-03";

TEST(TodoLabels, ShortTextAndDurations) {
  EXPECT_EQ(shortText("Pay rent"), "Pay rent");
  // A title of exactly 32 units, the default limit, is left whole.
  EXPECT_EQ(shortText(std::string(32, 'a')), std::string(32, 'a'));
  // The cut keeps 31 units, which end right before the two blanks, and the ellipsis is the 32nd.
  EXPECT_EQ(shortText("abcdefghij klmnopqrst uvwxyzabc  defgh"), "abcdefghij klmnopqrst uvwxyzabc…");
  EXPECT_EQ(shortText("abcd efgh", 6), "abcd…");  // the blank before the cut goes
  // Three units may stay; the two letters use two and the emoji needs two more.
  EXPECT_EQ(shortText("ab😀cd", 4), "ab…");        // never half an emoji
  EXPECT_EQ(durationLabel(45), "45 min");
  EXPECT_EQ(durationLabel(60), "1 h");
  EXPECT_EQ(durationLabel(90), "1 h 30");
  EXPECT_EQ(durationLabel(125), "2 h 05");
}

TEST(TodoLabels, WhenAndSummaries) {
  // The time is given but not shown, as there is no day to attach it to.
  EXPECT_EQ(whenLabel(std::nullopt, "09:00", kToday), "no date");
  EXPECT_EQ(whenLabel("2026-02-04", "14:00", kToday, 90), "tomorrow 14:00–15:30");
  EXPECT_EQ(whenLabel("2026-02-06", std::nullopt, kToday), "Fri 6. 2.");

  AddedTodo todo{.title = "Call Ana", .contextTitle = "Site", .hasContext = true,
                 .day = "2026-02-04", .time = "14:00", .deadline = "2026-02-06", .duration = 60,
                 .reminderAt = "2026-02-04T13:45"};
  // The reminder falls on the planned day, so only its clock is shown.
  EXPECT_EQ(addedSummary(todo, kToday, true),
            "Added Call Ana · Site · tomorrow 14:00–15:00 · due Fri 6. 2. · reminder 13:45");
  todo.reminderAt = "2026-02-03T18:00:00";
  // With the day gone, the context alone keeps "no date" out of the summary, and the reminder has
  // to name its own day.
  todo.day.reset();
  todo.time.reset();
  EXPECT_EQ(addedSummary(todo, kToday, false), "Added Call Ana · Site · due Fri 6. 2. · reminder Tue 3. 2. 18:00");
  EXPECT_EQ(addedSummary(AddedTodo{.title = "Milk"}, kToday, false), "Added Milk · no date");

  EXPECT_EQ(plannedLabel("Milk", "2026-02-03", std::nullopt, std::nullopt, kToday, ""), "Planned Milk · today");
  EXPECT_EQ(unplannedLabel("Milk", " · reminder removed"), "Unplanned Milk · reminder removed");
  EXPECT_EQ(statusChangeLabel("Milk", "todo", "done"), "Done · Milk");
  EXPECT_EQ(statusChangeLabel("Milk", "done", "doing"), "Reopened Milk · Doing");
  EXPECT_EQ(statusChangeLabel("Milk", "todo", "waiting"), "Moved Milk to Waiting");
}

}  // namespace
}  // namespace vemo
