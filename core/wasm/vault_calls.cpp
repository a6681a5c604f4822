// Envelope calls for the page: the envelope parser and the document check that the page runs
// around its WebCrypto sealing and unsealing, so the page and the `vemo` tool refuse exactly
// the same files with the same words.
//
// Texts travel as bytes beside the JSON (a stored envelope is up to 8 MiB, a document 5 MiB);
// the fixtures pass them as `text` or `document` instead.
#include "core/vault/envelope.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/time/ljubljana_clock.hpp"
#include "core/vault/envelope_document.hpp"
#include "core/vault/version1.hpp"
#include "core/wasm/call_table.hpp"
#include "core/wasm/open_session.hpp"

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>

namespace vemo {
namespace {

// A length: a whole number from 0 to 2^53.
std::uint64_t countArg(const boost::json::object& args, std::string_view name) {
  const double n = calls::numberArg(args, name);
  if (!(n >= 0 && n <= 9007199254740992.0) || n != std::floor(n))
    throw calls::BadArguments("argument " + std::string(name) + " must be a length");
  return static_cast<std::uint64_t>(n);
}

std::string_view textOrBytes(const boost::json::object& args, std::string_view name) {
  return args.contains(name) ? calls::stringArg(args, name) : calls::inputBytes();
}

// {kind, text?, ciphertextAsBytes?} (+ the text as bytes) → {envelope: {…seven members}} or
// {error}. With `ciphertextAsBytes` the ciphertext (up to 8 MiB of Base64) is handed back as
// bytes beside the answer and left out of it: escaping it into the answer and parsing it
// back out cost the page more than the whole check.
boost::json::value parseEnvelopeCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  auto envelope = parseEnvelope(textOrBytes(args, "text"), calls::stringArg(args, "kind"));
  if (!envelope.ok()) return boost::json::object{{"error", envelope.message()}};
  boost::json::object out = envelopeToJson(envelope.value());
  if (args.contains("ciphertextAsBytes") && calls::boolArg(args, "ciphertextAsBytes")) {
    out.erase("ciphertext");  // the last member, so no other moves
    calls::setOutputBytes(std::move(envelope.value().ciphertext));
  }
  return boost::json::object{{"envelope", std::move(out)}};
}

// {kind, characters, members: {…every member but the ciphertext}, ciphertextBytes: n | null}
// → {valid: true} or {error}: the page's split of an envelope in the exact stored form, checked
// by the same rules as its text, without the ciphertext's Base64 ever crossing over.
boost::json::value checkEnvelopeMembersCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  EnvelopeMembers envelope{countArg(args, "characters"), calls::objectArg(args, "members"), std::nullopt};
  const auto* bytes = args.if_contains("ciphertextBytes");
  if (bytes == nullptr) throw calls::BadArguments("missing argument ciphertextBytes");
  if (!bytes->is_null()) envelope.ciphertextBytes = countArg(args, "ciphertextBytes");
  if (auto refusal = envelopeMembersRefusal(envelope, calls::stringArg(args, "kind")))
    return boost::json::object{{"error", *refusal}};
  return boost::json::object{{"valid", true}};
}

// {kind, document?, keep?} (+ the document as bytes) → {version: 1 | 2} or {error}. With `keep`,
// a version-2 document that passes is kept as read, for a `session.open` of the same bytes.
boost::json::value checkDocumentCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const std::string_view kind = calls::stringArg(args, "kind");
  if (!args.contains("keep") || !calls::boolArg(args, "keep")) {
    auto checked = checkVaultDocument(textOrBytes(args, "document"), kind);
    if (!checked.ok()) return boost::json::object{{"error", checked.message()}};
    return boost::json::object{{"version", checked.value()}};
  }
  auto bytes = std::make_shared<const std::string>(args.contains("document") ? std::string(calls::stringArg(args, "document"))
                                                                              : calls::takeInputBytes());
  auto checked = readCheckedDocument(bytes, kind);
  if (!checked.ok()) return boost::json::object{{"error", checked.message()}};
  if (checked.value().read) keepCheckedDocument(std::move(bytes), std::move(*checked.value().read));
  return boost::json::object{{"version", checked.value().version}};
}

// {kind, document?} (+ the decrypted document as bytes) → {size} and the version-2 document as
// bytes, or {error}. A version-1 vault's local times are read in the product's zone.
boost::json::value toVersion2Call(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  boost::system::error_code ec;
  boost::json::value document = boost::json::parse(textOrBytes(args, "document"), ec, {}, options);
  if (ec) return boost::json::object{{"error", ec.message()}};
  auto converted = toVersion2(document, calls::stringArg(args, "kind"), ljubljanaOffsetMinutes);
  if (!converted.ok()) return boost::json::object{{"error", converted.message()}};
  std::string out = boost::json::serialize(converted.value());
  std::size_t size = out.size();
  calls::setOutputBytes(std::move(out));
  return boost::json::object{{"size", size}};
}

// {} → the parameters the page seals and opens envelopes with (WebCrypto does the work there)
// and the words it refuses with. Lengths of text are UTF-16 code units, as the page counts a
// string's length.
boost::json::value sealingCall(const boost::json::value&) {
  return boost::json::object{
      {"kdf", kEnvelopeKdf},
      {"iterations", kEnvelopeIterations},
      {"saltBytes", kEnvelopeSaltBytes},
      {"ivBytes", kEnvelopeIvBytes},
      {"tagBytes", kEnvelopeTagBytes},
      {"maxDocumentBytes", kMaxSealedDocumentBytes},
      {"passphrase", {{"min", kMinPassphraseLength}, {"max", kMaxPassphraseLength}}},
      {"messages",
       {{"passphraseLength", kPassphraseLength},
        {"vaultFull", kVaultFull},
        {"couldNotUnlock", kCouldNotUnlock},
        {"invalidEnvelope", kEnvelopeInvalid}}}};
}

// {app, salt} → {text}: the cipher's associated data for an envelope's `app` and `salt`.
boost::json::value associatedDataCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  return boost::json::object{
      {"text", associatedData(calls::stringArg(args, "app"), calls::stringArg(args, "salt"))}};
}

}  // namespace

VEMO_CALL("vault.sealing", sealingCall);
VEMO_CALL("vault.associatedData", associatedDataCall);
VEMO_CALL("vault.parseEnvelope", parseEnvelopeCall);
VEMO_CALL("vault.checkEnvelopeMembers", checkEnvelopeMembersCall);
VEMO_CALL("vault.toVersion2", toVersion2Call);
VEMO_CALL("vault.checkDocument", checkDocumentCall);

}  // namespace vemo
