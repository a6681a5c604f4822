// Record calls for the page: fresh ids (the dispatcher passes the clock and the random bytes
// in), the schema check of one record and the baseline records of a new vault.
//
//   records.makeId {millis, bytes: [10 numbers]}   → "01k…" (26 characters)
//   records.validateRecord {record}                → {ok: true} or {ok: false, issues}
//   records.newVault {}                            → the baseline records
#include "core/records/document/baseline.hpp"
#include "core/records/schema/validate_record.hpp"
#include "core/records/state/id.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <vector>

namespace vemo {
namespace {

boost::json::value makeIdCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  std::vector<std::uint8_t> bytes;
  for (const auto& b : calls::arrayArg(args, "bytes")) {
    if (!b.is_number()) throw calls::BadArguments("bytes must be numbers");
    bytes.push_back(static_cast<std::uint8_t>(b.to_number<double>()));
  }
  return boost::json::string(makeId(calls::numberArg(args, "millis"), bytes));
}

boost::json::value validateRecordCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const auto* record = args.if_contains("record");
  if (record == nullptr || !record->is_object()) throw calls::BadArguments("record must be an object");
  if (auto issues = validateRecord(record->get_object())) {
    return {{"ok", false}, {"issues", *issues}};
  }
  return {{"ok", true}};
}

boost::json::value newVaultCall(const boost::json::value&) {
  boost::json::array recs;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  return recs;
}

}  // namespace

VEMO_CALL("records.makeId", makeIdCall);
VEMO_CALL("records.validateRecord", validateRecordCall);
VEMO_CALL("records.newVault", newVaultCall);

}  // namespace vemo
