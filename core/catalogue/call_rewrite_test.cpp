/*
 * Checks call rewriting from the outside, through rewriteCall with the application's operations,
 * so alias lookup and the generic rewrites are tested together. Each row of a table gives an
 * operation, its arguments and the expected calls as text. The rows run against a small vault
 * whose records each bring out a different branch. Comparing serialised arguments also pins the
 * order of their keys.
 */
#include "core/operations/application_ops.hpp"
#include "core/records/engine/engine.hpp"

#include "core/catalogue/catalogue_testing.hpp"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

namespace json = boost::json;

StatePtr rewriteVault() {
  std::vector<RecordPtr> records = {
      testing::record(R"({"id":"todo:t","type":"item","slug":"t","title":"T","task":{"status":"todo","done":null},
          "links":{"people":["person:ana"]},"ids":["todo:old"],
          "reminders":[{"key":"r1","at":"2026-03-01T09:00:00","handled":"2026-03-01T09:05:00"},{"key":"r2","offset":-5}]})"),
      testing::record(R"({"id":"todo:quiet","type":"item","slug":"q","title":"Q","task":{"status":"todo","done":null}})"),
      testing::record(R"({"id":"event:feed","type":"item","slug":"f","title":"F",
          "time":{"start":"2026-03-04","end":"2026-03-05","allDay":true,"source":"google"}})"),
      testing::record(R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","folder":"folder:wiki-people",
          "handle":"ana","tags":[],"emails":[{"value":"old@example.com","label":"home"},{"value":"main@example.com","pref":true}]})"),
      testing::record(R"({"id":"person:bo","type":"person","slug":"bo","title":"Bo","folder":"folder:wiki-people","handle":"bo","tags":[]})"),
  };
  return makeState(records);
}

// The rewritten calls as "op args" lines.
std::string rewritten(std::string_view op, std::string_view args) {
  // Sets all the call's fields, though the text built below shows just the operation and
  // arguments.
  OpCall call{"tx", std::string(op), json::parse(args), "2026-03-04T09:00:00", Actor{"kalo", "mac"}};
  // Builds a fresh vault for each call, so no row depends on one before it.
  auto calls = rewriteCall(applicationOps(), *rewriteVault(), call);
  // A refusal becomes "code: message", which lets the table hold refused calls next to rewritten
  // ones.
  if (!calls) return calls.error().code + ": " + calls.error().message;
  std::string out;
  for (const auto& c : *calls) out += (out.empty() ? "" : "\n") + c.op + " " + json::serialize(c.args);
  return out;
}

// The rows cover both outcomes: calls that turn into something else, and calls that must come back
// with the same operation, such as a person's "role" or a link between two people. Clearing has
// rows of its own, because null for a day or an event and "" for an e-mail lead to a different
// operation or a shorter list.
TEST(RewriteCall, OlderAndGenericFormsBecomeSpecificCalls) {
  struct Case {
    const char* op;
    const char* args;
    const char* expect;
  } cases[] = {
      // Aliases resolve to their records; other calls pass unchanged.
      {"todo.toggle", R"({"id":"todo:old"})", R"(todo.toggle {"id":"todo:t"})"},
      {"delete", R"({"id":"todo:none"})", R"(delete {"id":"todo:none"})"},
      // A todo's reminder fires by its first unhandled entry; a todo without reminders fires nothing.
      {"reminder.fire", R"({"todo":"todo:old","at":"2026-03-04T09:00:00"})",
       R"(reminder.fire {"id":"todo:t","key":"r2","at":"2026-03-04T09:00:00"})"},
      {"reminder.fire", R"({"todo":"todo:quiet"})", ""},
      // Item fields go to the todo, link and note operations.
      {"prop.set", R"({"id":"todo:t","key":"text","value":"New"})", R"(todo.edit {"id":"todo:t","text":"New"})"},
      {"prop.set", R"({"id":"todo:t","key":"day","value":"2026-03-05"})", R"(todo.plan {"id":"todo:t","day":"2026-03-05"})"},
      {"prop.set", R"({"id":"todo:t","key":"day","value":null})", R"(todo.unplan {"id":"todo:t"})"},
      {"prop.set", R"({"id":"todo:t","key":"time","value":"10:00"})", R"(todo.plan {"id":"todo:t","time":"10:00"})"},
      {"prop.set", R"({"id":"todo:t","key":"deadline","value":"2026-03-09"})", R"(task.set {"id":"todo:t","deadline":"2026-03-09"})"},
      {"prop.set", R"({"id":"todo:t","key":"context","value":"place:x"})", R"(link.set {"id":"todo:t","context":"place:x"})"},
      {"prop.set", R"({"id":"todo:t","key":"people","value":[]})", R"(link.set {"id":"todo:t","links":{"people":[]}})"},
      {"prop.set", R"({"id":"todo:t","key":"notes","value":"Hi"})", R"(body.set {"id":"todo:t","text":"Hi"})"},
      {"prop.set", R"({"id":"todo:t","key":"event","value":null})", R"(item.removeFacet {"id":"todo:t","facet":"time"})"},
      {"prop.set", R"({"id":"event:feed","key":"title","value":"X"})",
       "forbidden: Events are read-only. Edit them in Google Calendar."},
      {"prop.set", R"({"id":"event:feed","key":"start","value":"2026-03-05"})",
       "forbidden: Events are read-only. Edit them in Google Calendar."},
      // A person's e-mail replaces the primary entry of the list, or removes it.
      {"prop.set", R"({"id":"person:ana","key":"email","value":"new@example.com"})",
       R"(people.field.set {"id":"person:ana","key":"emails","value":[{"value":"old@example.com","label":"home"},{"value":"new@example.com","pref":true}]})"},
      {"prop.set", R"({"id":"person:ana","key":"email","value":""})",
       R"(people.field.set {"id":"person:ana","key":"emails","value":[{"value":"old@example.com","label":"home"}]})"},
      {"prop.set", R"({"id":"person:bo","key":"phone","value":"112"})",
       R"(people.field.set {"id":"person:bo","key":"phones","value":[{"value":"112","pref":true}]})"},
      {"prop.set", R"({"id":"person:bo","key":"role","value":"x"})", R"(prop.set {"id":"person:bo","key":"role","value":"x"})"},
      // link and unlink on an item change its links.
      {"link", R"({"from":"todo:old","to":"person:bo"})",
       R"(link.set {"id":"todo:t","links":{"people":["person:ana","person:bo"]}})"},
      {"unlink", R"({"from":"todo:t","to":"person:ana"})", R"(link.set {"id":"todo:t","links":{"people":[]}})"},
      {"link", R"({"from":"todo:t","to":"project:p"})", R"(link.set {"id":"todo:t","links":{"project":"project:p"}})"},
      {"link", R"({"from":"person:ana","to":"person:bo"})", R"(link {"from":"person:ana","to":"person:bo"})"},
  };
  // Uses EXPECT, so one failing row does not hide those after it, and prints the operation and
  // arguments to show which row failed.
  for (const auto& c : cases) EXPECT_EQ(rewritten(c.op, c.args), c.expect) << c.op << " " << c.args;
}

}  // namespace
}  // namespace vemo
