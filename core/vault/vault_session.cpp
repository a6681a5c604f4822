/*
 * Opens a vault from bytes into memory, stages writes on it and turns it back into bytes. Opening
 * splits the document: records and bodies move into the state, the activity list into a slot of
 * its own, and the other members stay in `top` in their stored order. A prepare step builds the
 * next state, document and bytes in `pending_`; `commit` moves them into place and `discard` drops
 * them. Both prepare methods clear `pending_` first, so at most one write waits and a refusal
 * leaves none. `serialise` walks `top` and prints the emptied slots from where their content now
 * lives.
 */
#include "core/vault/vault_session.hpp"

#include "core/records/document/baseline.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/operations/application_ops.hpp"
#include "core/vault/change_check.hpp"
#include "core/vault/envelope_document.hpp"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

namespace vemo {
namespace {

// A missing or non-numeric member reads as 0, so a vault whose `meta` lacks a counter opens with
// that counter at 0. A double loses its fraction: 7.9 becomes 7.
std::int64_t integerMember(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  if (v == nullptr || !v->is_number()) return 0;
  if (v->is_int64()) return v->get_int64();
  if (v->is_uint64()) return static_cast<std::int64_t>(v->get_uint64());
  return static_cast<std::int64_t>(v->get_double());
}

// A JSON string literal. Record ids are plain ASCII, which needs no escaping and no string of
// its own; anything else is left to Boost's writer.
void appendJsonString(std::string& out, std::string_view text) {
  // Where `char` is signed, bytes from 0x80 up are negative and fall under `c < 0x20`; where it is
  // unsigned, `c > 0x7E` catches them. The early return comes before anything is appended, so
  // `out` never holds half a literal.
  for (char c : text) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      out += boost::json::serialize(boost::json::string_view(text));
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

void appendKey(std::string& out, std::string_view key) {
  out += boost::json::serialize(boost::json::string_view(key));
  out += ':';
}

}  // namespace

// An outcome without a result must carry an error, which is dereferenced unchecked. A successful
// member write has neither, so its outcome must not be passed here.
boost::json::value submitOutcomeToJson(const SubmitOutcome& outcome) {
  if (outcome.result) return boost::json::object{{"status", "applied"}, {"result", opResultToJson(*outcome.result)}};
  return boost::json::object{{"status", "rejected"}, {"error", opErrorToJson(*outcome.error)}};
}

OrError<VaultSession> VaultSession::open(std::string_view bytes) { return fromDocument(readVaultDocument(bytes)); }

OrError<VaultSession> VaultSession::open(std::shared_ptr<const std::string> bytes) {
  return fromDocument(readVaultDocument(std::move(bytes)));
}

// `value()` cannot fail here: `fromDocument` returns an error only when its argument holds one,
// and this argument holds a document.
VaultSession VaultSession::open(VaultDocument read) { return std::move(fromDocument(std::move(read)).value()); }

OrError<VaultSession> VaultSession::fromDocument(OrError<VaultDocument> read) {
  if (!read) return read.error();
  VaultDocument& in = read.value();
  std::vector<std::pair<std::string, BodyPtr>> bodies;
  bodies.reserve(in.bodies.size());
  for (auto& [id, text] : in.bodies) bodies.emplace_back(std::move(id), makeBody(std::move(text)));

  VaultSession session;
  // `meta` is taken as an object without a test, so the document must have been checked before it
  // gets here.
  const auto& meta = in.document.at("meta").get_object();
  session.state_ = makeState(in.recs, bodies, integerMember(meta, "rev"));
  session.doc_.writes = integerMember(meta, "writes");
  // This is a reference into `in.document`, so the list has to be counted and moved out before the
  // document itself moves into `top`. The key stays behind with an empty array because `serialise`
  // prints the activity where it meets that key.
  auto& activity = in.document["activity"].as_array();
  session.doc_.activityLines = activity.size();
  session.doc_.activityRead = std::make_shared<const boost::json::array>(std::move(activity));
  activity = boost::json::array();
  session.doc_.top = std::move(in.document);
  return session;
}

VaultSession VaultSession::openNew() {
  std::vector<RecordPtr> records;
  for (auto& r : newVault()) records.push_back(makeRecord(std::move(r)));
  VaultSession session;
  session.state_ = makeState(records);
  session.doc_.top = emptyVaultDocument();
  return session;
}

// The text is built once and cached. Copies of a Document share it through the pointer, so an
// activity change must install a new string instead of editing this one.
const std::string& VaultSession::Document::activityText() const {
  if (!activity) {
    activity = std::make_shared<const std::string>(
        activityRead ? boost::json::serialize(*activityRead) : std::string("[]"));
  }
  return *activity;
}

// The pointer aims into the map: later commits under other ids leave it valid, while `close` ends
// it.
const OpResult* VaultSession::journal(std::string_view txId) const {
  auto it = journal_.find(txId);
  return it == journal_.end() ? nullptr : &it->second;
}

std::string VaultSession::serialise(const Document& doc, const VaultState& state) {
  const std::vector<std::string_view> recs = recordTextPieces(state);
  std::size_t size = 256 + doc.activityText().size();
  for (std::string_view piece : recs) size += piece.size() + 1;
  // The 6 counts the punctuation around one body, `["id",text],`: two brackets, two quotes and two
  // commas. The total is only a reservation; escaped ids or large other members just make the
  // string grow.
  state.bodies().forEach([&](std::string_view id, const BodyPtr& b) { size += id.size() + b->json().size() + 6; });
  std::string out;
  out.reserve(size);
  out += '{';
  bool first = true;
  // A member prints only if its key is in `top`, so records, bodies and activity need their empty
  // placeholders there.
  for (const auto& m : doc.top) {
    if (!first) out += ',';
    first = false;
    appendKey(out, m.key());
    if (m.key() == "recs") {
      out += '[';
      for (std::size_t i = 0; i < recs.size(); ++i) {
        if (i > 0) out += ',';
        out += recs[i];
      }
      out += ']';
    } else if (m.key() == "bodies") {
      out += '[';
      bool firstBody = true;
      state.bodies().forEach([&](std::string_view id, const BodyPtr& b) {
        if (!firstBody) out += ',';
        firstBody = false;
        out += '[';
        appendJsonString(out, id);
        out += ',';
        out += b->json();
        out += ']';
      });
      out += ']';
    } else if (m.key() == "activity") {
      out += doc.activityText();
    } else {
      out += boost::json::serialize(m.value());
    }
  }
  out += '}';
  return out;
}

// The returned reference points into `pending_` or `lastRejected_`. Copy what is needed before
// calling `commit`, `discard` or another prepare.
const Prepared& VaultSession::prepare(const OpCall& call, bool crossDevice, const OpRegistry* registry) {
  pending_.reset();
  auto reject = [&](OpError error) -> const Prepared& {
    lastRejected_ = Prepared{SubmitOutcome{std::nullopt, std::move(error)}, false, {}};
    return lastRejected_;
  };
  if (closed_) return reject(OpError{"locked", "Vault is locked", {}, {}});
  if (crossDevice) return reject(OpError::forbidden("Cross-device operations are unavailable"));

  // The lookup lets an operation such as undo find earlier results. It sees committed calls only,
  // as `commit` is what fills the journal.
  OpEnv env{call.at, call.actor, [this](std::string_view tx) { return journal(tx); },
            registry ? *registry : applicationOps()};
  auto applied = execOp(state_, call, env);
  if (!applied) return reject(applied.error());

  Pending p{Prepared{SubmitOutcome{std::move(applied->result), std::nullopt}, false, {}}, applied->state, {}};
  const OpResult& result = *p.prepared.outcome.result;
  // With no changes the prepared write keeps `writes` false and an empty document, yet it still
  // waits, so that `commit` can journal it.
  if (!result.changes.empty()) {
    p.document = doc_;
    p.document.writes = doc_.writes + 1;
    auto& meta = p.document.top["meta"].as_object();
    meta["rev"] = p.state->rev();
    meta["writes"] = p.document.writes;
    std::string activity = doc_.activityText();
    if (!result.activity.empty()) {
      activity.pop_back();  // the closing bracket
      // After the closing bracket is popped, an empty list is just `[`, length 1, and the first
      // line goes in without a comma. Anything longer already holds a line and needs one.
      bool empty = activity.size() == 1;
      for (const auto& line : result.activity) {
        if (!empty) activity += ',';
        empty = false;
        activity += boost::json::serialize(activityToJson(line));
      }
      activity += ']';
    }
    p.document.activity = std::make_shared<const std::string>(std::move(activity));
    p.document.activityLines = doc_.activityLines + result.activity.size();
    p.prepared.writes = true;
    p.prepared.document = serialise(p.document, *p.state);
    // What the call changed is checked on its own; when that cannot vouch, the whole document
    // is, and its message is the refusal.
    if (!changesKeepDocumentValid(*p.state, result.changes)) {
      if (auto message = version2Refusal(p.prepared.document)) return reject(OpError::invalid(std::move(*message)));
    }
  }
  // Set last, so each refusal above returns with nothing for `commit` to adopt.
  pending_ = std::move(p);
  return pending_->prepared;
}

const Prepared& VaultSession::prepareMembers(const boost::json::object* prefs, const boost::json::object& meta) {
  pending_.reset();
  auto reject = [&](OpError error) -> const Prepared& {
    lastRejected_ = Prepared{SubmitOutcome{std::nullopt, std::move(error)}, false, {}};
    return lastRejected_;
  };
  if (closed_) return reject(OpError{"locked", "Vault is locked", {}, {}});
  // The outcome holds neither result nor error, so `applied()` is false even on success; callers
  // must look at `writes` or `error`. The write counter is not raised.
  Pending p{Prepared{SubmitOutcome{}, true, {}}, state_, doc_};
  if (prefs != nullptr) p.document.top["prefs"] = *prefs;
  if (!meta.empty()) {
    boost::json::value& stored = p.document.top["meta"];
    if (!stored.is_object()) stored = boost::json::object();
    for (const auto& member : meta) stored.as_object()[member.key()] = member.value();
  }
  // Records, bodies and activity are unchanged and checked already; the members are checked
  // in a document of their own.
  if (auto message = checkVaultDocument(p.document.top)) return reject(OpError::invalid(std::move(*message)));
  p.prepared.document = serialise(p.document, *p.state);
  pending_ = std::move(p);
  return pending_->prepared;
}

bool VaultSession::commit() {
  if (!pending_) return false;
  // Moved to a local first, because resetting `pending_` would destroy the result that is
  // journalled below.
  Pending p = std::move(*pending_);
  pending_.reset();
  state_ = std::move(p.state);
  // Without a write `p.document` is a default one, and adopting it would wipe the current members
  // and activity.
  if (p.prepared.writes) doc_ = std::move(p.document);
  // A member write has no result and leaves the journal alone.
  if (const auto& result = p.prepared.outcome.result) journal_.insert_or_assign(result->txId, *result);
  return true;
}

void VaultSession::discard() { pending_.reset(); }

std::string VaultSession::document() const { return serialise(doc_, *state_); }

void VaultSession::close() {
  closed_ = true;
  journal_.clear();
  pending_.reset();
  // An empty state rather than a null one, since `document()` dereferences it; after closing it
  // returns `{}`.
  state_ = makeState(std::span<const RecordPtr>());
  doc_ = Document{};
}

}  // namespace vemo
