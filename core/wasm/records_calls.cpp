// Id calls for the page: the dispatcher passes the clock and the random bytes in.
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

}  // namespace

VEMO_CALL("makeId", makeIdCall);

}  // namespace vemo
