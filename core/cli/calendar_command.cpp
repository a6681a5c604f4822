// `vemo ics review` and `vemo series`: the iCalendar review and the series days, offline.
//
//   vemo ics review calendar.ics [--vault vault.json]   →  [{"id":"item:…","title":…}, …]
//   vemo series --first 2026-01-31 --rule rule.json      →  ["2026-01-31","2026-03-31",…]
//
// Exit 0 with the answer, 1 with {"error": message} when the file or rule is refused, 2 on a
// usage error or a vault document that fails its check (the message on standard error).
// --rule takes a file, or the rule's JSON text itself when it begins with "{".
#include "core/calendar/ics_review.hpp"
#include "core/calendar/series_dates.hpp"
#include "core/cli/command.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/time/date_values.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <fstream>
#include <random>
#include <sstream>

namespace vemo::cli {
namespace {

int refuse(std::ostream& out, std::string_view message) {
  out << boost::json::serialize(boost::json::object{{"error", message}}) << '\n';
  return kRefused;
}

int icsReview(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  static constexpr std::array<std::string_view, 1> kKnown = {"vault"};
  auto options = Options::parse(rest, kKnown, err);
  if (!options) return kUsage;
  if (options->positional().size() != 1) {
    err << "vemo: usage: vemo ics review FILE [--vault DOCUMENT.json]\n";
    return kUsage;
  }
  std::string_view path = options->positional()[0];
  // Too large a file is refused without reading it, like the page's file field.
  std::ifstream probe{std::string(path), std::ios::binary | std::ios::ate};
  if (!probe) {
    err << "vemo: cannot read " << path << '\n';
    return kUsage;
  }
  if (static_cast<std::size_t>(probe.tellg()) > kMaxIcsBytes) return refuse(out, kIcsFileTooLarge);
  auto bytes = readFile(path);
  if (!bytes) {
    err << "vemo: cannot read " << path << '\n';
    return kUsage;
  }

  std::vector<RecordPtr> records;
  if (auto vault = options->get("vault")) {
    auto document = readFile(*vault);
    if (!document) {
      err << "vemo: cannot read " << *vault << '\n';
      return kUsage;
    }
    auto read = readVaultDocument(*document);
    if (!read) {
      err << read.error().message << '\n';
      return kUsage;
    }
    records = std::move(read->recs);
  }

  std::random_device random;
  auto rows = reviewIcsFile(*bytes, records, [&](std::size_t) {
    std::array<std::uint8_t, 16> b{};
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    return rowIdFromBytes(b);
  });
  if (!rows.ok()) return refuse(out, rows.message());
  boost::json::array list;
  for (const auto& row : rows.value()) list.push_back(toJson(row));
  out << boost::json::serialize(list) << '\n';
  return kDone;
}

int series(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  static constexpr std::array<std::string_view, 2> kKnown = {"first", "rule"};
  auto options = Options::parse(rest, kKnown, err);
  if (!options) return kUsage;
  if (!options->positional().empty() || !options->get("first") || !options->get("rule")) {
    err << "vemo: usage: vemo series --first YYYY-MM-DD --rule RULE.json\n";
    return kUsage;
  }
  std::string_view ruleArg = *options->get("rule");
  std::optional<std::string> ruleText =
      ruleArg.starts_with("{") ? std::optional<std::string>(std::string(ruleArg)) : readFile(ruleArg);
  if (!ruleText) {
    err << "vemo: cannot read " << ruleArg << '\n';
    return kUsage;
  }
  boost::system::error_code ec;
  boost::json::value rule = boost::json::parse(*ruleText, ec);
  if (ec) {
    err << "vemo: the rule is not JSON\n";
    return kUsage;
  }
  auto days = seriesDates(*options->get("first"), rule);
  if (!days.ok()) return refuse(out, days.message());
  boost::json::array list;
  for (const auto& d : days.value()) list.push_back(boost::json::string(d));
  out << boost::json::serialize(list) << '\n';
  return kDone;
}

}  // namespace

VEMO_COMMAND("ics review", "FILE [--vault DOCUMENT.json]", icsReview);
VEMO_COMMAND("series", "--first YYYY-MM-DD --rule RULE.json", series);

}  // namespace vemo::cli
