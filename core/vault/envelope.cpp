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

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (char c : utf8) {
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
  if (object == nullptr || !isNumber(object->if_contains("version"), kEnvelopeVersion) ||
      !isText(object->if_contains("app"), kind) || !isText(object->if_contains("kdf"), kEnvelopeKdf) ||
      !isNumber(object->if_contains("iterations"), kEnvelopeIterations))
    return Result::refuse(kEnvelopeUnsupported);

  std::vector<std::string_view> names;
  names.reserve(object->size());
  for (const auto& member : *object) names.push_back(member.key());
  std::sort(names.begin(), names.end());
  constexpr std::array<std::string_view, 7> kExpected{"app", "ciphertext", "iterations", "iv",
                                                       "kdf", "salt", "version"};
  if (!std::equal(names.begin(), names.end(), kExpected.begin(), kExpected.end()))
    return Result::refuse(kEnvelopeUnexpectedFields);

  const std::array<std::string_view, 3> encoded{"salt", "iv", "ciphertext"};
  for (std::string_view name : encoded) {
    const boost::json::value& v = object->at(name);
    if (!v.is_string() || !isBase64Text(v.get_string())) return Result::refuse(kEnvelopeInvalid);
  }
  const auto text_of = [&](std::string_view name) {
    return std::string_view(object->at(name).get_string());
  };
  const auto saltSize = decodedBase64Size(text_of("salt"));
  const auto ivSize = decodedBase64Size(text_of("iv"));
  const auto ciphertextSize = decodedBase64Size(text_of("ciphertext"));
  if (saltSize != kEnvelopeSaltBytes || ivSize != kEnvelopeIvBytes || !ciphertextSize ||
      *ciphertextSize < kEnvelopeTagBytes)
    return Result::refuse(kEnvelopeInvalid);

  return VaultEnvelope{std::string(text_of("app")), std::string(text_of("salt")),
                       std::string(text_of("iv")), std::string(text_of("ciphertext"))};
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
