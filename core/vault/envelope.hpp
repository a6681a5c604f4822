#pragma once
// The vault envelope: the encrypted container a vault is stored and backed up in.
//
//   {"version":1,"app":"calendar","kdf":"PBKDF2-SHA256","iterations":600000,
//    "salt":"<16 bytes>","iv":"<12 bytes>","ciphertext":"<AES-GCM output and its tag>"}
//
// The salt, IV and ciphertext are Base64. The cipher's associated data binds the ciphertext to
// the envelope's own parameters, so changing `app` or `salt` makes opening fail:
//
//   associatedData("calendar", "c2FsdHNhbHRzYWx0c2FsdA==")
//     → "plume:v1:calendar:PBKDF2-SHA256:600000:c2FsdHNhbHRzYWx0c2FsdA=="
//
// `parseEnvelope` is the one gate for stored envelopes and backup files alike, in the page
// (through the call table, whole or split into members) and in the `vemo` tool. It decrypts
// nothing; it refuses, in order:
//
//   auto e = parseEnvelope(text, "calendar");
//   if (!e.ok()) show(e.message());   // "Backup exceeds 8 MB", the JSON parser's message,
//                                     // "Unsupported backup for this app",
//                                     // "Unexpected backup fields", "Invalid encrypted vault"
#include "core/time/or_message.hpp"

#include <boost/json/object.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr int kEnvelopeVersion = 1;
inline constexpr std::string_view kEnvelopeKdf = "PBKDF2-SHA256";
inline constexpr int kEnvelopeIterations = 600000;
inline constexpr std::size_t kEnvelopeSaltBytes = 16;
inline constexpr std::size_t kEnvelopeIvBytes = 12;
inline constexpr std::size_t kEnvelopeTagBytes = 16;
// Envelope text, counted in UTF-16 code units as the page counts a string's length.
inline constexpr std::size_t kMaxEnvelopeCharacters = 8388608;
// The sealed document's UTF-8 JSON.
inline constexpr std::size_t kMaxSealedDocumentBytes = 5242880;

inline constexpr std::string_view kEnvelopeTooLarge = "Backup exceeds 8 MB";
inline constexpr std::string_view kEnvelopeUnsupported = "Unsupported backup for this app";
inline constexpr std::string_view kEnvelopeUnexpectedFields = "Unexpected backup fields";
inline constexpr std::string_view kEnvelopeInvalid = "Invalid encrypted vault";
inline constexpr std::string_view kVaultFull = "Vault is full. Export a backup before removing items.";
inline constexpr std::string_view kPassphraseLength = "Use a passphrase of 14–1024 characters";
// A new passphrase's length, counted in UTF-16 code units as the page counts a string's length.
inline constexpr std::size_t kMinPassphraseLength = 14;
inline constexpr std::size_t kMaxPassphraseLength = 1024;
inline constexpr bool passphraseLengthFits(std::size_t utf16Units) {
  return utf16Units >= kMinPassphraseLength && utf16Units <= kMaxPassphraseLength;
}
inline constexpr std::string_view kCouldNotUnlock =
    "Could not unlock. Check your passphrase or restore a valid backup.";

// A parsed envelope. `version`, `kdf` and `iterations` can only hold the constants above.
struct VaultEnvelope {
  std::string app;
  std::string salt;        // Base64, as stored
  std::string iv;          // Base64, as stored
  std::string ciphertext;  // Base64, as stored

  bool operator==(const VaultEnvelope&) const = default;
};

OrMessage<VaultEnvelope> parseEnvelope(std::string_view text, std::string_view kind);

// An envelope the page split into its members itself, which it does only for text in the exact
// form `serializeEnvelope` writes (so the JSON parser would read the same members): every member
// but the ciphertext, and what the ciphertext's text decodes to. Handing over 8 MiB of Base64
// to be parsed again cost the page more than the rest of opening a vault.
struct EnvelopeMembers {
  std::uint64_t characters = 0;  // the whole text, in UTF-16 code units
  boost::json::object members;
  std::optional<std::uint64_t> ciphertextBytes;  // nullopt when the text is no Base64
};

// The refusal `parseEnvelope` gives the text those members came from, or nullopt when it
// accepts it.
std::optional<std::string_view> envelopeMembersRefusal(const EnvelopeMembers& envelope, std::string_view kind);

// The seven members in their order.
boost::json::object envelopeToJson(const VaultEnvelope& envelope);
// The compact JSON text, as stored and as a backup file holds it.
std::string serializeEnvelope(const VaultEnvelope& envelope);

std::string associatedData(std::string_view app, std::string_view salt);

// UTF-16 code units of UTF-8 text (a four-byte sequence is two). Malformed input is counted
// loosely; the page only ever passes well-formed text.
std::size_t utf16Length(std::string_view utf8);

}  // namespace vemo
