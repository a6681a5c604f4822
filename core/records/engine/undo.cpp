/*
 * Takes a journal entry back, or applies it again, in two stages. `planUndo` compares the entry's
 * before and after values with the present state and only collects what to restore, remove or
 * keep; `undoOrRedo` then carries the plan out on the execution context and words the toast.
 * Records that still exist are merged member by member, facets one level deeper and reminders by
 * key. One `skipped` counter runs through all these merges by reference and ends up in the undo
 * toast.
 */
#include "core/records/engine/undo.hpp"

#include "core/records/state/deep_equal.hpp"
#include "core/records/engine/engine.hpp"
#include "core/json/ordered_json.hpp"

#include <boost/json/array.hpp>

#include <unordered_map>
#include <unordered_set>

namespace vemo {
namespace {

using boost::json::value;

// The merge of one object's members; `target` starts as the current object.
class FieldMerge {
 public:
  FieldMerge(boost::json::object& target, int& skipped) : target_(target), skipped_(skipped) {}

  // Plain rule: set to `to` (remove when absent) when the current value still equals `from`.
  void plain(std::string_view key, const value* from, const value* to) {
    // A field the entry never changed is left alone before the current value is looked at, so a
    // later edit of it is not counted as skipped.
    if (deepEqual(from, to)) return;
    // An absent member is a null pointer here, so a field removed or added since also differs from
    // `from` and is kept.
    if (!deepEqual(target_.if_contains(key), from)) {
      ++skipped_;
      return;
    }
    if (to) {
      setKeepOrder(target_, key, *to);
    } else {
      eraseKeepOrder(target_, key);
    }
    changed_ = true;
  }

  // Over the union of the keys of `from` and `to`, `from` order first.
  template <class Fn>
  static void forUnion(const boost::json::object& from, const boost::json::object& to, Fn&& fn) {
    for (const auto& m : from) fn(std::string_view(m.key()));
    for (const auto& m : to) {
      // Keys present in both objects were already visited in the first loop; visiting them twice
      // could count one conflict twice.
      if (!from.contains(m.key())) fn(std::string_view(m.key()));
    }
  }

  bool changed() const { return changed_; }
  void markChanged() { changed_ = true; }
  int& skipped() { return skipped_; }

