/*
 * Tests the envelope's parsing, refusals, serialized form, length count and associated data, and
 * the Base64 code beneath them. The helpers start from one valid envelope and change a single
 * member, so that a refusal can be traced to that change. One table of refusals serves two tests,
 * the first through parseEnvelope and the second through envelopeMembersRefusal, which holds both
 * entries to the same messages.
 */
#include "core/vault/envelope.hpp"

#include "core/vault/envelope_base64.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo {
namespace {

const std::string kSalt = encodeBase64("0123456789abcdef");  // 16 bytes
const std::string kIv = encodeBase64("twelve bytes");        // 12 bytes
// 24 bytes, so 32 letters and no padding; the case that appends "===" therefore has exactly three
// signs.
const std::string kCiphertext = encodeBase64("sixteen bytes!!!and more");

// Builds a new object on each call, so callers can change theirs freely.
boost::json::object valid() {
  return envelopeToJson({"calendar", kSalt, kIv, kCiphertext});
}

// Replaces the member or adds it if absent. The value may be of any JSON type, which lets cases
// put a number where text belongs.
std::string with(std::string_view key, boost::json::value v) {
  auto o = valid();
  o[key] = std::move(v);
  return boost::json::serialize(o);
}

std::string without(std::string_view key) {
  auto o = valid();
  o.erase(key);
  return boost::json::serialize(o);
}

std::string refusalOf(std::string_view text) {
  auto r = parseEnvelope(text, "calendar");
  return r.ok() ? "ok" : r.message();
}

TEST(ParseEnvelope, AcceptsTheSevenMembersInAnyOrder) {
  auto r = parseEnvelope(serializeEnvelope({"calendar", kSalt, kIv, kCiphertext}), "calendar");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r.value(), (VaultEnvelope{"calendar", kSalt, kIv, kCiphertext}));

  // Besides the order, this covers iterations written as 600000.0, which the parser reads as a
  // double and which must still match.
  const std::string shuffled = R"({"ciphertext":")" + kCiphertext + R"(","iv":")" + kIv +
                               R"(","salt":")" + kSalt +
                               R"(","iterations":600000.0,"kdf":"PBKDF2-SHA256","app":"calendar","version":1})";
  EXPECT_EQ(refusalOf(shuffled), "ok");
}

TEST(ParseEnvelope, SerialisesCompactlyInOrder) {
  // "S", "I" and "C" would be refused by parseEnvelope; serializing checks nothing. The exact text
  // matters because the page splits only text in this form.
  EXPECT_EQ(serializeEnvelope({"calendar", "S", "I", "C"}),
            R"({"version":1,"app":"calendar","kdf":"PBKDF2-SHA256","iterations":600000,)"
            R"("salt":"S","iv":"I","ciphertext":"C"})");
}

struct RefusalCase {
  std::string name;
  std::string text;
  std::string message;
};

