/*
 * Checks the ID-number search at each level: the pattern name sensitiveKind() reports, the
 * checksum alone, very long inputs, and whole records with the field a hit is reported under.
 */
#include "core/records/schema/sensitive.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

TEST(FindSensitive, Patterns) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> kind;
  };
  // Hits and near misses side by side: "DŠ 12345678" matches, while "ADŠ 12345678" has a letter
  // before the label. Comparing names rather than a yes or no also catches a text taken by the
  // wrong pattern.
  const Case cases[] = {
      {"passport no. AB 1234567", "passport / ID-card number"},
      {"Passports: 123 456 789", "passport / ID-card number"},
      {"številka osebne izkaznice: 001234567", "passport / ID-card number"},
      {"ID card #  X 12345678", "passport / ID-card number"},
      {"passport 1234567890", std::nullopt},  // ten digits is not a passport number
      {"passport 12345", std::nullopt},
      {"davčna številka: SI 12.345.678", "personal tax number"},
      {"Davčna št. 12345678", "personal tax number"},
      {"DŠ 12345678", "personal tax number"},
      {"ADŠ 12345678", std::nullopt},
      {"tax_id=87654321", "personal tax number"},
      {"VAT ID | 12 34 56 78", "personal tax number"},
      {"tax number 123456789", std::nullopt},
      {"matična številka 1234567000", "registration number"},
      {"Reg. no: 1234567", "registration number"},
      {"MŠ 123456", std::nullopt},
      {"SI12345678", "VAT ID (SI + 8 digits)"},
      {"our VAT is SI-12345678.", "VAT ID (SI + 8 digits)"},
      {"si12345678", std::nullopt},
      {"XSI12345678", std::nullopt},
      {"SI123456789", std::nullopt},
      {R"({"taxNo": "SI 1234 5"})", "ID number after its key (taxNo, regNo, taxId, davčna, matična)"},
      {"matičnaa=`12345`", "ID number after its key (taxNo, regNo, taxId, davčna, matična)"},
      {"mytaxNo: 12345", std::nullopt},
      {"0101990500003", "13-digit personal number"},
      {"EMŠO: 0101 990-500 003", "13-digit personal number"},
      {"0101990500004", std::nullopt},   // wrong check digit
      {"0113990500003", std::nullopt},   // month 13
      {"10101990500003", std::nullopt},  // fourteen digits
      {"0101990500003 1", std::nullopt},
      {"call +386 1 234 5678 after 9", std::nullopt},
      {"plain text without numbers", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(sensitiveKind(c.text), c.kind) << c.text;
}

TEST(FindSensitive, PersonalNumberChecksum) {
  EXPECT_TRUE(isPersonalNumber("0101990500003"));
  EXPECT_FALSE(isPersonalNumber("0001990500003"));  // day 0
  // A sum whose check value is 10 never passes, whatever the last digit.
  for (char last = '0'; last <= '9'; ++last) {
    std::string d = "010199050001";
    d.push_back(last);
    int sum = 0;
    const int w[] = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    for (int i = 0; i < 12; ++i) sum += (d[static_cast<std::size_t>(i)] - '0') * w[i];
    if (11 - sum % 11 == 10) {
      EXPECT_FALSE(isPersonalNumber(d));
    }
  }
}

TEST(FindSensitive, LongInputsStayFast) {
  std::string text;
  // Builds one run of 160,000 letters with a keyword at every eighth, the input that `letterEnd`
  // keeps from being rescanned at each keyword.
  for (int i = 0; i < 20000; ++i) text += "passport";
  // The digits get the text past the early exit for digit-free input, and two are too few for a
  // passport number.
  text += " 12";
  EXPECT_FALSE(findSensitive(text));
  // There is no label here, and each position after the first has a digit before it, so the
  // personal-number matcher stops at once; the first position finds more than 13 digits.
  EXPECT_FALSE(findSensitive(std::string(200000, '1')));
}

TEST(CheckNoIdNumbers, PeopleAndOrganisations) {
  auto record = [](std::string_view text) { return boost::json::parse(text).as_object(); };
  // The number sits inside a list entry, yet the reported field is the top-level key, `addresses`.
  auto hit = checkNoIdNumbers(record(R"({"type":"person","addresses":[{"value":"passport no. AB 1234567"}]})"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(*hit, (OpError{"invalid", "ID numbers aren't stored in Atrium", "addresses", ""}));
  EXPECT_FALSE(checkNoIdNumbers(record(R"({"type":"org","taxId":"SI12345678"})")));
  // The same value is allowed under an organisation's `taxId` and refused under its `address`; a
  // person's `taxId` has no such exception.
  hit = checkNoIdNumbers(record(R"({"type":"org","taxId":"SI12345678","address":"SI12345678"})"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->field, "address");
  EXPECT_TRUE(checkNoIdNumbers(record(R"({"type":"person","taxId":"SI12345678"})")));
  EXPECT_FALSE(checkNoIdNumbers(record(R"({"type":"item","title":"SI12345678"})")));
}

}  // namespace
}  // namespace vemo
