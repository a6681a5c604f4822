/*
 * Builds small calendars as text, reads them into review rows and checks the rows or the refusal
 * message. The helpers wrap event lines in the component markers, and fixed row identities make
 * results predictable. The cases move from problems of single events, through text decoding and
 * duplicates, to refusals of the whole file, then cover row identities and the vault fingerprint.
 * Most go through readIcs; the byte limit, UTF-8 and byte order mark checks need reviewIcsFile,
 * which takes raw bytes.
 */
#include "core/calendar/ics_review.hpp"

#include "core/calendar/calendar_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// The events must end with their own CRLF, since the closing line is appended directly after them.
std::string calendar(std::string_view events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + std::string(events) + "END:VCALENDAR\r\n";
}

std::string vevent(std::string_view lines) { return "BEGIN:VEVENT\r\n" + std::string(lines) + "END:VEVENT\r\n"; }

// Gets the 0-based position, while a row's key counts from 1, so the fifth event has key "5" and
// identity "item:row-4".
const RowIdSource kIds = [](std::size_t i) { return "item:row-" + std::to_string(i); };

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value. A
// refused file fails the test and yields an empty vector.
std::vector<ReviewRow> rows(std::string_view text, std::span<const RecordPtr> records = {}) {
  auto r = readIcs(text, records, kIds);
  EXPECT_TRUE(r.ok()) << r.message();
  return r.ok() ? r.value() : std::vector<ReviewRow>{};
}

TEST(IcsReview, RefusesOnlyTheEventsItCannotRepresent) {
  // The thirteen events line up one to one with the problems expected below. Each bad event has
  // one thing wrong, so its message can be tied to that cause; a new event needs its problem added
  // at the same position.
  auto read = rows(calendar(
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Standup\r\n") +
      vevent("DTSTART;TZID=Europe/Ljubljana:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Zoned\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Alarm\r\nBEGIN:VALARM\r\n"
             "TRIGGER:-PT15M\r\nEND:VALARM\r\n") +
      vevent("DTSTART:20260203T090000Z\r\nDTEND:20260203T100000Z\r\nSUMMARY:Utc\r\n") +
      vevent("DTSTART;VALUE=DATE:20260203\r\nDTEND;VALUE=DATE:20260204\r\nSUMMARY:Holiday\r\n") +
      vevent("DTSTART;VALUE=DATE:20260203\r\nDTEND;VALUE=DATE:20260203\r\nSUMMARY:Empty\r\n") +
      vevent("DTSTART;VALUE=DATE:20260203\r\nDTEND:20260203T100000\r\nSUMMARY:Mixed\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Free\r\nTRANSP:TRANSPARENT\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Off\r\nSTATUS:CANCELLED\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:X\r\nX-WR-FOO:1\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:A\r\nSUMMARY:B\r\n") +
      vevent("DTSTART:20260230T090000\r\nDTEND:20260230T100000\r\nSUMMARY:Nope\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:   \r\n")));
  std::vector<std::string> problems;
  for (const auto& r : read) problems.push_back(r.problem);
  const std::string unsupported =
      "Error: Unsupported zone, recurrence, invitation, alarm or attachment; event was not converted";
  // Comparing the whole list also catches a missing, extra or misplaced row. The last message
  // covers three different causes here: an end equal to the start, 30 February, and a title of
  // spaces.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "",
                          unsupported,
                          unsupported,
                          "Error: Only floating local dates/times are supported",
                          "",
                          "Error: Invalid event title, description or time range",
                          "Error: Start/end date types must match",
                          "Error: Transparent events cannot be imported as busy local events",
                          "Error: Cancelled events are not imported as active appointments",
                          "Error: Unsupported ICS property: X-WR-FOO",
                          "Error: Repeated ICS property: SUMMARY",
                          "Error: Invalid event title, description or time range",
                          "Error: Invalid event title, description or time range",
                      }));
  EXPECT_EQ(read[0].start, "2026-02-03T09:00:00");
  EXPECT_TRUE(read[0].selected);
  EXPECT_FALSE(read[1].selected);
  EXPECT_EQ(read[1].title, "Zoned");  // a refused row still names its event
  EXPECT_EQ(read[4].start, "2026-02-03");
  // The end day is kept as written and is exclusive, so this pair of dates is a one-day event.
  EXPECT_EQ(read[4].end, "2026-02-04");
  EXPECT_TRUE(read[4].allDay);
  EXPECT_EQ(read[4].key, "5");
  EXPECT_EQ(read[4].id, "item:row-4");
}