// Each case also breaks a later rule, so only the order decides the message.
std::vector<RefusalCase> refusalCases() {
  // Wrong in version and in member names: the version must win. The next object is wrong in names
  // and in Base64, and there the names must win.
  auto extraAndOldVersion = valid();
  extraAndOldVersion["version"] = 2;
  extraAndOldVersion["note"] = "x";
  auto extraAndBadBase64 = valid();
  extraAndBadBase64["note"] = "x";
  extraAndBadBase64["salt"] = "!!";
  // The first two texts are 8388609 units long and break no other rule: trailing spaces are valid
  // JSON, and the long run of 'A' still decodes. The size rule alone can refuse them. The third is
  // not JSON, which shows that the size is tested before parsing.
  return {
      {"8 MiB + 1 of otherwise valid text", boost::json::serialize(valid()) + std::string(8388609 - boost::json::serialize(valid()).size(), ' '),
       "Backup exceeds 8 MB"},
      {"8 MiB + 1 in the ciphertext", with("ciphertext", boost::json::string(8388609 - boost::json::serialize(valid()).size() + kCiphertext.size(), 'A')),
       "Backup exceeds 8 MB"},
      {"8 MiB + 1 that is not even JSON", std::string(8388609, '{'), "Backup exceeds 8 MB"},
      {"not JSON", "{\"version\":1,", "incomplete JSON"},
      {"trailing text", boost::json::serialize(valid()) + "x", "extra data"},
      {"too deep", std::string(100, '[') + std::string(100, ']'), "too deep"},
      {"an array", "[]", "Unsupported backup for this app"},
      {"a string", "\"calendar\"", "Unsupported backup for this app"},
      {"version 2 with an eighth member", boost::json::serialize(extraAndOldVersion), "Unsupported backup for this app"},
      {"version as text", with("version", "1"), "Unsupported backup for this app"},
      {"no version", without("version"), "Unsupported backup for this app"},
      {"another app", with("app", "notes"), "Unsupported backup for this app"},
      {"another kdf", with("kdf", "PBKDF2-SHA512"), "Unsupported backup for this app"},
      {"iterations 600001", with("iterations", 600001), "Unsupported backup for this app"},
      {"iterations as text", with("iterations", "600000"), "Unsupported backup for this app"},
      {"an eighth member with bad Base64", boost::json::serialize(extraAndBadBase64), "Unexpected backup fields"},
      {"no ciphertext", without("ciphertext"), "Unexpected backup fields"},
      {"salt not text", with("salt", 16), "Invalid encrypted vault"},
      {"bad Base64 letter", with("iv", "AAAAAAAAAAAAAAA*"), "Invalid encrypted vault"},
      {"three padding signs", with("ciphertext", boost::json::string(kCiphertext + "===")), "Invalid encrypted vault"},
      {"padding in the middle", with("salt", "AAAA=AAAAAAAAAAAAAAAAA=="), "Invalid encrypted vault"},
      {"whitespace in Base64", with("salt", "AAAAAAAAAAAA AAAAAAAAAA="), "Invalid encrypted vault"},
      {"a length no Base64 has", with("ciphertext", "AAAAAAAAAAAAAAAAAAAAAAAAA"), "Invalid encrypted vault"},
      {"ciphertext not text", with("ciphertext", 16), "Invalid encrypted vault"},
      {"short IV", with("iv", boost::json::string(encodeBase64("eleven byte"))), "Invalid encrypted vault"},
      {"long IV", with("iv", boost::json::string(encodeBase64("thirteen byte"))), "Invalid encrypted vault"},
      {"short salt", with("salt", boost::json::string(encodeBase64("fifteen bytes!!"))), "Invalid encrypted vault"},
      {"ciphertext shorter than its tag", with("ciphertext", boost::json::string(encodeBase64("fifteen bytes!!"))), "Invalid encrypted vault"},
      {"empty ciphertext", with("ciphertext", ""), "Invalid encrypted vault"},
  };
}

TEST(ParseEnvelope, RefusalsInOrder) {
  for (const auto& c : refusalCases()) EXPECT_EQ(refusalOf(c.text), c.message) << c.name;
}

// The page splits an envelope into its members itself (when the text has the stored form); the
// members must be refused exactly as the text they came from, whatever their values.
TEST(ParseEnvelope, MembersAreRefusedAsTheirText) {
  std::vector<RefusalCase> cases = refusalCases();
  cases.push_back({"valid", boost::json::serialize(valid()), "ok"});
  // The valid text is 178 units with a ciphertext of 32, so this one has 8388608 - 178 + 32 =
  // 8388462 letters. That is two past a multiple of four, which decodes without padding.
  cases.push_back({"valid, 8 MiB exactly", with("ciphertext", boost::json::string(8388608 - boost::json::serialize(valid()).size() + kCiphertext.size(), 'A')), "ok"});
  std::size_t split = 0;
  for (const auto& c : cases) {
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(c.text, ec);
    // Text that does not parse to an object with a ciphertext has no split form to compare, so it
    // is left to the test above.
    if (ec || !parsed.is_object() || !parsed.as_object().contains("ciphertext")) continue;
    // The length is taken from the text, since parsing loses whitespace: the case padded with
    // spaces is refused only through this count.
    EnvelopeMembers members{utf16Length(c.text), parsed.as_object(), std::nullopt};
    // A copy, taken before the erase below destroys the member.
    const boost::json::value ciphertext = members.members.at("ciphertext");
    members.members.erase("ciphertext");  // erase moves the last member into the hole: order is not asked
    // A ciphertext that is not text stands as one that does not decode.
    if (const auto bytes = ciphertext.is_string() ? decodeBase64(ciphertext.get_string()) : std::nullopt)
      members.ciphertextBytes = bytes->size();
    auto refusal = envelopeMembersRefusal(members, "calendar");
    EXPECT_EQ(refusal ? std::string(*refusal) : "ok", c.message) << c.name;
    ++split;
  }
  // Guards against a loop that skips nearly everything and still passes.
  EXPECT_GT(split, 20u);
}

