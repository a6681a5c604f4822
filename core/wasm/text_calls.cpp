// Text folding calls for the page: the same answers natively (ICU) and in WebAssembly (the
// browser's own String and Intl functions).
#include "core/text/normalize.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <cmath>

namespace vemo {
namespace {

boost::json::value normalizeTextCall(const boost::json::value& v) {
  return boost::json::value(normalizeText(calls::stringArg(calls::argsObject(v), "text")));
}

boost::json::value slugifyCall(const boost::json::value& v) {
  const auto& args = calls::argsObject(v);
  std::size_t max = 60;
  if (auto it = args.find("max"); it != args.end()) {
    const double n = calls::numberArg(args, "max");
    if (!(n >= 0 && n <= 1e9)) throw calls::BadArguments("argument max must be a length");
    max = static_cast<std::size_t>(n);
  }
  return boost::json::value(slugify(calls::stringArg(args, "text"), max));
}

boost::json::value compareTitlesCall(const boost::json::value& v) {
  const auto& args = calls::argsObject(v);
  return boost::json::value(compareTitles(calls::stringArg(args, "a"), calls::stringArg(args, "b")));
}

}  // namespace

VEMO_CALL("text.normalizeText", normalizeTextCall);
VEMO_CALL("text.slugify", slugifyCall);
VEMO_CALL("text.compareTitles", compareTitlesCall);

}  // namespace vemo
