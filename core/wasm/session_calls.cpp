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

boost::json::value summary(const VaultSession& s) {
  return boost::json::object{{"rev", s.state()->rev()},
                             {"records", s.state()->recs().size()},
                             {"bodies", s.state()->bodies().size()}};
}

boost::json::value openCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  // Fixtures pass the document as text; the page passes bytes, which the records then read
  // their texts from.
  auto opened = args.contains("document")
                    ? VaultSession::open(calls::stringArg(args, "document"))
                    : VaultSession::open(std::make_shared<const std::string>(calls::takeInputBytes()));
  if (!opened) return boost::json::object{{"error", opened.error().message}};
  current() = std::move(opened.value());
  return summary(*current());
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

// {kind} → {version} or {error}: the document check on the prepared document where it lies.
boost::json::value checkPendingCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const VaultSession& s = openSession();
  if (!s.pending()) throw calls::BadArguments("nothing is prepared");
  auto checked = checkVaultDocument(s.pendingDocument(), calls::stringArg(args, "kind"));
  if (!checked.ok()) return boost::json::object{{"error", checked.message()}};
  return boost::json::object{{"version", checked.value()}};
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
