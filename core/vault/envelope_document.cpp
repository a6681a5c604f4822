#include "core/vault/envelope_document.hpp"

#include "core/records/document/vault_document.hpp"
#include "core/vault/version1.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

namespace vemo {

OrMessage<int> checkVaultDocument(std::string_view bytes, std::string_view kind) {
  // The one-pass check vouches for nearly every version-2 document that passes; any other
  // answer, and every refusal, comes from the whole value below.
  if (vaultDocumentPasses(bytes)) return 2;
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(bytes, ec, {}, options);
  if (ec) return OrMessage<int>::refuse(ec.message());

  const boost::json::object* object = parsed.if_object();
  const boost::json::value* version = object ? object->if_contains("version") : nullptr;
  const bool version2 = version != nullptr && version->is_number() && version->to_number<double>() == 2;
  auto failure = version2 ? checkVaultDocument(parsed) : checkVersion1(parsed, kind);
  if (failure) return OrMessage<int>::refuse(*failure);
  return version2 ? 2 : 1;
}

}  // namespace vemo
