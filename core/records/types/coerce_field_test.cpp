/*
 * Runs entries for many kinds of field through coerceField and compares what would be stored, or
 * the message of the refusal. Most cases are table rows of type, key, entry and expected result,
 * all written as JSON text, and the helpers turn both sides into strings before comparing. The
 * fixture supplies a small vault for the relation cases, and a fixed today makes the typed days
 * predictable.
 */
#include "core/records/types/coerce_field.hpp"

#include "core/catalogue/catalogue_testing.hpp"
#include "core/records/types/type_catalogue.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

namespace json = boost::json;

// The cases lean on this day: "fri" is two days later, and "3. 2." has already passed, so it lands
// in 2027.
constexpr std::string_view kToday = "2026-03-04";  // a Wednesday

// The entry's stored value as JSON text, or "!" and the refusal's message.
std::string coerced(const VaultState& state, std::string_view type, std::string_view key, std::string_view entered) {
  const FieldDef* field = fieldDef(type, key);
  // A wrong type or key in a row gives a text that matches no expected value, so the row fails
  // with the missing key in its output.
  if (field == nullptr) return "no field " + std::string(key);
  auto out = coerceField(state, *field, json::parse(entered), kToday);
  if (!out) {
    // Each refusal a row meets is also checked for the key it reports, without the row saying so.
    EXPECT_EQ(out.error().field, key) << entered;
    return "!" + out.error().message;
  }
  return json::serialize(*out);
}

// A leading "!" can't be mistaken for a value, since no JSON text starts with it.
struct Case {
  const char* type;
  const char* key;
  const char* entered;  // JSON
  const char* expected;  // JSON, or "!" and the message
};

void expectAll(const VaultState& state, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // Parsing and serializing again drops differences in spacing and in how numbers are printed.
    // The order of an object's keys still counts.
    const std::string expected = c.expected[0] == '!' ? c.expected : json::serialize(json::parse(c.expected));
    EXPECT_EQ(coerced(state, c.type, c.key, c.entered), expected) << c.type << "." << c.key << " " << c.entered;
  }
}

class CoerceField : public ::testing::Test {
 protected:
  // Built anew for each test. Ana also answers to `person:old-ana`, which the relation cases use
  // for lookups by another id; `org:gone` is left out on purpose.
  StatePtr state = [] {
    std::vector<RecordPtr> records = {
        testing::record(R"({"id":"org:acme","type":"org","slug":"acme","title":"Acme","folder":null,"handle":"acme"})"),
        testing::record(R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","folder":null,"handle":"ana",
                            "tags":[],"ids":["person:old-ana"]})"),
        testing::record(R"({"id":"person:bo","type":"person","slug":"bo","title":"Bo","folder":null,"handle":"bo","tags":[]})"),
    };
    return makeState(records, {});
  }();
};

// With both marks present the later one is the decimal mark, so "1.234,5" and "1,234.50" give the
// same 123450 cents. A lone mark before three digits groups thousands: "12,505" is 12505 euros, or
// 1250500 cents. "0.125" is refused all the same. The last row is 9999999999999900 cents, above
// the limit of 9007199254740991.
TEST_F(CoerceField, Money) {
  expectAll(*state, {
      {"bill", "amount", R"("12,50")", "1250"},
      {"bill", "amount", R"("12.5")", "1250"},
      {"bill", "amount", R"(" 12 ")", "1200"},
      {"bill", "amount", R"("0,05")", "5"},
      {"bill", "amount", R"("1.234,5")", "123450"},
      {"bill", "amount", R"("1,234.50")", "123450"},
      {"bill", "amount", R"("1.234")", "123400"},  // three digits after a lone mark are thousands
      {"bill", "amount", R"("1 234 567,89 €")", "123456789"},
      {"bill", "amount", R"("-3,20 EUR")", "-320"},
      {"bill", "amount", "12.5", "1250"},  // a number is euros too
      {"bill", "amount", R"("12,505")", "1250500"},
      {"bill", "amount", R"("1,2,3")", "!1,2,3 isn't an amount"},
      {"bill", "amount", R"("12,")", "!12, isn't an amount"},
      {"bill", "amount", R"("0.125")", "!0.125 isn't an amount"},
      {"bill", "amount", R"("12 eur 50")", "!12 eur 50 isn't an amount"},
      {"bill", "amount", R"("99999999999999")", "!99999999999999 isn't an amount"},  // past exact cents
  });
}

TEST_F(CoerceField, NumbersDatesTimesAndBooleans) {
  expectAll(*state, {
      {"person", "paymentTerms", R"(" 30 ")", "30"},
      {"security", "ter", R"("0,07")", "0.07"},
      {"person", "paymentTerms", R"("30 days")", "!30 days isn't a number"},
      {"person", "paymentTerms", R"("inf")", "!inf isn't a number"},
      {"person", "paymentTerms", "14", "14"},
      {"todo", "day", R"("jutri")", R"("2026-03-05")"},
      {"todo", "day", R"("fri")", R"("2026-03-06")"},
      {"todo", "day", R"("3. 2.")", R"("2027-02-03")"},
      {"todo", "day", R"("2026-02-30")", "!2026-02-30 isn't a date"},
      {"todo", "day", R"("--03-14")", "!--03-14 isn't a date"},  // only yearly dates leave out the year
      {"person", "birthday", R"("--02-29")", R"("--02-29")"},
      {"person", "birthday", R"("1990-03-14")", R"("1990-03-14")"},
      {"person", "birthday", R"("--02-30")", "!--02-30 isn't a date"},
      {"person", "birthday", R"("29. 2.")", R"("--02-29")"},  // no year: stays a yearly date
      {"person", "birthday", R"("14.3")", R"("--03-14")"},
      {"person", "birthday", R"("14. 3. 1990")", R"("1990-03-14")"},
      {"person", "birthday", R"("31. 4.")", "!31. 4. isn't a date"},
      {"todo", "time", R"("9.30")", R"("09:30")"},
      {"todo", "time", R"("14:05")", R"("14:05")"},
      {"todo", "time", R"("24:00")", "!24:00 isn't a time"},
      {"place", "sharedMeters", R"("Yes")", "true"},
      {"place", "sharedMeters", R"("ne")", "false"},
      {"place", "sharedMeters", "false", "false"},
      {"place", "sharedMeters", R"("maybe")", "!maybe isn't yes or no"},
  });
}

