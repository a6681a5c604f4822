#pragma once
// The envelope's cryptography for the `vemo` tool, with OpenSSL: the same key derivation and
// cipher the page does with WebCrypto, so a backup sealed by either opens in the other.
//
//   auto key = deriveVaultKey(passphrase, saltBytes);          // PBKDF2-SHA256, 600000 rounds
//   auto env = sealDocument(documentJson, key, saltBase64, "calendar");
//   auto doc = openSealed(env, key);                            // nullopt: wrong key or damage
//
// Keys are wiped from memory when they go out of scope.
#include "core/vault/envelope.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::cli {

class VaultKey {
 public:
  static constexpr std::size_t kBytes = 32;
  VaultKey() = default;
  VaultKey(const VaultKey&) = delete;
  VaultKey& operator=(const VaultKey&) = delete;
  ~VaultKey();
  unsigned char* data() { return bytes_.data(); }
  const unsigned char* data() const { return bytes_.data(); }

 private:
  std::array<unsigned char, kBytes> bytes_{};
};

// The AES-256 key of a passphrase (its UTF-8 bytes) and the decoded 16-byte salt; false when
// the derivation itself fails.
bool deriveVaultKey(std::string_view passphrase, std::string_view saltBytes, VaultKey& key);

// Random bytes from the system's cryptographic generator; nullopt when it cannot give them.
std::optional<std::string> randomBytes(std::size_t count);

// Encrypts the document (UTF-8 JSON) under a fresh IV with the envelope's associated data.
std::optional<VaultEnvelope> sealDocument(std::string_view document, const VaultKey& key,
                                          std::string_view saltBase64, std::string_view kind);

// The plain document bytes; nullopt when authentication fails (wrong key, any changed member
// or byte) or the envelope does not decode.
std::optional<std::string> openSealed(const VaultEnvelope& envelope, const VaultKey& key);

}  // namespace vemo::cli