 private:
  boost::json::object& target_;
  int& skipped_;
  bool changed_ = false;
};

const boost::json::array kNoReminders;

// An absent list counts as an empty one, so adding the first reminder or removing the last still
// merges by key. A value that is not an array gives null, and the caller then compares the whole
// field.
const boost::json::array* reminderList(const value* v) {
  if (v == nullptr) return &kNoReminders;
  return v->if_array();
}

std::string_view reminderKey(const value& entry) {
  const auto* key = member(entry, "key");
  return key && key->is_string() ? std::string_view(key->get_string()) : std::string_view();
}

const value* byKey(const boost::json::array& list, std::string_view key) {
  for (const auto& e : list) {
    if (reminderKey(e) == key) return &e;
  }
  return nullptr;
}

// Reminders merge by their `key`; the new list takes the order of `to`, then the rest as now.
void mergeReminders(boost::json::object& target, const boost::json::array& from,
                    const boost::json::array& to, const boost::json::array& current, int& skipped,
                    bool& changed) {
  std::unordered_map<std::string, value> merged;  // key → entry (absent: removed)
  std::unordered_set<std::string> removed;
  for (const auto& e : current) merged.emplace(std::string(reminderKey(e)), e);
  auto visit = [&](std::string_view key) {
    const value* f = byKey(from, key);
    const value* t = byKey(to, key);
    const value* c = byKey(current, key);
    if (deepEqual(f, t)) return;
    // For undo, a missing `f` means the entry removed this reminder and a missing `t` means it
    // added it. Either is reversed only while the current list still agrees with `f`, absence
    // included.
    if (f == nullptr || t == nullptr) {  // added or removed by the entry
      if (!deepEqual(c, f)) {
        ++skipped;
        return;
      }
      if (t) {
        merged[std::string(key)] = *t;
      } else {
        merged.erase(std::string(key));
        removed.insert(std::string(key));
      }
      changed = true;
      return;
    }
    // The entry changed this reminder, but it has since been removed or is no object on some side,
    // so it stays as it is now and counts once.
    if (c == nullptr || !c->is_object() || !f->is_object() || !t->is_object()) {
      ++skipped;
      return;
    }
    // Works on a copy, which replaces the merged entry only if some field was really set back.
    boost::json::object entry = c->get_object();
    FieldMerge fields(entry, skipped);
    FieldMerge::forUnion(f->get_object(), t->get_object(), [&](std::string_view k) {
      fields.plain(k, f->get_object().if_contains(k), t->get_object().if_contains(k));
    });
    if (fields.changed()) {
      merged[std::string(key)] = std::move(entry);
      changed = true;
    }
  };
  std::unordered_set<std::string> seen;
  for (const auto* list : {&from, &to}) {
    for (const auto& e : *list) {
      std::string key(reminderKey(e));
      if (seen.insert(key).second) visit(key);
    }
  }
  // Without a change `target` keeps its list untouched, including its present order.
  if (!changed) return;
  boost::json::array out;
  std::unordered_set<std::string> emitted;
  // With `to` = r1, r2 and `current` = r3, r1, r4, the result is r1, r2, r3, r4. Values come from
  // `merged`, not from the list being walked, and a key missing there was removed or never
  // restored.
  for (const auto* list : {&to, &current}) {
    for (const auto& e : *list) {
      std::string key(reminderKey(e));
      auto it = merged.find(key);
      if (it == merged.end() || !emitted.insert(key).second) continue;
      out.push_back(it->second);
    }
  }
  if (out.empty()) {
    eraseKeepOrder(target, "reminders");
  } else {
    setKeepOrder(target, "reminders", std::move(out));
  }
}

// Members merged field by field instead of as one value, so an edit to one field of `task` does
// not block setting back another.
bool isFacetKey(std::string_view key) {
  return key == "task" || key == "time" || key == "body" || key == "links";
}

// The record merged back towards `to`, or null when nothing changed.
RecordPtr mergeRecord(const Record& from, const Record& to, const Record& current, int& skipped,
                      std::string_view now, std::string_view actor) {
  // A copy: the current record is shared and stays as it is.
  boost::json::object target = current.fields();
  FieldMerge merge(target, skipped);
  FieldMerge::forUnion(from.fields(), to.fields(), [&](std::string_view key) {
    // These stamps would differ after any later write and count as conflicts; they are set anew
    // below once something has changed.
    if (key == "updated" || key == "updatedBy") return;
    const value* f = from.field(key);
    const value* t = to.field(key);
    const value* c = current.field(key);
    if (deepEqual(f, t)) return;
    // All three sides must be objects. A facet that was added or removed as a whole falls through
    // to the plain rule and is compared as one value.
    if (isFacetKey(key) && f && t && c && f->is_object() && t->is_object() && c->is_object()) {
      boost::json::object sub = c->get_object();
      FieldMerge inner(sub, skipped);
      FieldMerge::forUnion(f->get_object(), t->get_object(), [&](std::string_view k) {
        inner.plain(k, f->get_object().if_contains(k), t->get_object().if_contains(k));
      });
      if (inner.changed()) {
        setKeepOrder(target, key, std::move(sub));
        merge.markChanged();
      }
      return;
    }
    if (key == "reminders") {
      const auto* fl = reminderList(f);
      const auto* tl = reminderList(t);
      const auto* cl = reminderList(c);
      if (fl && tl && cl) {
        bool changed = false;
        mergeReminders(target, *fl, *tl, *cl, skipped, changed);
        if (changed) merge.markChanged();
        return;
      }
    }
    merge.plain(key, f, t);
  });
  // Returning before the stamps keeps a record whose fields were all skipped from being stored
  // with a new `updated`.
  if (!merge.changed()) return nullptr;
  setKeepOrder(target, "updated", boost::json::string(now));
  setKeepOrder(target, "updatedBy", boost::json::string(actor));
  return makeRecord(std::move(target));
}

}  // namespace

UndoPlan planUndo(const VaultState& state, const OpResult& entry, bool redo, std::string_view now,
                  std::string_view actor) {
  UndoPlan plan;
  for (const auto& c : entry.changes) {
    if (c.kind == PatchKind::body) {
      const BodyPtr& from = redo ? c.beforeBody : c.afterBody;
      const BodyPtr& to = redo ? c.afterBody : c.beforeBody;
      const std::string* current = state.body(c.id);
      // Bodies are not merged: the text must equal the one being left, or be absent where that
      // side had none, otherwise the present text stays and counts once.
      bool same = from ? (current && *current == from->text) : current == nullptr;
      if (same) {
        plan.bodies.emplace_back(c.id, to);
      } else {
        ++plan.skipped;
      }
      continue;
    }
    const RecordPtr& from = redo ? c.beforeRec : c.afterRec;
    const RecordPtr& to = redo ? c.afterRec : c.beforeRec;
    RecordPtr current = state.record(c.id);
    // The record comes back under its id only if the id is free. It is the journal's own record,
    // put back without a new stamp.
    if (!from) {
      if (to && !current) {
        plan.restore.push_back(to);
      } else if (to) {
        ++plan.skipped;
      }
    } else if (!to) {
      // Removal does not compare with `from`: undoing a creation also drops edits made since. A
      // record already gone needs nothing and is not counted.
      if (current) plan.remove.push_back(c.id);
    } else if (!current) {
      ++plan.skipped;
    } else if (RecordPtr merged = mergeRecord(*from, *to, *current, plan.skipped, now, actor)) {
      plan.restore.push_back(std::move(merged));
    }
  }
  return plan;
}

namespace {

ExecResult undoOrRedo(ExecContext& ctx, const boost::json::object& args, bool redo) {
  const auto* tx = args.if_contains("txId");
  const OpResult* entry = nullptr;
  // `journal` may be unset, so it is tested before the call. No journal, a missing or non-string
  // `txId` and an unknown entry all give the same refusal.
  if (tx && tx->is_string() && ctx.env().journal) entry = ctx.env().journal(tx->get_string());
  if (entry == nullptr) return OpError::notFound("Undo is no longer available");

  // The plan is complete before the first write, so every comparison sees the state as it was when
  // the call began.
  UndoPlan plan = planUndo(ctx.state(), *entry, redo, ctx.now(), ctx.who());
  for (auto& r : plan.restore) ctx.restore(r);
  for (const auto& id : plan.remove) {
    if (ctx.get(id)) VEMO_TRY(ctx.remove(id));
  }
  for (auto& [id, body] : plan.bodies) ctx.setBodyEntry(id, body);

  std::string entryText = entry->toast ? entry->toast->text : std::string();
  OpOutcome outcome;
  outcome.nav = entry->nav;
  // Redo returns here, ahead of the activity line and the count of kept fields.
  if (redo) {
    outcome.toast = Toast{entryText.empty() ? "Redone" : "Redone: " + entryText, false, std::nullopt};
    return std::optional<OpOutcome>(std::move(outcome));
  }
  std::string subject = entry->changes.empty() ? "settings:main" : entry->changes.front().id;
  // An entry without a toast text is named by its operation in the log, while its toast is just
  // "Undone".
  ctx.log("undid", subject, "Undid " + (entryText.empty() ? entry->op : entryText));
  std::string text = entryText.empty() ? "Undone" : "Undone: " + entryText;
  if (plan.skipped == 1) text += " · 1 field changed since; kept";
  if (plan.skipped > 1) text += " · " + std::to_string(plan.skipped) + " fields changed since; kept";
  outcome.toast = Toast{std::move(text), false, std::nullopt};
  return std::optional<OpOutcome>(std::move(outcome));
}

}  // namespace

// Stands outside the unnamed namespace so that other translation units can call it; undo.hpp does
// not declare it.
void registerUndoOps(OpRegistry& registry);
void registerUndoOps(OpRegistry& registry) {
  for (bool redo : {false, true}) {
    // `undoable` keeps its default of false, so an undo or redo is not itself something to undo.
    OpDef def;
    def.name = redo ? "redo" : "undo";
    def.label = redo ? "Redo" : "Undo";
    def.roles = {"web", "cli"};
    def.exec = [redo](ExecContext& ctx, const boost::json::object& args) { return undoOrRedo(ctx, args, redo); };
    if (auto e = registry.add(std::move(def))) throw std::logic_error(e->message);
  }
}

}  // namespace vemo