TEST(IcsReview, UnfoldsUnescapesAndKeepsMetadataAsText) {
  auto read = rows(calendar(vevent(
      "UID:abc@example.com\r\nDTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Budget\\, draft\r\n"
      "DESCRIPTION:First line\\nsecond\\; \\\\done\r\n  and folded\r\nLOCATION:Room 1\r\n"
      "CATEGORIES;LANGUAGE=en:Work\\,Plans\r\nDTSTAMP:20260101T000000Z\r\n")));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].problem, "");
  EXPECT_EQ(read[0].title, "Budget, draft");
  EXPECT_EQ(read[0].location, "Room 1");
  // Metadata lines follow file order and keep their parameters, with the value unescaped. The UTC
  // time in DTSTAMP does not refuse the event, because it is kept as text and not used as the
  // event's time.
  EXPECT_EQ(read[0].body,
            "First line\nsecond; \\done and folded\n\nImported iCalendar metadata (text only):\n"
            "UID: abc@example.com\nCATEGORIES;LANGUAGE=en: Work,Plans\nDTSTAMP: 20260101T000000Z");
}

TEST(IcsReview, MarksDuplicatesWithinTheFileAndAgainstTheVault) {
  // The third event has bare eight-digit dates without VALUE=DATE. They must read as days for it
  // to match the all-day Trip in the vault below.
  const std::string file = calendar(vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Standup\r\n") +
                                    vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Standup\r\n") +
                                    vevent("DTSTART:20260204\r\nDTEND:20260205\r\nSUMMARY:Trip\r\n"));
  auto first = rows(file);
  EXPECT_FALSE(first[0].duplicate);
  EXPECT_TRUE(first[1].duplicate);
  EXPECT_FALSE(first[1].selected);
  // After importing the first read, every event of a second read is a possible duplicate.
  std::vector<RecordPtr> vault{
      testing_calendar::event("item:a", "Standup", "2026-02-03T09:00:00", "2026-02-03T10:00:00"),
      testing_calendar::event("item:b", "Trip", "2026-02-04", "2026-02-05", "Personal", true)};
  // The first and third rows have no earlier twin in the file, so their marks can come only from
  // the vault records.
  for (const auto& row : rows(file, vault)) {
    EXPECT_TRUE(row.duplicate) << row.title;
    EXPECT_FALSE(row.selected);
  }
}

TEST(IcsReview, RefusesTheWholeFile) {
  auto refusal = [](const std::string& text) { return readIcs(text, {}, kIds).message(); };
  const std::string one = vevent("DTSTART:20260203\r\nDTEND:20260204\r\nSUMMARY:A\r\n");
  std::string many;
  for (int i = 0; i < 501; ++i) many += one;
  EXPECT_EQ(refusal(calendar(many)), "Import 1–500 individual events");
  // All copies have the same length, so this cuts exactly 500 whole events and tests the accepted
  // side of the limit. The 499 repeats are marked as duplicates but still count as rows.
  EXPECT_EQ(rows(calendar(many.substr(0, one.size() * 500))).size(), 500u);
  EXPECT_EQ(refusal(calendar("")), "Import 1–500 individual events");
  EXPECT_EQ(refusal("BEGIN:VCALENDAR\r\n" + one), "Choose a complete ICS file up to 1 MiB");
  // The valid event after the task does not save the file, since a task component refuses it as a
  // whole.
  EXPECT_EQ(refusal(calendar("BEGIN:VTODO\r\nEND:VTODO\r\n" + one)),
            "This file includes unsupported time-zone, task or journal components. Export standalone local events "
            "separately.");
  // readIcs has a size limit of its own, with a different message from the one reviewIcsFile gives
  // for too many bytes.
  EXPECT_EQ(refusal(calendar(one + std::string(1000000, ' '))), "Choose a complete ICS file up to 1 MiB");
  EXPECT_EQ(reviewIcsFile(std::string(1000001, ' '), {}, kIds).message(), "Choose a file up to 1 MiB");
  // Byte C3 opens a two-byte UTF-8 sequence, and "(" cannot continue it.
  EXPECT_EQ(reviewIcsFile(calendar(one) + "\xC3(", {}, kIds).message(), "The file is not valid UTF-8 text.");
  EXPECT_TRUE(reviewIcsFile("\xEF\xBB\xBF" + calendar(one), {}, kIds).ok());
}