TEST_F(CoerceField, TextTagsAndSelects) {
  // Five characters over the limit of 10000, so a cut can be told from a text that passed whole.
  const std::string longText(10005, 'x');
  expectAll(*state, {
      {"person", "role", R"("  Lead  designer ")", R"("Lead  designer")"},
      {"person", "role", R"({"a":1})", R"(!{"a":1} isn't text)"},
      {"person", "tags", R"(" family, Friends ,, family,friends")", R"(["family","Friends"])"},
      {"person", "tags", R"(["a"," b ",""])", R"(["a","b"])"},
      {"person", "tags", R"(" , ")", "null"},
      {"person", "channel", R"("whatsapp")", R"("WhatsApp")"},
      {"person", "channel", R"("Telegram")", "!Telegram isn't one of: WhatsApp, Viber, Email, SMS"},
      {"project", "status", R"("Paused")", R"("Paused")"},
      {"person", "email", R"(" ana@example.com ")", R"("ana@example.com")"},
      {"person", "email", R"("ana at example")", "!Type an address like ana@example.com"},
      {"person", "phone", R"("call me")", "!Type a phone number like +386 40 000 000"},
  });
  // Calls coerceField directly, because only the stored length matters here and the text is built
  // at run time.
  const FieldDef& notes = *fieldDef("person", "howWeMet");
  auto cut = coerceField(*state, notes, json::value(longText + "  "), kToday);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->as_string().size(), 10000u);
}

// The rows pin the order of the checks. `person:old-ana` as an organization is found first and
// then refused for its type, while the missing `invoice:x` is reported as not found although
// invoices aren't allowed there either. In the guests row `person:old-ana` and `person:ana` are
// one record, so two ids are stored for three entered.
TEST_F(CoerceField, Relations) {
  expectAll(*state, {
      {"person", "org", R"("org:acme")", R"("org:acme")"},
      {"person", "org", R"("person:old-ana")", "!Only organizations can be linked here"},
      {"person", "org", R"("org:gone")", "!org:gone not found"},
      {"person", "org", R"("org:acme, org:acme")", "!org:acme, org:acme isn't a record"},
      {"invoice", "billTo", R"("person:bo")", R"("person:bo")"},
      {"invoice", "billTo", R"("invoice:x")", "!invoice:x not found"},
      {"stay", "guests", R"("person:old-ana, person:bo, person:ana")", R"(["person:ana","person:bo"])"},
      {"stay", "guests", R"(["person:bo","org:acme"])", "!Only people can be linked here"},
      {"invoice", "billTo", R"("item:x")", "!item:x not found"},
  });
  // The rows compare only the message and the field, so the error code is checked separately.
  auto missing = coerceField(*state, *fieldDef("person", "org"), json::value("org:gone"), kToday);
  EXPECT_EQ(missing.error().code, "not-found");
}

// The second row has hyphens inside both days and must split only at the one with spaces around
// it. A single day gives equal ends, and a reversed range gets its own message instead of the
// general refusal.
TEST_F(CoerceField, DayRanges) {
  expectAll(*state, {
      {"bill", "period", R"("2026-03-01 – 2026-03-31")", R"({"from":"2026-03-01","to":"2026-03-31"})"},
      {"bill", "period", R"("2026-03-01 - 2026-03-31")", R"({"from":"2026-03-01","to":"2026-03-31"})"},
      {"bill", "period", R"("20. 12. .. 5. 1.")", R"({"from":"2026-12-20","to":"2027-01-05"})"},
      {"bill", "period", R"("2026-03-10")", R"({"from":"2026-03-10","to":"2026-03-10"})"},
      {"bill", "period", R"({"from":"2026-03-01","to":"2026-03-02"})", R"({"from":"2026-03-01","to":"2026-03-02"})"},
      {"bill", "period", R"("2026-03-31 – 2026-03-01")", "!The range ends before it starts"},
      {"bill", "period", R"("March")", "!March isn't a date range"},
  });
}

TEST_F(CoerceField, EmptyEntriesStoreNothingAndReadOnlyFieldsRefuse) {
  // Covers 28 pairs of field and blank. The empty list has to work for plain text fields too, and
  // blanks must not reach the e-mail check or the option list.
  for (const char* key : {"role", "tags", "org", "birthday", "rate", "channel", "email"}) {
    for (const char* blank : {"null", R"("")", R"("   ")", "[]"}) {
      EXPECT_EQ(coerced(*state, "person", key, blank), "null") << key << " " << blank;
    }
  }
  EXPECT_EQ(coerced(*state, "person", "handle", R"("ana")"), "!Handle can't be changed");
  // The entry is blank on purpose: a read-only field must refuse it and not answer null.
  EXPECT_EQ(coerced(*state, "invoice", "total", R"("")"), "!Total can't be changed");
}

}  // namespace
}  // namespace vemo
