/*
 * Decides whether envelope text is acceptable, turns accepted text into a VaultEnvelope and writes
 * one back as JSON. parseEnvelope takes whole text and envelopeMembersRefusal takes members
 * already split; both test the size first and then share memberRefusal, which keeps their messages
 * the same. The rules run in a fixed order and the first that fails gives the message. Ciphertext
 * is only measured here, not decoded. The member names envelopeToJson writes must stay in step
 * with the list memberRefusal expects.
 */
#include "core/vault/envelope.hpp"

#include "core/vault/envelope_base64.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vemo {
namespace {

// An envelope is flat; anything nested this deep is not one.
constexpr std::size_t kMaxEnvelopeDepth = 32;

bool isNumber(const boost::json::value* v, double expected) {
  if (v == nullptr) return false;
  if (v->is_int64()) return static_cast<double>(v->get_int64()) == expected;
  if (v->is_uint64()) return static_cast<double>(v->get_uint64()) == expected;
  if (v->is_double()) return v->get_double() == expected;
  return false;
}

bool isText(const boost::json::value* v, std::string_view expected) {
  return v != nullptr && v->is_string() && v->get_string() == expected;
}

// Steps 3 to 6 over the members. The ciphertext is either among them or, with `apart`, known
// only by what its text decodes to (`apartBytes`: nullopt when it is no Base64 text).
std::optional<std::string_view> memberRefusal(const boost::json::object& object, std::string_view kind, bool apart,
                                              std::optional<std::uint64_t> apartBytes) {
  // These four come before the name check, so an envelope of another version that also has an
  // extra member is called unsupported, not one with unexpected fields. Leaving out one of the
  // four ends here too.
  if (!isNumber(object.if_contains("version"), kEnvelopeVersion) || !isText(object.if_contains("app"), kind) ||
      !isText(object.if_contains("kdf"), kEnvelopeKdf) ||
      !isNumber(object.if_contains("iterations"), kEnvelopeIterations))
    return kEnvelopeUnsupported;

  // Sorting makes the members' order irrelevant. With `apart` the ciphertext's name is added by
  // hand; if the members still held one, the name would appear twice and the comparison would
  // fail.
  std::vector<std::string_view> names;
  names.reserve(object.size() + 1);
  for (const auto& member : object) names.push_back(member.key());
  if (apart) names.push_back("ciphertext");
  std::sort(names.begin(), names.end());
  // Must stay sorted, because it is compared position by position with the sorted names:
  // "iterations" precedes "iv" since 't' is below 'v'.
  constexpr std::array<std::string_view, 7> kExpected{"app", "ciphertext", "iterations", "iv",
                                                       "kdf", "salt", "version"};
  if (!std::equal(names.begin(), names.end(), kExpected.begin(), kExpected.end())) return kEnvelopeUnexpectedFields;

  // Text made of Base64 letters that decodes, and its size; every failure here has one message.
  const auto decodedSize = [&](std::string_view name) -> std::optional<std::uint64_t> {
    if (apart && name == "ciphertext") return apartBytes;
    // `at` finds the member because the name check has already passed.
    const boost::json::value& v = object.at(name);
    if (!v.is_string() || !isBase64Text(v.get_string())) return std::nullopt;
    return decodedBase64Size(v.get_string());
  };
  const auto saltSize = decodedSize("salt");
  const auto ivSize = decodedSize("iv");
  const auto ciphertextSize = decodedSize("ciphertext");
  // An empty optional differs from any number, so a salt or IV that does not decode is refused by
  // the same comparison as one of the wrong size. The ciphertext needs its own test before it is
  // dereferenced; exactly 16 bytes, a tag and nothing more, is accepted.
  if (saltSize != kEnvelopeSaltBytes || ivSize != kEnvelopeIvBytes || !ciphertextSize ||
      *ciphertextSize < kEnvelopeTagBytes)
    return kEnvelopeInvalid;
  return std::nullopt;
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (char c : utf8) {
    // Where char is signed, a byte such as 0xF0 would be negative without this cast and fail the
    // comparison for four-byte sequences.
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ++units;  // every byte that starts a character
    if (b >= 0xF0) ++units;           // characters beyond the BMP are surrogate pairs
  }
  return units;
}

OrMessage<VaultEnvelope> parseEnvelope(std::string_view text, std::string_view kind) {
  using Result = OrMessage<VaultEnvelope>;
  // A cheap bound first: UTF-8 never takes fewer bytes than UTF-16 code units.
  if (text.size() > kMaxEnvelopeCharacters && utf16Length(text) > kMaxEnvelopeCharacters)
    return Result::refuse(kEnvelopeTooLarge);

  boost::json::parse_options options;
  options.max_depth = kMaxEnvelopeDepth;
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec, {}, options);
  if (ec) return Result::refuse(ec.message());

  const boost::json::object* object = parsed.if_object();
  if (object == nullptr) return Result::refuse(kEnvelopeUnsupported);
  if (auto refusal = memberRefusal(*object, kind, false, std::nullopt)) return Result::refuse(*refusal);

  // Reads members as strings without asking again, which holds only after memberRefusal has
  // accepted them.
  const auto text_of = [&](std::string_view name) {
    return std::string_view(object->at(name).get_string());
  };
  // Copies the texts, since the views point into `parsed`, which ends with this call.
  return VaultEnvelope{std::string(text_of("app")), std::string(text_of("salt")),
                       std::string(text_of("iv")), std::string(text_of("ciphertext"))};
}

std::optional<std::string_view> envelopeMembersRefusal(const EnvelopeMembers& envelope, std::string_view kind) {
  // The count is the caller's, as the text itself is not here to be measured.
  if (envelope.characters > kMaxEnvelopeCharacters) return kEnvelopeTooLarge;
  return memberRefusal(envelope.members, kind, true, envelope.ciphertextBytes);
}

boost::json::object envelopeToJson(const VaultEnvelope& envelope) {
  boost::json::object o;
  o.reserve(7);
  o.emplace("version", kEnvelopeVersion);
  o.emplace("app", envelope.app);
  o.emplace("kdf", kEnvelopeKdf);
  o.emplace("iterations", kEnvelopeIterations);
  o.emplace("salt", envelope.salt);
  o.emplace("iv", envelope.iv);
  o.emplace("ciphertext", envelope.ciphertext);
  return o;
}

std::string serializeEnvelope(const VaultEnvelope& envelope) {
  return boost::json::serialize(envelopeToJson(envelope));
}

// The salt goes in as its Base64 text, not as decoded bytes. The "v1" is a literal and does not
// follow kEnvelopeVersion.
std::string associatedData(std::string_view app, std::string_view salt) {
  std::string out = "plume:v1:";
  out += app;
  out += ':';
  out += kEnvelopeKdf;
  out += ':';
  out += std::to_string(kEnvelopeIterations);
  out += ':';
  out += salt;
  return out;
}

}  // namespace vemo