// Faults found on real exports: a colon inside a quoted parameter value, an alarm's summary
// ahead of the event's own, and names in any case.
TEST(IcsReview, ReadsQuotedParametersNestedSummariesAndNamesInAnyCase) {
  // In the first event the value starts after the closing quote, not at the colon in
  // "cid:part1@x". In the second, the alarm still refuses the event, but its summary must neither
  // become the title nor count as a repeated SUMMARY.
  auto read = rows(calendar(
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nSUMMARY:Review\r\n"
             "DESCRIPTION;ALTREP=\"cid:part1@x\":The text\r\nLOCATION;ALTREP=\"http://x.example/r\":Room 1\r\n") +
      vevent("DTSTART:20260203T090000\r\nDTEND:20260203T100000\r\nBEGIN:VALARM\r\nSUMMARY:Alarm notification\r\n"
             "END:VALARM\r\nSUMMARY:Budget\r\n") +
      "begin:vevent\r\nsummary:Holiday\r\ndtstart;value=date:20260203\r\ndtend;value=date:20260204\r\nend:vevent\r\n"));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].body, "The text");
  EXPECT_EQ(read[0].location, "Room 1");
  EXPECT_EQ(read[0].problem, "");
  EXPECT_EQ(read[1].title, "Budget");
  EXPECT_NE(read[1].problem, "");
  EXPECT_EQ(read[2].title, "Holiday");
  EXPECT_TRUE(read[2].allDay);
  EXPECT_EQ(read[2].problem, "");
  const std::string mixedCase = "BEGIN:Vcalendar\r\n" + vevent("DTSTART:20260203\r\nDTEND:20260204\r\nSUMMARY:A\r\n") +
                                "END:vCalendaR\r\n";
  EXPECT_EQ(rows(mixedCase).size(), 1u);
}

TEST(IcsReview, RowIdentitiesAreVersion4Uuids) {
  std::vector<std::uint8_t> bytes(16, 0xFF);
  // Only the version and variant bits are forced: the seventh byte FF becomes 4f and the ninth
  // becomes bf. With no bytes at all, the same two become 40 and 80.
  EXPECT_EQ(rowIdFromBytes(bytes), "item:ffffffff-ffff-4fff-bfff-ffffffffffff");
  EXPECT_EQ(rowIdFromBytes({}), "item:00000000-0000-4000-8000-000000000000");
}

TEST(VaultFingerprint, ChangesWithAnyRecordOrBody) {
  auto a = testing_calendar::event("item:a", "A", "2026-02-03", "2026-02-04", "Personal", true);
  auto b = testing_calendar::event("item:b", "B", "2026-02-03", "2026-02-04", "Personal", true);
  // The records are given in reverse order, so finding item:a first in the fingerprint proves the
  // sorting.
  std::vector<RecordPtr> ba{b, a};
  auto s1 = makeState(ba);
  std::vector<std::pair<std::string, std::string>> bodies{{"item:b", "# Notes"}};
  auto s2 = makeState(ba, bodies);
  EXPECT_EQ(vaultFingerprint(*s1).substr(0, 25), R"([[{"id":"item:a","type":")");
  EXPECT_NE(vaultFingerprint(*s1), vaultFingerprint(*s2));
  // Item:b sorts last, so its body text closes the whole array.
  EXPECT_NE(vaultFingerprint(*s2).find(R"(,"# Notes"]])"), std::string::npos);
}

}  // namespace
}  // namespace vemo
