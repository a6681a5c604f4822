// Record-model calls for the page: the schema check, the vault document check and the baseline
// records of a new vault.
#include "core/records/document/baseline.hpp"
#include "core/records/schema/validate_record.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

namespace vemo {
namespace {

// {record} → {ok: true} or {ok: false, issues}
boost::json::value validateRecordCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const auto* record = args.if_contains("record");
  if (record == nullptr || !record->is_object()) throw calls::BadArguments("record must be an object");
  if (auto issues = validateRecord(record->get_object())) {
    return {{"ok", false}, {"issues", *issues}};
  }
  return {{"ok", true}};
}

// {document: text} → {ok: true} or {ok: false, message}
boost::json::value checkVaultDocumentCall(const boost::json::value& value) {
  auto result = readVaultDocument(calls::stringArg(calls::argsObject(value), "document"));
  if (!result) return {{"ok", false}, {"message", result.error().message}};
  return {{"ok", true}};
}

// {} → the baseline records
boost::json::value newVaultCall(const boost::json::value&) {
  boost::json::array recs;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  return recs;
}

}  // namespace

VEMO_CALL("validateRecord", validateRecordCall);
VEMO_CALL("checkVaultDocument", checkVaultDocumentCall);
VEMO_CALL("newVault", newVaultCall);

}  // namespace vemo
