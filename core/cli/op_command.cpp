// `vemo op`: runs one operation call on a plain version-2 vault document, offline.
//
//   vemo op --vault vault.json --call call.json   →  {"outcome": {...}, "document": {...}}
//
// Without --vault the call runs on a new vault (the baseline records). Exit 0 when the call
// applied, 1 when it was rejected (the OpError is in "outcome"), 2 on a usage error or a
// document that fails its check (the check's message on standard error).
#include "core/cli/command.hpp"
#include "core/vault/vault_session.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace vemo::cli {
namespace {

int op(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  static constexpr std::array<std::string_view, 2> kKnown = {"vault", "call"};
  auto options = Options::parse(rest, kKnown, err);
  if (!options) return kUsage;
  if (!options->positional().empty() || !options->get("call")) {
    err << "vemo: usage: vemo op [--vault DOCUMENT.json] --call CALL.json\n";
    return kUsage;
  }
  auto callText = readFile(*options->get("call"));
  if (!callText) {
    err << "vemo: cannot read " << *options->get("call") << '\n';
    return kUsage;
  }
  boost::system::error_code ec;
  boost::json::value callJson = boost::json::parse(*callText, ec);
  if (ec) {
    err << "vemo: the call is not JSON\n";
    return kUsage;
  }
  auto call = opCallFromJson(callJson);
  if (!call) {
    err << "vemo: " << call.error().message << '\n';
    return kUsage;
  }

  std::optional<VaultSession> session;
  if (auto vault = options->get("vault")) {
    auto bytes = readFile(*vault);
    if (!bytes) {
      err << "vemo: cannot read " << *vault << '\n';
      return kUsage;
    }
    auto opened = VaultSession::open(*bytes);
    if (!opened) {
      err << opened.error().message << '\n';
      return kUsage;
    }
    session = std::move(opened.value());
  } else {
    session = VaultSession::openNew();
  }

  const Prepared& prepared = session->prepare(*call);
  bool applied = prepared.outcome.applied();
  std::string outcome = boost::json::serialize(submitOutcomeToJson(prepared.outcome));
  if (applied) session->commit();
  out << "{\"outcome\":" << outcome << ",\"document\":" << session->document() << "}\n";
  return applied ? kDone : kRefused;
}

}  // namespace

VEMO_COMMAND("op", "[--vault DOCUMENT.json] --call CALL.json", op);

}  // namespace vemo::cli
