/*
 * Checks how a typed line becomes an event's title, start, end, location, reminders and repeat,
 * and which message refuses a line that can't be used. Tables of cases run through one helper that
 * fixes the day and the clock, so the expected dates are constants and don't depend on when the
 * tests run. The refusal table compares messages, which also pins the one that wins when several
 * could apply. The last two tests vary the length of the input rather than its wording.
 */
#include "core/time/event_text.hpp"

#include "core/time/event_text_rewrite.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using namespace event_text;

constexpr std::string_view kToday = "2026-02-03";  // Tuesday
// The 42 seconds show that results are cut to the minute: three hours on is 13:17, not 13:18.
constexpr std::string_view kNow = "2026-02-03T10:17:42";

// Passes kToday both as today and as the default day, so a line that names no day lands on
// 2026-02-03. The test of the default day calls parseEventText directly to tell the two apart.
OrMessage<EventTextResult> parse(std::string_view text) {
  return parseEventText(text, kToday, kToday, kNow);
}

TEST(EventText, ReadsEvents) {
  struct Case {
    const char* text;
    const char *title, *start, *end;
    bool allDay;
    const char* location;
    bool defaultTime;
  };
  for (const Case& c : {
           // Without a length a timed event lasts one hour, which may cross midnight as in "late
           // show". An all-day end is exclusive, so three days from 2 March end on 5 March. "call
           // mom" gives neither day nor time and gets 09:00 with defaultTime set.
           Case{"drinks in 2 days at 7pm", "drinks", "2026-02-05T19:00", "2026-02-05T20:00", false, "", false},
           Case{"review in 3 hours", "review", "2026-02-03T13:17", "2026-02-03T14:17", false, "", false},
           Case{"team day all day next fri", "team day", "2026-02-06", "2026-02-07", true, "", false},
           Case{"Dentist tomorrow at 14:30 for 45 min at Main Street 5", "Dentist", "2026-02-04T14:30",
                "2026-02-04T15:15", false, "Main Street 5", false},
           Case{"Lunch tomorrow 12:30 for 45 minutes", "Lunch", "2026-02-04T12:30", "2026-02-04T13:15", false, "", false},
           Case{"call mom", "call mom", "2026-02-03T09:00", "2026-02-03T10:00", false, "", true},
           Case{"party the day after tomorrow at 12 am", "party", "2026-02-05T00:00", "2026-02-05T01:00", false, "", false},
           Case{"lunch at noon on friday for two hours", "lunch", "2026-02-06T12:00", "2026-02-06T14:00", false, "", false},
           Case{"sync at 9 in one week", "sync", "2026-02-10T09:00", "2026-02-10T10:00", false, "", false},
           Case{"retreat 2026-03-02 all-day for 3 days", "retreat", "2026-03-02", "2026-03-05", true, "", false},
           Case{"nap in 90 minutes", "nap", "2026-02-03T11:47", "2026-02-03T12:47", false, "", false},
           Case{"late show at 11:30 pm", "late show", "2026-02-03T23:30", "2026-02-04T00:30", false, "", false},
       }) {
    auto r = parse(c.text);
    // Stops the test before value() is read, since a refused result holds no value to dereference.
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.message();
    EXPECT_EQ(r.value().title, c.title) << c.text;
    EXPECT_EQ(r.value().start, c.start) << c.text;
    EXPECT_EQ(r.value().end, c.end) << c.text;
    EXPECT_EQ(r.value().allDay, c.allDay) << c.text;
    EXPECT_EQ(r.value().location, c.location) << c.text;
    EXPECT_EQ(r.value().defaultTime, c.defaultTime) << c.text;
  }
}

TEST(EventText, RemindersRepeatsAndTheDefaultDay) {
  auto r = parse("standup 9:15 every day remind 10m before");
  ASSERT_TRUE(r.ok()) << r.message();
  // Reminder offsets are minutes relative to the start, so one before it is negative.
  EXPECT_EQ(r.value().offsets, std::vector<long long>{-10});
  EXPECT_EQ(r.value().repeat, "daily");
  // Without a named day the default day is used, even with a time.
  auto other = parseEventText("standup 9:15", kToday, "2026-03-10", kNow);
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(other.value().start, "2026-03-10T09:15");
}

TEST(EventText, RefusesWithTheFirstMessageThatApplies) {
  struct Case {
    std::string text;
    std::string_view message;
  };
  for (const Case& c : {
           // Empty and blank lines share the message of one with 2001 characters. The row holding
           // both 2026-02-30 and 3/4 shows the slash message taking precedence over the invalid
           // date.
           Case{"", kTooLong},
           Case{"   ", kTooLong},
           Case{std::string(2001, 'a'), kTooLong},
           Case{"meet 3/4", kSlashDate},
           Case{"meet 2026-02-30 3/4", kSlashDate},
           Case{"meet 2026-02-30", kInvalidDate},
           Case{"trip in 2 months", kMonthsAhead},
           Case{"trip in one year", kMonthsAhead},
           Case{"trip in 0 days", kRelativeRange},
           Case{"trip in 1.5 days", kRelativeRange},
           Case{"trip in 53 weeks", kRelativeRange},
           Case{"drinks at 13pm", kInvalidTime},
           Case{"drinks at 7:75pm", kInvalidTime},
           Case{"drinks at 25", kInvalidTime},
           Case{"drinks 24:30", kInvalidTime},
           Case{"tomorrow 10:00", kNoTitle},
           Case{"drinks tomorrow today", kOneDate},
           Case{"drinks 10:00 11:00", kOneDate},
           Case{"party all day at 8pm", kAllDayAndTime},
           Case{"party for 0h", kDurationRange},
           Case{"party for 400 days", kDurationRange},
           Case{"party all day for 36h", kWholeDays},
           Case{"party remind at 9:00", kRelativeReminder},
           Case{"party remind 400 d before", kReminderRange},
       }) {
    auto r = parse(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.message(), c.message) << c.text;
  }
}

TEST(EventText, LinesPastTheInlineBufferReadTheSame) {
  // Each step folds the text into a small inline buffer; a longer line takes the heap copy.
  const std::string title(300, 'x');
  // The 300 letters push the day, time, length and place far into the line, so a cut or shifted
  // copy would lose them or shorten the title.
  auto r = parse(title + " in 2 days at 7pm for two hours at Main Street 5");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r.value().title, title);
  EXPECT_EQ(r.value().start, "2026-02-05T19:00");
  EXPECT_EQ(r.value().end, "2026-02-05T21:00");
  EXPECT_EQ(r.value().location, "Main Street 5");
  EXPECT_EQ(parse(title + " at 13pm").message(), kInvalidTime);
}

TEST(EventText, LongInputsStayBounded) {
  std::string text;
  while (text.size() < 100'000) text += "in 2 days at 7pm 3. 2. ";
  EXPECT_FALSE(parse(text).ok());
  // These blanks lie between two letters, so trimming the ends can't shorten the text.
  std::string spaces(50'000, ' ');
  EXPECT_FALSE(parse("a" + spaces + "b").ok());
}

}  // namespace
}  // namespace vemo
