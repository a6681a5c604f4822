// `vemo backup …`: backup files (vault envelopes) on the command line, with OpenSSL doing the
// same cryptography the page does with WebCrypto.
//
//   vemo backup info vemo-calendar-2026-03-14.plume
//   vemo backup open vemo-calendar-2026-03-14.plume --passphrase-file pass.txt > vault.json
//   vemo backup seal --passphrase-file pass.txt < vault.json > vemo-calendar-2026-03-14.plume
//
// The passphrase is read from a file (one trailing line break is dropped, as a password field
// cannot hold one), never from the command line where other users and shell history see it,
// and never printed. Refusals print {"error": message} and exit 1.
#include "core/cli/backup_crypto.hpp"
#include "core/cli/command.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/vault/envelope.hpp"
#include "core/vault/envelope_base64.hpp"
#include "core/vault/envelope_document.hpp"

#include <boost/json.hpp>
#include <openssl/crypto.h>

#include <array>
#include <fstream>
#include <iostream>
#include <iterator>

namespace vemo::cli {
namespace {

constexpr std::string_view kKind = "calendar";

// Three bytes of UTF-8 per UTF-16 code unit at most: a longer file cannot be a valid envelope,
// so it is refused without being read whole.
constexpr std::size_t kMaxBackupFileBytes = 3 * kMaxEnvelopeCharacters;

// Holds secret text and wipes it when done.
class Secret {
 public:
  explicit Secret(std::string text) : text_(std::move(text)) {}
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { OPENSSL_cleanse(text_.data(), text_.size()); }
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

// At most `limit` + 1 bytes of a stream, so an oversized input is seen without reading it all.
std::string readAtMost(std::istream& in, std::size_t limit) {
  std::string out;
  std::array<char, 65536> buffer;
  while (out.size() <= limit && in.read(buffer.data(), buffer.size()).gcount() > 0)
    out.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
  if (out.size() > limit + 1) out.resize(limit + 1);
  return out;
}

std::optional<std::string> readFile(std::string_view path, std::size_t limit, std::ostream& err) {
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) {
    err << "vemo: cannot read " << path << '\n';
    return std::nullopt;
  }
  return readAtMost(in, limit);
}

std::optional<Secret> readPassphrase(const Options& options, std::ostream& err) {
  auto path = options.get("passphrase-file");
  if (!path) {
    err << "vemo: missing --passphrase-file\n";
    return std::nullopt;
  }
  auto text = readFile(*path, 64 * 1024, err);
  if (!text) return std::nullopt;
  Secret raw(std::move(*text));
  std::string_view passphrase = raw.text();
  if (passphrase.ends_with('\n')) passphrase.remove_suffix(1);
  if (passphrase.ends_with('\r')) passphrase.remove_suffix(1);
  return std::optional<Secret>(std::in_place, std::string(passphrase));
}

int refuse(std::string_view message, std::ostream& out) {
  out << boost::json::serialize(boost::json::object{{"error", message}}) << '\n';
  return kRefused;
}

// Reads FILE and parses its envelope; prints the refusal when it has none.
std::optional<VaultEnvelope> readEnvelope(std::string_view path, std::ostream& out, std::ostream& err,
                                          int& status) {
  auto text = readFile(path, kMaxBackupFileBytes, err);
  if (!text) {
    status = kUsage;
    return std::nullopt;
  }
  auto envelope = parseEnvelope(*text, kKind);
  if (!envelope.ok()) {
    status = refuse(envelope.message(), out);
    return std::nullopt;
  }
  return std::move(envelope.value());
}

std::optional<Options> readOptions(std::span<const std::string_view> rest,
                                   std::span<const std::string_view> known, std::size_t files,
                                   std::ostream& err) {
  auto options = Options::parse(rest, known, err);
  if (!options) return std::nullopt;
  if (options->positional().size() != files) {
    err << (files == 1 ? "vemo: give exactly one FILE argument\n" : "vemo: give no FILE argument\n");
    return std::nullopt;
  }
  return options;
}

int backupInfo(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  auto options = readOptions(rest, {}, 1, err);
  if (!options) return kUsage;
  int status = kDone;
  auto envelope = readEnvelope(options->positional()[0], out, err, status);
  if (!envelope) return status;
  out << boost::json::serialize(boost::json::object{
             {"app", envelope->app},
             {"kdf", kEnvelopeKdf},
             {"iterations", kEnvelopeIterations},
             {"saltBytes", decodedBase64Size(envelope->salt).value_or(0)}})
      << '\n';
  return kDone;
}

int backupOpen(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  constexpr std::array<std::string_view, 1> known{"passphrase-file"};
  auto options = readOptions(rest, known, 1, err);
  if (!options) return kUsage;
  auto passphrase = readPassphrase(*options, err);
  if (!passphrase) return kUsage;
  int status = kDone;
  auto envelope = readEnvelope(options->positional()[0], out, err, status);
  if (!envelope) return status;

  VaultKey key;
  auto salt = decodeBase64(envelope->salt);
  if (!salt || !deriveVaultKey(passphrase->text(), *salt, key)) return refuse(kCouldNotUnlock, out);
  auto document = openSealed(*envelope, key);
  if (!document) return refuse(kCouldNotUnlock, out);
  Secret plain(std::move(*document));
  auto checked = checkVaultDocument(plain.text(), kKind);
  if (!checked.ok()) return refuse(checked.message(), out);
  out << plain.text() << '\n';
  return kDone;
}

int backupSeal(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  constexpr std::array<std::string_view, 1> known{"passphrase-file"};
  auto options = readOptions(rest, known, 0, err);
  if (!options) return kUsage;
  auto passphrase = readPassphrase(*options, err);
  if (!passphrase) return kUsage;
  if (!passphraseLengthFits(utf16Length(passphrase->text()))) return refuse(kPassphraseLength, out);

  Secret input(readAtMost(std::cin, kMaxDocumentBytes));
  if (input.text().size() > kMaxDocumentBytes) return refuse(kVaultFull, out);
  auto checked = checkVaultDocument(input.text(), kKind);
  if (!checked.ok()) return refuse(checked.message(), out);
  // Sealed as compact JSON, whatever spacing the input had. The check parsed it already.
  boost::json::parse_options parseOptions;
  parseOptions.max_depth = kMaxDocumentDepth;
  Secret compact(boost::json::serialize(boost::json::parse(input.text(), {}, parseOptions)));
  if (compact.text().size() > kMaxSealedDocumentBytes) return refuse(kVaultFull, out);

  auto salt = randomBytes(kEnvelopeSaltBytes);
  VaultKey key;
  if (!salt || !deriveVaultKey(passphrase->text(), *salt, key)) {
    err << "vemo: the system's random generator or key derivation failed\n";
    return kRefused;
  }
  auto envelope = sealDocument(compact.text(), key, encodeBase64(*salt), kKind);
  if (!envelope) {
    err << "vemo: encryption failed\n";
    return kRefused;
  }
  out << serializeEnvelope(*envelope) << '\n';
  return kDone;
}

}  // namespace

VEMO_COMMAND("backup info", "FILE", backupInfo);
VEMO_COMMAND("backup open", "FILE --passphrase-file P", backupOpen);
VEMO_COMMAND("backup seal", "--passphrase-file P (document on standard input)", backupSeal);

}  // namespace vemo::cli