TEST(ParseEnvelope, CountsLengthInUtf16CodeUnits) {
  EXPECT_EQ(utf16Length("a😀é"), 4u);  // one, a surrogate pair, one
  // Exactly 8388608 code units in more bytes ("é" is two bytes and one unit): the size rule
  // lets it through, and the extra member is what refuses it.
  const std::string base = boost::json::serialize(valid());
  std::string value;
  // The 7 is what wrapping adds: six units for the opening {"x":" and two for the closing quote
  // and comma, less the brace that substr(1) drops from the base.
  for (std::size_t i = 0; i < 8388608 - base.size() - 7; ++i) value += "é";
  std::string padded = "{\"x\":\"" + value + "\"," + base.substr(1);
  ASSERT_EQ(utf16Length(padded), 8388608u);
  EXPECT_EQ(refusalOf(padded), "Unexpected backup fields");
  // Byte 6 is the start of the value, just after its opening quote, so the text stays valid JSON
  // and grows by one unit to 8388609.
  padded.insert(6, "é");
  EXPECT_EQ(refusalOf(padded), "Backup exceeds 8 MB");
}

// The same kind of text is accepted or refused by the `kind` argument alone; parseEnvelope has no
// list of known apps.
TEST(ParseEnvelope, ChecksTheKindItIsGiven) {
  EXPECT_EQ(parseEnvelope(with("app", "notes"), "notes").ok(), true);
  EXPECT_EQ(parseEnvelope(boost::json::serialize(valid()), "notes").message(),
            "Unsupported backup for this app");
}

TEST(AssociatedData, BindsKindAndSaltAsStored) {
  // This salt is only four bytes long, which associatedData does not check, and its padding is
  // kept in the result.
  EXPECT_EQ(associatedData("calendar", "c2FsdA=="), "plume:v1:calendar:PBKDF2-SHA256:600000:c2FsdA==");
}

TEST(Base64, RoundTripsEveryLengthAndDecodesAsTheBrowserDoes) {
  std::string bytes;
  // Lengths 0 to 39 meet each remainder of three several times. The added values wrap around a
  // byte, so many have the high bit set and would show a sign error.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(decodeBase64(encodeBase64(bytes)), bytes) << i;
    EXPECT_EQ(decodedBase64Size(encodeBase64(bytes)), bytes.size()) << i;
    bytes += static_cast<char>(i * 37 + 200);
  }
  // The bits fall into 62, 63 and 60, which reaches both symbols at the end of the alphabet as
  // well as the padding.
  EXPECT_EQ(encodeBase64("\xfb\xff"), "+/8=");
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  };
  // In "AR==" the R is 17, binary 010001: its first two bits finish the byte 01 and the other four
  // are dropped, so it decodes like "AQ==".
  const Case cases[] = {
      {"AQID", std::string("\x01\x02\x03")},
      {"AQI", std::string("\x01\x02")},     // padding left off
      {"AQI=", std::string("\x01\x02")},
      {"AQ==", std::string("\x01")},
      {"AR==", std::string("\x01")},       // unused bits are ignored
      {"AQ=", std::nullopt},                // padding only on a multiple of four
      {"A", std::nullopt},
      {"AQIDB", std::nullopt},
      {"AQ-_", std::nullopt},               // not the URL alphabet
      {"", std::string()},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
}

}  // namespace
}  // namespace vemo
