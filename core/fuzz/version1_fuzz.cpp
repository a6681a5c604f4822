// Feeds arbitrary bytes, read as JSON, to the version-1 check and the conversion: every input
// gives a document or a message, never a crash, and a conversion carries every item over.
#include "core/vault/version1.hpp"

#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  boost::system::error_code ec;
  boost::json::parse_options options;
  options.max_depth = 64;
  boost::json::value doc = boost::json::parse(bytes, ec, {}, options);
  if (ec) return 0;
  auto failure = vemo::checkVersion1(doc, "calendar");
  if (failure && failure->empty()) __builtin_trap();
  auto converted = vemo::toVersion2(doc, "calendar", [](double) { return 60; });
  if (!converted.ok() && converted.message().empty()) __builtin_trap();
  // A converted version-1 document holds one record more per item than a new vault.
  if (!failure && converted.ok() &&
      converted.value().at("recs").as_array().size() != 16 + doc.as_object().at("items").as_array().size())
    __builtin_trap();
  return 0;
}
