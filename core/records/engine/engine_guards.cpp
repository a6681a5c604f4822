/*
 * Inspects what a call did to the context and either adds the outside mark or refuses the change.
 * Marking compares each touched note with its record and text from before the call, and patches
 * the context, so it must run before the change list is taken. The other two checks only read that
 * list and stop at the first entry that breaks a rule. Wiki text is recognised from a body's id
 * prefix, the record type, the folder's tree or a flipped `seeded` flag.
 */
#include "core/records/engine/engine_guards.hpp"

#include "core/records/state/deep_equal.hpp"
#include "core/records/schema/item_invariants.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"
#include "core/records/schema/sensitive.hpp"

#include <unordered_set>

namespace vemo {
namespace {

// A missing record, a missing body or a value that isn't a boolean all count as unmarked.
bool outsideMarked(const RecordPtr& r) {
  if (!r) return false;
  const auto* outside = r->field("body") ? member(*r->field("body"), "outside") : nullptr;
  return outside && outside->is_bool() && outside->get_bool();
}

bool isPageOwnerType(std::string_view type) {
  return type == "person" || type == "org" || type == "place" || type == "project";
}

// Works on the id alone, since a body entry is judged without its record: `person:ana` gives
// `person`, which owns a page.
bool wikiBodyId(std::string_view id) {
  std::string_view prefix = id.substr(0, id.find(':'));
  return prefix == "topic" || isPageOwnerType(prefix);
}

bool wikiFolder(const RecordPtr& r) { return r && r->type() == "folder" && r->stringField("tree") == "wiki"; }

// Absent and false are the same here, so writing an explicit false is no flip.
bool seededFlag(const RecordPtr& r) {
  const auto* s = r ? r->field("seeded") : nullptr;
  return s && s->is_bool() && s->get_bool();
}

// The result refers into the entry and must not outlive it. Callers dereference it, so a record
// entry needs at least one side.
const RecordPtr& either(const PatchEntry& e) { return e.afterRec ? e.afterRec : e.beforeRec; }

bool isWikiText(const ExecContext& ctx, const PatchEntry& e) {
  if (e.kind == PatchKind::body) return wikiBodyId(e.id);
  const RecordPtr& r = either(e);
  if (r->type() == "topic") return true;
  // Both sides are tested, so moving a folder into or out of the wiki tree counts too.
  if (wikiFolder(e.beforeRec) || wikiFolder(e.afterRec)) return true;
  if (isPageOwnerType(r->type()) && e.beforeRec && e.afterRec &&
      seededFlag(e.beforeRec) != seededFlag(e.afterRec)) {
    // A flip matters only if the page has a body now or had one before the call; without text
    // there is nothing to claim.
    return ctx.body(e.id) != nullptr || (ctx.bodyBefore(e.id) && *ctx.bodyBefore(e.id));
  }
  return false;
}

// A change of a page record that touches nothing but the stamps and `seeded`.
bool onlyStampsAndSeeded(const PatchEntry& e) {
  if (e.kind != PatchKind::rec || !e.beforeRec || !e.afterRec) return false;
  if (!isPageOwnerType(e.afterRec->type())) return false;
  static const std::unordered_set<std::string_view> kAllowed{"updated", "updatedBy", "seeded"};
  // Compared in both directions: the first loop finds changed and removed fields, the second finds
  // added ones.
  const auto& a = e.beforeRec->fields();
  const auto& b = e.afterRec->fields();
  for (const auto& m : a) {
    if (kAllowed.count(m.key())) continue;
    const auto* other = b.if_contains(m.key());
    if (other == nullptr || !deepEqual(*other, m.value())) return false;
  }
  for (const auto& m : b) {
    if (!kAllowed.count(m.key()) && !a.contains(m.key())) return false;
  }
  return true;
}

// Undoing or redoing an applied agent change rewrites wiki text on the owner's behalf. The journal
// entry decides this, so without a journal or a matching entry the usual refusal holds.
bool undoesAgentApply(const ExecContext& ctx) {
  const auto& call = ctx.call();
  if (call.op != "undo" && call.op != "redo") return false;
  const auto* tx = member(call.args, "txId");
  if (tx == nullptr || !tx->is_string() || !ctx.env().journal) return false;
  const OpResult* entry = ctx.env().journal(tx->get_string());
  return entry != nullptr && entry->op == "agent.apply";
}

}  // namespace

Status markOutsideNotes(ExecContext& ctx) {
  const bool outsider = ctx.env().actor.who != "kalo" && ctx.env().actor.who != "manual";
  std::vector<std::string> ids = ctx.touchedRecords();
  for (const auto& id : ctx.touchedBodies()) ids.push_back(id);
  std::unordered_set<std::string> done;
  for (const auto& id : ids) {
    // A note whose record and body were both touched appears twice in the list.
    if (!done.insert(id).second) continue;
    RecordPtr r = ctx.get(id);
    if (!r || !hasFacet(*r, "body") || !r->field("body")->is_object() || outsideMarked(r)) continue;
    // An untouched record stands in as its own earlier version. For a record created by this call
    // the earlier version is null, which makes the body facet count as added below.
    RecordPtr before = ctx.recordBefore(id).value_or(r);
    bool mark = outsideMarked(before);
    if (!mark && outsider) {
      auto bodyBefore = ctx.bodyBefore(id);
      const std::string* now = ctx.body(id);
      // Writing the same text again doesn't count. Removing the text does, and so does adding one
      // where none was.
      bool textWritten = bodyBefore && (*bodyBefore ? (!now || (*bodyBefore)->text != *now) : now != nullptr);
      bool facetAdded = !before || !hasFacet(*before, "body");
      mark = textWritten || facetAdded;
    }
    if (!mark) continue;
    // The other members of the body are kept. The last argument of the patch keeps `updated` as it
    // was.
    boost::json::object body = r->field("body")->get_object();
    setKeepOrder(body, "outside", true);
    auto patched = ctx.patch(id, FieldEdit().put("body", std::move(body)), false);
    if (!patched) return patched.error();
  }
  return std::nullopt;
}

Status checkChangedRecords(const VaultState&, const std::vector<PatchEntry>& changes) {
  for (const auto& e : changes) {
    // Deleted records have nothing left to check, and bodies aren't covered here.
    if (e.kind != PatchKind::rec || !e.afterRec) continue;
    std::string_view type = e.afterRec->type();
    if (type == "item") VEMO_TRY(checkItemInvariants(e.afterRec->fields()));
    if (type == "person" || type == "org") VEMO_TRY(checkNoIdNumbers(e.afterRec->fields()));
  }
  return std::nullopt;
}

Status checkWikiText(const ExecContext& ctx, const std::vector<PatchEntry>& changes) {
  if (ctx.env().actor.who == "agent/wiki") {
    for (const auto& e : changes) {
      // A single entry outside the wiki refuses the agent's whole call.
      if (!isWikiText(ctx, e) && !onlyStampsAndSeeded(e)) {
        return OpError::forbidden("The wiki agent writes only the wiki, not " + e.id);
      }
    }
    return std::nullopt;
  }
  if (undoesAgentApply(ctx)) return std::nullopt;
  // People, organisations, places and projects this call created or deleted, with their bodies.
  std::unordered_set<std::string_view> createdOrDeleted;
  // A separate pass, so that a body is excused wherever it stands in the list relative to its
  // record. Topics aren't collected, which is why the owner can't create one.
  for (const auto& e : changes) {
    if (e.kind == PatchKind::rec && (!e.beforeRec || !e.afterRec) && isPageOwnerType(either(e)->type())) {
      createdOrDeleted.insert(e.id);
    }
  }
  for (const auto& e : changes) {
    if (createdOrDeleted.count(e.id)) continue;
    if (isWikiText(ctx, e)) return OpError::forbidden("Wiki text is written by the wiki agent. Write a note instead.");
  }
  return std::nullopt;
}

}  // namespace vemo
