/*
 * Checks how reminders are timed, worded and offered as choices. The first three tests send JSON
 * records and entries through the moment functions, the fourth compares notification and banner
 * texts, and the last compares preset choices for fixed values of now. `entry` dereferences the
 * parsed result unchecked, so its text must be a JSON object.
 */
#include "core/reminders/reminder_entry.hpp"

#include "core/reminders/reminder_presets.hpp"
#include "core/reminders/reminder_text.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

RecordPtr rec(const std::string& json) { return makeRecord(boost::json::parse(json).as_object()); }
ReminderEntry entry(const char* json) { return *readReminderEntry(boost::json::parse(json)); }

// The fifth case goes back furthest: 09:00 is minute 540, and 540 - 5761 = -5221, which floors to
// four days back with 539 minutes left, so 08:59 on 26 February. The last case names a day that
// doesn't exist and expects an empty string.
TEST(OffsetMoment, WrapsAcrossDays) {
  struct Case {
    const char *day, *clock;
    double offset;
    const char* moment;
  };
  const std::vector<Case> cases = {
      {"2026-03-02", "10:00", -15, "2026-03-02T09:45:00"},
      {"2026-03-02", "00:10", -15, "2026-03-01T23:55:00"},
      {"2026-03-02", "09:00", -1440, "2026-03-01T09:00:00"},
      {"2026-03-31", "23:30", 45, "2026-04-01T00:15:00"},
      {"2026-03-02", "09:00", -4 * 1440 - 1, "2026-02-26T08:59:00"},
      {"2026-02-30", "09:00", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(offsetMoment(c.day, c.clock, c.offset), c.moment) << c.day << " " << c.clock;
}

// The records need no id or type because `reminderMoment` reads just `time` and `task`. The task
// has both a day and a deadline, so the two cases that use it show `from` choosing between them.
TEST(ReminderMoment, EventsDeadlinesDaysAndSnoozes) {
  struct Case {
    const char* name;
    std::string record;
    const char* entry;
    std::optional<std::string> moment;
  };
  const std::string timed = R"("time":{"start":"2026-03-02T10:00","end":"2026-03-02T11:00","allDay":false})";
  const std::string allDay = R"("time":{"start":"2026-03-03","end":"2026-03-04","allDay":true})";
  const std::string task = R"("task":{"status":"todo","done":null,"day":"2026-03-05","deadline":"2026-03-06"})";
  const std::vector<Case> cases = {
      {"timed event", "{" + timed + "}", R"({"key":"a","offset":-15})", "2026-03-02T09:45:00"},
      {"all-day event", "{" + allDay + "}", R"({"key":"a","offset":-1440})", "2026-03-02T09:00:00"},
      {"start without clock", R"({"time":{"start":"2026-03-03","allDay":false}})", R"({"key":"a","offset":30})",
       "2026-03-03T09:30:00"},
      {"deadline", "{" + task + "}", R"({"key":"a","offset":0,"from":"deadline"})", "2026-03-06T09:00:00"},
      {"no deadline", "{" + timed + "}", R"({"key":"a","offset":0,"from":"deadline"})", std::nullopt},
      {"task day", "{" + task + "}", R"({"key":"a","offset":-60})", "2026-03-05T08:00:00"},
      {"nothing to count from", "{}", R"({"key":"a","offset":-60})", std::nullopt},
      {"absolute completed", "{}", R"({"key":"a","at":"2026-03-01T08:00"})", "2026-03-01T08:00:00"},
      {"snooze wins", "{" + timed + "}", R"({"key":"a","offset":-15,"snoozed":"2026-03-02T14:00:00"})",
       "2026-03-02T14:00:00"},
      {"neither", "{" + timed + "}", R"({"key":"a"})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(reminderMoment(*rec(c.record), entry(c.entry)), c.moment) << c.name;
}

TEST(ReminderMoment, TodoView) {
  auto view = [](const char* json) { return *todoViewOf(*rec(json)); };
  EXPECT_EQ(todoReminderMoment(view(R"({"id":"item:1","type":"item","title":"A","task":{"status":"todo","day":"2026-03-05"},"reminders":[{"key":"k","offset":-30}]})")),
            "2026-03-05T08:30:00");
  // The task has no day of its own, so day and clock come from the start of `time`: 14:00 less 30
  // minutes.
  EXPECT_EQ(todoReminderMoment(view(R"({"id":"item:1","type":"item","title":"A","task":{"status":"todo"},"time":{"start":"2026-03-05T14:00:00","end":"2026-03-05T15:00:00"},"reminders":[{"key":"k","offset":-30}]})")),
            "2026-03-05T13:30:00");
  EXPECT_EQ(todoReminderMoment(view(R"({"id":"item:1","type":"item","title":"A","task":{"status":"todo"},"reminders":[{"key":"k","offset":-30}]})")),
            std::nullopt);
  EXPECT_EQ(todoReminderMoment(view(R"({"id":"item:1","type":"item","title":"A","task":{"status":"todo"},"reminders":[{"key":"k","at":"2026-03-01T07:00"}]})")),
            "2026-03-01T07:00:00");
}

TEST(ReminderText, NotificationAndBanner) {
  auto r = rec(R"({"title":"Pay #home rent   #2x  #Čist now","time":{"start":"2026-03-02T10:00","end":"2026-03-02T11:00"}})");
  const auto offset = entry(R"({"key":"a","offset":-15})");
  // The clock is that of the entry's own moment, 10:00 less 15 minutes, and not the 09:47 passed
  // as the fallback.
  EXPECT_EQ(notificationText(*r, offset, true, "2026-03-02T09:47:00"), "Reminder \u00b7 09:45");
  // Words such as #home and #Čist are dropped from the title and runs of spaces shrink to one,
  // while #2x, which starts with a digit, stays. A label replaces the title, and a title left
  // empty gives way to "Reminder".
  EXPECT_EQ(notificationText(*r, offset, false, std::nullopt), "Pay rent #2x now");
  EXPECT_EQ(notificationText(*r, entry(R"({"key":"a","offset":0,"label":"Bring keys"})"), false, std::nullopt), "Bring keys");
  EXPECT_EQ(notificationText(*rec(R"({"title":"#only"})"), offset, false, std::nullopt), "Reminder");
  // No moment of its own (a deadline reminder without a deadline): the fallback's clock.
  const auto noMoment = entry(R"({"key":"a","offset":0,"from":"deadline","fired":"2026-03-02T08:01:00"})");
  EXPECT_EQ(notificationText(*r, noMoment, true, "2026-03-02T08:01:00"), "Reminder \u00b7 08:01");
  // The notification doesn't fall back on the `fired` stamp, so no clock is left to show; the
  // banner below does take 08:01 from it.
  EXPECT_EQ(notificationText(*r, noMoment, true, std::nullopt), "Reminder");
  EXPECT_EQ(bannerMeta(*r, offset, true), "Reminder \u00b7 09:45 (late)");
  EXPECT_EQ(bannerMeta(*r, noMoment, false), "Reminder \u00b7 08:01");
  EXPECT_EQ(bannerMeta(*rec("{}"), entry(R"({"key":"a"})"), false), "Reminder");
}

TEST(ReminderPresets, ChoicesDependOnNow) {
  auto keys = [](const std::vector<TimedChoice>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.key + "=" + c.at);
    return out;
  };
  // 2026-03-04 is a Wednesday.
  EXPECT_EQ(keys(addReminderChoices("2026-03-04T17:29:00")),
            (std::vector<std::string>{"today=2026-03-04T18:00:00", "tomorrow=2026-03-05T09:00:00",
                                      "monday=2026-03-09T09:00:00"}));
  // At 17:29 the evening is 31 minutes off and offered; at 17:30 it is 30 minutes off and dropped.
  EXPECT_EQ(keys(addReminderChoices("2026-03-04T17:30:00")).front(), "tomorrow=2026-03-05T09:00:00");
  EXPECT_EQ(keys(addReminderChoices("2026-03-09T08:00:00")).back(), "monday=2026-03-16T09:00:00");
  EXPECT_EQ(addReminderChoices("2026-03-04T08:00:00")[1].dayLabel, "Thu 5. 3.");
  // From a Sunday, tomorrow and next week fall on the same Monday morning. At 18:00 sharp the
  // evening choice moves to the next day, while at 17:59 it is still today's, without the
  // half-hour margin used above.
  EXPECT_EQ(keys(snoozeChoices("2026-03-08T18:00:00")),
            (std::vector<std::string>{"tomorrow=2026-03-09T09:00:00", "next-week=2026-03-09T09:00:00",
                                      "1h=2026-03-08T19:00:00", "evening=2026-03-09T18:00:00"}));
  EXPECT_EQ(snoozeChoices("2026-03-04T17:59:00")[3].at, "2026-03-04T18:00:00");
  // With a planned day the evening is the one before it, and without a day there is no pick. The
  // 15-minute offset and tomorrow's 09:00 don't need a day.
  EXPECT_EQ(whenPickerReminder("evening", "2026-03-10", "2026-03-04"), (ReminderPick{.at = "2026-03-09T18:00:00"}));
  EXPECT_EQ(whenPickerReminder("evening", "", "2026-03-04"), std::nullopt);
  EXPECT_EQ(whenPickerReminder("15m", "", "2026-03-04"), (ReminderPick{.offset = -15}));
  EXPECT_EQ(whenPickerReminder("tomorrow9", "", "2026-03-04"), (ReminderPick{.at = "2026-03-05T09:00:00"}));
  EXPECT_EQ(reminderPresetKey(std::nullopt, -60), "1h");
  // One minute off a preset already makes the offset custom.
  EXPECT_EQ(reminderPresetKey(std::nullopt, -61), "custom");
  EXPECT_EQ(reminderPresetKey("2026-03-05T09:00:00", std::nullopt), "custom");
  EXPECT_EQ(reminderPresetKey(std::nullopt, std::nullopt), "");
}

}  // namespace
}  // namespace vemo
