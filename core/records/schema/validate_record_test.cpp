/*
 * Runs whole records through validateRecord() and items through checkItemInvariants(), comparing
 * the exact text of the answer. The table cases start from a valid record and merge a few fields
 * over it, so the expected issues come from those fields alone. Because the text is compared
 * whole, a change of wording, order or the limit of three issues shows up here.
 */
#include "core/records/schema/validate_record.hpp"

#include "core/records/document/baseline.hpp"
#include "core/records/schema/item_invariants.hpp"
#include "core/records/schema/record_schemas.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

// Malformed text makes the parser throw, so a typo in a case fails its test instead of passing as
// another record.
boost::json::object parseObject(std::string_view text) { return boost::json::parse(text).as_object(); }

// A valid item to which each case merges its own fields.
boost::json::object item(std::string_view extra) {
  auto r = parseObject(R"({"id":"item:1","type":"item","slug":"x","title":"Buy milk","aliases":[],
      "archived":null,"created":"2026-03-14T09:00:00","updated":"2026-03-14T09:00","createdBy":"manual",
      "updatedBy":"manual"})");
  // Merges at the top level only: a `task` in `extra` replaces the whole `task` and isn't combined
  // with it.
  for (const auto& m : parseObject(extra)) r[m.key()] = m.value();
  return r;
}

boost::json::object person(std::string_view extra) {
  // Takes the record by position, so index 14 of the baseline must stay a valid person with a
  // handle; the cases below count on it.
  auto r = newVault()[14];
  for (const auto& m : parseObject(extra)) r[m.key()] = m.value();
  return r;
}

TEST(ValidateRecord, BaselineRecordsPass) {
  for (const auto& r : newVault()) EXPECT_EQ(validateRecord(r), std::nullopt) << boost::json::serialize(r);
}

TEST(ValidateRecord, ItemCases) {
  struct Case {
    std::string_view extra;
    std::optional<std::string> issues;
  };
  // The done rule is tried from both sides, status done without a time and a time without status
  // done, with one message for both. List positions in a path count from 0: "nope" is the second
  // id, hence `links.people.1`.
  const Case cases[] = {
      {R"({"task":{"status":"todo","done":null,"day":"2026-03-14"}})", std::nullopt},
      {R"({"task":{"status":"done","done":null}})", "task.status: status done must match done"},
      {R"({"task":{"status":"doing","done":"2026-03-14T10:00:00"}})", "task.status: status done must match done"},
      {R"({"task":{"status":"finished","done":null}})", "task.status: must be one of todo, doing, waiting, done"},
      {R"({"task":{"status":"todo","done":null,"duration":0,"rank":"a-b"}})",
       "task.duration: must be at least 1; task.rank: must be 1 to 64 letters or digits"},
      {R"({"time":{"start":"2026-03-14T09:00:00","end":"2026-03-14","allDay":false,"source":"atrium"}})",
       std::nullopt},
      {R"({"time":{"start":"2026-3-14","end":"2026-03-14","allDay":"no","source":"outlook"}})",
       "time.start: isn't a timestamp (write 2026-03-14T09:30:00); time.allDay: must be true or false; "
       "time.source: must be one of seed, ical, google, atrium"},
      {R"({"title":""})", "title: can't be empty"},
      {R"({"title":null,"slug":"","aliases":"none","archived":false})",
       "slug: can't be empty; title: must be a string; aliases: must be a list"},
      {R"({"links":{"about":"mail:t_abcdefghabcdefgh","people":["person:a","nope"]}})",
       "links.people.1: isn't a record id"},
      {R"({"reminders":[{"key":"r1","at":"2026-03-14T09:00:00"},{"key":""}]})", "reminders.1.key: can't be empty"},
      {R"({"unknownKey":{"deep":[1,2,3]},"demo":true,"seeded":true})", std::nullopt},
      {R"({"demo":false})", "demo: must be true"},
  };
  for (const Case& c : cases) EXPECT_EQ(validateRecord(item(c.extra)), c.issues) << c.extra;
}

