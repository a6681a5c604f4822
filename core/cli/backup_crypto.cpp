#include "core/cli/backup_crypto.hpp"

#include "core/vault/envelope_base64.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace vemo::cli {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

bool fitsInt(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

}  // namespace

VaultKey::~VaultKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

bool deriveVaultKey(std::string_view passphrase, std::string_view saltBytes, VaultKey& key) {
  if (!fitsInt(passphrase.size()) || !fitsInt(saltBytes.size())) return false;
  return PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), bytesOf(saltBytes),
                           static_cast<int>(saltBytes.size()), kEnvelopeIterations, EVP_sha256(),
                           static_cast<int>(VaultKey::kBytes), key.data()) == 1;
}

std::optional<std::string> randomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (!fitsInt(count) || RAND_bytes(bytesOf(out), static_cast<int>(count)) != 1) return std::nullopt;
  return out;
}

std::optional<VaultEnvelope> sealDocument(std::string_view document, const VaultKey& key,
                                          std::string_view saltBase64, std::string_view kind) {
  auto iv = randomBytes(kEnvelopeIvBytes);
  const std::string aad = associatedData(kind, saltBase64);
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!iv || !ctx || !fitsInt(document.size())) return std::nullopt;
  std::string out(document.size() + kEnvelopeTagBytes, '\0');
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kEnvelopeIvBytes), nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), bytesOf(*iv)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &written, bytesOf(aad), static_cast<int>(aad.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytesOf(out), &written, bytesOf(document), static_cast<int>(document.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytesOf(out) + written, &finalWritten) != 1 ||
      static_cast<std::size_t>(written + finalWritten) != document.size() ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kEnvelopeTagBytes),
                          bytesOf(out) + document.size()) != 1)
    return std::nullopt;
  return VaultEnvelope{std::string(kind), std::string(saltBase64), encodeBase64(*iv), encodeBase64(out)};
}

std::optional<std::string> openSealed(const VaultEnvelope& envelope, const VaultKey& key) {
  auto iv = decodeBase64(envelope.iv);
  auto sealed = decodeBase64(envelope.ciphertext);
  if (!iv || iv->size() != kEnvelopeIvBytes || !sealed || sealed->size() < kEnvelopeTagBytes ||
      !fitsInt(sealed->size()))
    return std::nullopt;
  const std::string aad = associatedData(envelope.app, envelope.salt);
  const std::size_t plainSize = sealed->size() - kEnvelopeTagBytes;
  std::string plain(plainSize, '\0');
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int written = 0;
  int finalWritten = 0;
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kEnvelopeIvBytes), nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), bytesOf(*iv)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &written, bytesOf(aad), static_cast<int>(aad.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &written, bytesOf(*sealed), static_cast<int>(plainSize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kEnvelopeTagBytes),
                          bytesOf(*sealed) + plainSize) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + written, &finalWritten) != 1) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace vemo::cli
