#pragma once
// The vault session: the open vault as the page sees it through the core.
//
// It holds the current state, the document it came from and the journal of applied calls.
// A write is two-phase, so a failed save changes nothing:
//
//   auto session = VaultSession::open(bytes);          // or VaultSession::openNew()
//   const Prepared& p = session->prepare(call);        // runs the call, builds the new bytes
//   if (p.outcome is applied && p.writes) seal and store p.document, then
//     session->commit();                               // adopt state, document and journal entry
//   else on a failed save
//     session->discard();                              // memory stays exactly as it was
//
// Serialising is cheap after a small change: every record and body keeps its JSON text, so the
// new document copies the text of everything the call did not touch.
#include "core/records/engine/engine.hpp"
#include "core/records/engine/op_call.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// The submit outcome: `applied` with the result, or `rejected` with the error.
struct SubmitOutcome {
  std::optional<OpResult> result;
  std::optional<OpError> error;
  bool applied() const { return result.has_value(); }
};
boost::json::value submitOutcomeToJson(const SubmitOutcome& outcome);

struct Prepared {
  SubmitOutcome outcome;
  // Whether the call changed anything; only then is there a document to store.
  bool writes = false;
  std::string document;
};

class VaultSession {
 public:
  // A stored version-2 document; the check's message when it fails.
  static OrError<VaultSession> open(std::string_view bytes);
  // The same, keeping `bytes` as the text of the records read from them (no copy).
  static OrError<VaultSession> open(std::shared_ptr<const std::string> bytes);
  // A document read and checked already (readVaultDocument).
  static VaultSession open(VaultDocument read);
  // A new vault holding the baseline records.
  static VaultSession openNew();

  const StatePtr& state() const { return state_; }
  bool closed() const { return closed_; }
  // The journal entry of an applied call, or null.
  const OpResult* journal(std::string_view txId) const;

  // Runs the call on the current state. A prepared call waits for `commit` or `discard`;
  // preparing another drops it. `registry` overrides the application's operations (tests).
  const Prepared& prepare(const OpCall& call, bool crossDevice = false, const OpRegistry* registry = nullptr);
  // A write of the document's own members outside the engine (a preference or meta save):
  // `prefs` replaced when given, the members of `meta` merged into `meta`. The state and the
  // journal stay as they are, so undo still reaches earlier changes; it waits for `commit` or
  // `discard` like a call, and is refused ("Vault is locked", or the check's message) likewise.
  const Prepared& prepareMembers(const boost::json::object* prefs, const boost::json::object& meta);
  // Adopts the prepared call or member write; false when none was waiting.
  bool commit();
  void discard();
  bool pending() const { return pending_.has_value(); }
  // The prepared document's bytes (empty when nothing waits); they stay where they are until
  // `commit`, `discard` or the next prepare. A prepared document always passes the whole
  // document check: a call or member write whose document would not is refused.
  std::string_view pendingDocument() const {
    return pending_ ? std::string_view(pending_->prepared.document) : std::string_view();
  }

  // The current document's bytes.
  std::string document() const;
  // Its members beside records, bodies and activity (`version`, `meta`, `prefs`, …; those three
  // stand empty here), and the number of its activity lines.
  const boost::json::object& members() const { return doc_.top; }
  std::size_t activityLines() const { return doc_.activityLines; }

  // Locks: refuses later calls, empties the journal and the state, drops the document.
  void close();

 private:
  struct Document {
    boost::json::object top;  // every member in order; `recs`, `bodies`, `activity` stand empty
    // The activity list as read, and its JSON text, made on first use (then appended to).
    std::shared_ptr<const boost::json::array> activityRead;
    mutable std::shared_ptr<const std::string> activity;
    std::size_t activityLines = 0;
    std::int64_t writes = 0;

    const std::string& activityText() const;
  };
  struct Pending {
    Prepared prepared;
    StatePtr state;
    Document document;
  };

  static OrError<VaultSession> fromDocument(OrError<VaultDocument> read);
  static std::string serialise(const Document& doc, const VaultState& state);

  StatePtr state_;
  Document doc_;
  std::map<std::string, OpResult, std::less<>> journal_;
  std::optional<Pending> pending_;
  Prepared lastRejected_;
  bool closed_ = false;
};

}  // namespace vemo
