#include "core/catalogue/people_field_op.hpp"

#include "core/catalogue/catalogue_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::AppBackend;

AppBackend peopleVault() {
  return AppBackend({
      R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","folder":"folder:wiki-people","handle":"ana","tags":[]})",
      R"({"id":"org:acme","type":"org","slug":"acme","title":"Acme","folder":"folder:wiki-people-organizations","handle":"acme"})",
  });
}

std::string emails(int n) {
  std::string list = "[";
  for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"value":"a)" + std::to_string(i) + R"(@example.com"})";
  return list + "]";
}

TEST(PeopleFieldSet, StoresCleanEntriesAndRemovesEmptyLists) {
  AppBackend b = peopleVault();
  auto done = b.run("people.field.set", R"({"id":"person:ana","key":"emails","toast":"Saved",
      "value":[{"value":" ana@example.com ","label":" work ","pref":true},{"value":"a2@example.com","label":"","pref":false}]})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(b.field("person:ana", "emails"),
            R"([{"value":"ana@example.com","label":"work","pref":true},{"value":"a2@example.com"}])");
  EXPECT_EQ(done->activity.at(0).text, "Changed emails");
  EXPECT_EQ(done->toast->text, "Saved");
  ASSERT_TRUE(b.run("people.field.set", R"({"id":"person:ana","key":"emails","value":[]})").ok());
  EXPECT_EQ(b.field("person:ana", "emails"), "absent");
  ASSERT_TRUE(b.run("people.field.set", R"({"id":"person:ana","key":"birthday","value":"--02-29"})").ok());
  EXPECT_EQ(b.field("person:ana", "birthday"), R"("--02-29")");
  ASSERT_TRUE(b.run("people.field.set", R"({"id":"person:ana","key":"groups","value":["family","","family","work"]})").ok());
  EXPECT_EQ(b.field("person:ana", "groups"), R"(["family","work"])");
}

TEST(PeopleFieldSet, Refusals) {
  struct Case {
    std::string args;
    const char* message;
    const char* code = "invalid";
    const char* who = "kalo";
  } cases[] = {
      {R"({"id":"person:ana","key":"emails","value":)" + emails(21) + "}", "Up to 20 emails"},
      {R"({"id":"person:ana","key":"emails","value":[{"value":"a@b.si","pref":true},{"value":"c@d.si","pref":true}]})",
       "Only one entry can be primary"},
      {R"({"id":"person:ana","key":"phones","value":[{"value":"  "}]})", "Type a value or remove the entry"},
      {R"({"id":"person:ana","key":"phones","value":[{"value":"1","label":")" + std::string(41, 'x') + R"("}]})",
       "A label is up to 40 characters"},
      {R"({"id":"person:ana","key":"emails","value":[{"value":"ana at example.com"}]})", "Type an address like ana@example.com"},
      {R"({"id":"person:ana","key":"emails","value":[{"value":"ana@ex ample.com"}]})", "Type an address like ana@example.com"},
      {R"({"id":"person:ana","key":"phones","value":[{"value":"+386 40 abc"}]})", "Type a phone number like +386 40 000 000"},
      {R"({"id":"person:ana","key":"birthday","value":"2026-02-30"})", "2026-02-30 isn't a date"},
      {R"({"id":"person:ana","key":"howWeMet","value":")" + std::string(501, 'x') + R"("})", "Up to 500 characters"},
      {R"({"id":"org:acme","key":"urls","value":[{"value":"acme.si"}]})", "Unknown property urls"},
      {R"({"id":"org:acme","key":"birthday","value":"2020-01-01"})", "Unknown property birthday"},
      {R"({"id":"person:ana","key":"nickname","value":"An"})", "Unknown property nickname"},
      {R"({"id":"person:ana","key":"groups","value":["x"]})", "Groups are the owner\u2019s", "forbidden", "agent/claude"},
      {R"({"id":"settings:main","key":"emails","value":[]})", "Only people and organizations have these fields"},
  };
  AppBackend b = peopleVault();
  for (const auto& c : cases) {
    auto r = b.run("people.field.set", c.args, c.who);
    ASSERT_FALSE(r.ok()) << c.args;
    EXPECT_EQ(r.error().message, c.message) << c.args;
    EXPECT_EQ(r.error().code, c.code) << c.args;
  }
}

TEST(PeopleFieldSet, PhonesAcceptTheUsualForms) {
  AppBackend b = peopleVault();
  for (const char* phone : {"+386 40 000 000", "(01) 234-56.78", "040/123/456", "112"}) {
    auto r = b.run("people.field.set", std::string(R"({"id":"person:ana","key":"phones","value":[{"value":")") + phone + R"("}]})");
    EXPECT_TRUE(r.ok()) << phone;
  }
}

}  // namespace
}  // namespace vemo
