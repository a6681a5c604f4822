// Vault-session calls for the page: one open vault per page, reached through these calls.
//
// Documents travel as bytes beside the JSON (call_table.hpp): `session.open` reads the input
// bytes, `session.prepare` and `session.document` hand the document's bytes back. A user-facing
// failure (a document that fails its check, a rejected call) is a value; calling without an
// open vault is a fault.
#include "core/records/state/deep_equal.hpp"
#include "core/records/state/etag.hpp"
#include "core/records/state/lookups.hpp"
#include "core/vault/envelope_document.hpp"
#include "core/vault/vault_session.hpp"
#include "core/wasm/call_table.hpp"
#include "core/wasm/open_session.hpp"

#include <boost/json.hpp>

#include <cstdint>
#include <cstring>
#include <optional>

namespace vemo {
namespace {

std::optional<VaultSession>& current() {
  static std::optional<VaultSession> session;
  return session;
}

VaultSession& openSession() {
  if (!current()) throw calls::BadArguments("no vault is open");
  return *current();
}

struct KeptDocument {
  std::shared_ptr<const std::string> bytes;
  VaultDocument read;
};

std::optional<KeptDocument>& checkedDocument() {
  static std::optional<KeptDocument> checked;
  return checked;
}

// memcmp of the WebAssembly libc compares a byte at a time; a vault is 5 MiB.
bool sameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  return a.substr(i) == b.substr(i);
}

boost::json::value summary(const VaultSession& s) {
  return boost::json::object{{"rev", s.state()->rev()},
                             {"records", s.state()->recs().size()},
                             {"bodies", s.state()->bodies().size()}};
}

// The summary, and what the page reads of the document's own members: its preferences and the
// number of activity lines.
boost::json::value openedSummary(const VaultSession& s) {
  boost::json::object out = summary(s).as_object();
  const boost::json::value* prefs = s.members().if_contains("prefs");
  out["prefs"] = prefs != nullptr ? *prefs : boost::json::object();
  out["activity"] = s.activityLines();
  return out;
}

boost::json::value openCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  std::optional<KeptDocument> checked = std::move(checkedDocument());
  checkedDocument().reset();
  // Fixtures pass the document as text; the page passes bytes, which the records then read
  // their texts from, or which the envelope check has just read.
  if (args.contains("document")) {
    auto opened = VaultSession::open(calls::stringArg(args, "document"));
    if (!opened) return boost::json::object{{"error", opened.error().message}};
    current() = std::move(opened.value());
  } else if (checked && sameBytes(*checked->bytes, calls::inputBytes())) {
    current() = VaultSession::open(std::move(checked->read));
  } else {
    auto opened = VaultSession::open(std::make_shared<const std::string>(calls::takeInputBytes()));
    if (!opened) return boost::json::object{{"error", opened.error().message}};
    current() = std::move(opened.value());
  }
  return openedSummary(*current());
}

boost::json::value openNewCall(const boost::json::value&) {
  current() = VaultSession::openNew();
  return summary(*current());
}

boost::json::value prepareCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  auto* callJson = args.if_contains("call");
  if (callJson == nullptr) throw calls::BadArguments("missing argument call");
  auto call = opCallFromJson(*callJson);
  if (!call) throw calls::BadArguments(call.error().message);
  bool crossDevice = args.contains("crossDevice") && calls::boolArg(args, "crossDevice");
  bool inPlace = args.contains("inPlace") && calls::boolArg(args, "inPlace");
  const Prepared& p = openSession().prepare(*call, crossDevice);
  boost::json::object out{{"outcome", submitOutcomeToJson(p.outcome)}, {"writes", p.writes}};
  if (!p.writes) return out;
  if (inPlace) {
    // Where the prepared document lies in the module's memory, so the page can seal it from
    // there instead of copying 5 MiB out first; it stays there until commit or discard.
    out["document"] = boost::json::object{{"at", reinterpret_cast<std::uintptr_t>(p.document.data())},
                                          {"size", p.document.size()}};
  } else {
    calls::setOutputBytes(p.document);
  }
  return out;
}

// {kind} → {version} or {error}: the document check's answer for the prepared document. The
// session prepares only documents that pass it (version 2), checking what a call changed, or
// the whole document when that cannot vouch; checking 5 MiB again here cost more than sealing.
boost::json::value checkPendingCall(const boost::json::value& value) {
  calls::stringArg(calls::argsObject(value), "kind");
  if (!openSession().pending()) throw calls::BadArguments("nothing is prepared");
  return boost::json::object{{"version", 2}};
}