TEST(ValidateRecord, PersonCases) {
  struct Case {
    std::string_view extra;
    std::optional<std::string> issues;
  };
  // "--02-29" passes since no year rules it out, while 2023 has no 29 February and 2024 has. An
  // entry without `pref` isn't primary, so it may stand beside one that is. The payment term is
  // tried at 366, one past its limit.
  const Case cases[] = {
      {R"({"birthday":"--02-29","metOn":"2024-02-29"})", std::nullopt},
      {R"({"birthday":"2023-02-29"})", "birthday: isn't a date (write 2026-03-14, or --03-14 without the year)"},
      {R"({"birthday":"--13-01"})", "birthday: isn't a date (write 2026-03-14, or --03-14 without the year)"},
      {R"({"emails":[{"value":"a@b.si","pref":true},{"value":"c@d.si","pref":true}]})",
       "emails: only one entry can be primary"},
      {R"({"emails":[{"value":"a@b.si","pref":true},{"value":"c@d.si"}]})", std::nullopt},
      {R"({"handle":"-ana"})",
       "handle: must start with a lower-case letter or digit, then lower-case letters, digits and dashes"},
      {R"({"handle":"7ana-b","groups":["a-1","Ab"]})",
       "groups.1: must be a lower-case letter followed by up to 23 lower-case letters, digits or dashes"},
      {R"({"paymentTerms":366,"channel":"Signal","relations":[{"kind":"introducedBy","to":"person:b"}]})",
       "channel: must be one of WhatsApp, Viber, Email, SMS; paymentTerms: must be at most 365"},
      {R"({"tags":null})", "tags: must be a list"},
  };
  for (const Case& c : cases) EXPECT_EQ(validateRecord(person(c.extra)), c.issues) << c.extra;
  auto noHandle = person("{}");
  // Merging can add or replace a key but not take it away, so the missing key needs its own step.
  noHandle.erase("handle");
  EXPECT_EQ(validateRecord(noHandle), "handle: is required");
}

TEST(ValidateRecord, AtMostThreeIssuesAndUnknownTypes) {
  auto r = parseObject(R"({"id":"x","type":"mark"})");
  // The text holds exactly three issues, the limit, and shows that missing keys are reported along
  // with malformed ones.
  EXPECT_EQ(validateRecord(r), "id: isn't a record id; slug: is required; title: is required");
  EXPECT_EQ(validateRecord(parseObject(R"({"id":"gizmo:1","type":"gizmo"})")), "unknown type gizmo");
}

TEST(ValidateRecord, AcceptedOnlyTypesKeepTheirRules) {
  auto base = parseObject(R"({"id":"todo:1","type":"todo","slug":"t","title":null,"aliases":[],"archived":null,
      "created":"2026-03-14","updated":"2026-03-14","createdBy":"manual","updatedBy":"manual"})");
  auto todo = base;
  todo["text"] = "Old todo";
  todo["done"] = nullptr;
  EXPECT_EQ(validateRecord(todo), std::nullopt);
  todo["status"] = "done";
  EXPECT_EQ(validateRecord(todo), "status: status done must match done");
  auto bill = base;
  bill["type"] = "bill";
  bill["kind"] = "Water";
  bill["status"] = "paid";
  bill["period"] = "2026-03";
  EXPECT_EQ(validateRecord(bill), std::nullopt);
  // A period may be a month string or an object with a `to` date. When no form fits, one message
  // covers the whole field.
  bill["period"] = boost::json::object{{"to", "2026-03-31"}};
  EXPECT_EQ(validateRecord(bill), std::nullopt);
  bill["period"] = "March";
  EXPECT_EQ(validateRecord(bill), "period: doesn't match any of its allowed forms");
}

TEST(ItemInvariants, InOrder) {
  struct Case {
    std::string_view extra;
    std::optional<std::string> message;
    std::string field;
  };
  // An empty `reminders` list and a null `task` count as absent, so the item still lacks content.
  // In the last row it is the pair of a time and a task day that fails.
  const Case cases[] = {
      {R"({"title":"","body":{"folder":"folder:notes-inbox"}})", "An item needs a title", "title"},
      {R"({"links":{"project":"project:p"}})", "item:1 needs a body, task, time or reminder; remove it with item.delete", ""},
      {R"({"reminders":[]})", "item:1 needs a body, task, time or reminder; remove it with item.delete", ""},
      {R"({"task":null})", "item:1 needs a body, task, time or reminder; remove it with item.delete", ""},
      {R"({"reminders":[{"key":"r1"}]})", std::nullopt, ""},
      {R"({"time":{"start":"2026-03-14","end":"2026-03-15","allDay":true,"source":"atrium"},
           "task":{"status":"todo","done":null,"day":"2026-03-14"}})",
       "item:1 has a time, so its task can't also hold a day", "day"},
  };
  for (const Case& c : cases) {
    Status s = checkItemInvariants(item(c.extra));
    // This has to be an ASSERT: it ends the test before `*c.message` is read from a case that
    // expects no message.
    ASSERT_EQ(s.has_value(), c.message.has_value()) << c.extra;
    if (s) {
      EXPECT_EQ(s->code, "invalid");
      EXPECT_EQ(s->message, *c.message);
      EXPECT_EQ(s->field, c.field);
    }
  }
}

}  // namespace
}  // namespace vemo
