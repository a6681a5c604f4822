#include "core/vault/envelope_document.hpp"

#include "core/records/document/vault_document.hpp"
#include "core/vault/version1.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

namespace vemo {

namespace {

boost::json::value parseDocument(std::string_view bytes, boost::system::error_code& ec) {
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  return boost::json::parse(bytes, ec, {}, options);
}

}  // namespace

OrMessage<int> checkVaultDocument(std::string_view bytes, std::string_view kind) {
  // The one-pass check vouches for nearly every version-2 document that passes; any other
  // answer, and every refusal, comes from the whole value below.
  if (vaultDocumentPasses(bytes)) return 2;
  boost::system::error_code ec;
  const boost::json::value parsed = parseDocument(bytes, ec);
  if (ec) return OrMessage<int>::refuse(ec.message());

  const boost::json::object* object = parsed.if_object();
  const boost::json::value* version = object ? object->if_contains("version") : nullptr;
  const bool version2 = version != nullptr && version->is_number() && version->to_number<double>() == 2;
  auto failure = version2 ? checkVaultDocument(parsed) : checkVersion1(parsed, kind);
  if (failure) return OrMessage<int>::refuse(*failure);
  return version2 ? 2 : 1;
}

OrMessage<CheckedDocument> readCheckedDocument(std::shared_ptr<const std::string> bytes, std::string_view kind) {
  // A document that reads passes the version-2 check; every other answer comes from the check
  // above, which words it.
  auto read = readVaultDocument(bytes);
  if (read) return CheckedDocument{2, std::move(read.value())};
  auto checked = checkVaultDocument(*bytes, kind);
  if (!checked.ok()) return OrMessage<CheckedDocument>::refuse(checked.message());
  return CheckedDocument{checked.value(), std::nullopt};
}

std::optional<std::string> version2Refusal(std::string_view bytes) {
  if (vaultDocumentPasses(bytes)) return std::nullopt;
  boost::system::error_code ec;
  const boost::json::value parsed = parseDocument(bytes, ec);
  if (ec) return ec.message();
  return checkVaultDocument(parsed);
}

}  // namespace vemo