// {prefs?, meta?} → {writes} and the new document's bytes, or {error} when refused.
boost::json::value prepareMembersCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const boost::json::object* prefs = nullptr;
  if (const auto* given = args.if_contains("prefs")) {
    if (!given->is_object()) throw calls::BadArguments("argument prefs must be an object");
    prefs = &given->get_object();
  }
  boost::json::object meta;
  if (const auto* given = args.if_contains("meta")) {
    if (!given->is_object()) throw calls::BadArguments("argument meta must be an object");
    meta = given->get_object();
  }
  const Prepared& p = openSession().prepareMembers(prefs, meta);
  if (!p.writes) return boost::json::object{{"error", opErrorToJson(*p.outcome.error)}};
  calls::setOutputBytes(p.document);
  return boost::json::object{{"writes", true}};
}

boost::json::value commitCall(const boost::json::value&) {
  VaultSession& s = openSession();
  bool committed = s.commit();
  boost::json::object out = summary(s).as_object();
  out["committed"] = committed;
  return out;
}

boost::json::value discardCall(const boost::json::value&) {
  openSession().discard();
  return nullptr;
}

boost::json::value documentCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  std::string doc = openSession().document();
  if (args.contains("asJson") && calls::boolArg(args, "asJson")) return boost::json::parse(doc);
  std::size_t size = doc.size();
  calls::setOutputBytes(std::move(doc));
  return boost::json::object{{"size", size}};
}

boost::json::value closeCall(const boost::json::value&) {
  if (current()) current()->close();
  current().reset();
  // A decrypted document checked but never opened (a backup sealed again, an unlock given up)
  // does not outlive the lock either.
  checkedDocument().reset();
  return nullptr;
}

boost::json::value summaryCall(const boost::json::value&) { return summary(openSession()); }

boost::json::value recordsCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const VaultState& state = *openSession().state();
  boost::json::array out;
  if (args.contains("type")) {
    for (const auto& r : listOfType(state, calls::stringArg(args, "type"))) out.push_back(r->fields());
  } else {
    out.reserve(state.recs().size());
    state.recs().forEach([&](std::string_view, const RecordPtr& r) { out.push_back(r->fields()); });
  }
  return out;
}

boost::json::value recordCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const VaultState& state = *openSession().state();
  std::string_view id = calls::stringArg(args, "id");
  bool resolve = args.contains("resolve") && calls::boolArg(args, "resolve");
  RecordPtr r = resolve ? resolveRecord(state, id) : getRecord(state, id);
  return r ? boost::json::value(r->fields()) : boost::json::value(nullptr);
}

boost::json::value bodyCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  BodyPtr b = openSession().state()->bodyEntry(calls::stringArg(args, "id"));
  if (!b) return nullptr;
  return boost::json::object{{"text", b->text}, {"etag", b->etag()}};
}

boost::json::value etagCall(const boost::json::value& value) {
  return boost::json::string(bodyEtag(calls::stringArg(calls::argsObject(value), "text")));
}

boost::json::value deepEqualCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  return deepEqual(args.if_contains("a"), args.if_contains("b"));
}

}  // namespace

VaultSession& openVaultSession() { return openSession(); }

void keepCheckedDocument(std::shared_ptr<const std::string> bytes, VaultDocument read) {
  checkedDocument() = KeptDocument{std::move(bytes), std::move(read)};
}

VEMO_CALL("session.open", openCall);
VEMO_CALL("session.openNew", openNewCall);
VEMO_CALL("session.prepare", prepareCall);
VEMO_CALL("session.prepareMembers", prepareMembersCall);
VEMO_CALL("session.checkPending", checkPendingCall);
VEMO_CALL("session.commit", commitCall);
VEMO_CALL("session.discard", discardCall);
VEMO_CALL("session.document", documentCall);
VEMO_CALL("session.close", closeCall);
VEMO_CALL("session.summary", summaryCall);
VEMO_CALL("session.records", recordsCall);
VEMO_CALL("session.record", recordCall);
VEMO_CALL("session.body", bodyCall);
VEMO_CALL("state.etag", etagCall);
VEMO_CALL("state.deepEqual", deepEqualCall);

}  // namespace vemo
