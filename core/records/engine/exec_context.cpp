/*
 * Carries out one call's reads and writes against a working state. Each write goes through store,
 * which notes the first-seen value of an id and then swaps in the state applyPatches returns, so
 * later reads in the call see earlier writes. changes() compares those first values with the
 * current ones to get the net effect. Nested ops share the context, and their writes and log lines
 * join the outer call's. Nothing is rolled back on failure: writes already made stay in the
 * context, and whoever owns it must discard it.
 */
#include "core/records/engine/exec_context.hpp"

#include "core/records/state/deep_equal.hpp"
#include "core/records/engine/engine.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"

namespace vemo {

FieldEdit& FieldEdit::put(std::string_view key, boost::json::value value) {
  setKeepOrder(set, key, std::move(value));
  return *this;
}

// Also takes back an earlier put of the same key, so `set` does not carry a value that is about to
// be removed.
FieldEdit& FieldEdit::drop(std::string_view key) {
  eraseKeepOrder(set, key);
  remove.emplace_back(key);
  return *this;
}

// The call, the env and its registry are kept by reference or pointer, so all three must outlive
// the context.
ExecContext::ExecContext(StatePtr state, const OpCall& call, const OpEnv& env)
    : state_(std::move(state)),
      call_(call),
      env_(env),
      ops_(&env.ops),
      who_(actorString(env.actor)) {}

OrError<RecordPtr> ExecContext::must(std::string_view id, std::string_view type) const {
  RecordPtr r = get(id);
  if (!r || (!type.empty() && r->type() != type)) {
    return OpError::notFound(type.empty() ? std::string("Record not found") : std::string(type) + " not found");
  }
  return r;
}

OrError<RecordPtr> ExecContext::create(const boost::json::object& fields) {
  std::string_view id = stringMember(fields, "id");
  if (resolveRecord(*state_, id)) return OpError::invalid(std::string(id) + " already exists");
  boost::json::object record;
  // Six extra slots: two defaults and four stamps, so a record given 3 fields reserves 9.
  record.reserve(fields.size() + 6);
  // Defaults go in before the caller's fields, which may replace them. The stamps go in after, so
  // caller values for those four keys do not survive.
  record["aliases"] = boost::json::array();
  record["archived"] = nullptr;
  for (const auto& m : fields) setKeepOrder(record, m.key(), m.value());
  setKeepOrder(record, "created", boost::json::string(now()));
  setKeepOrder(record, "updated", boost::json::string(now()));
  setKeepOrder(record, "createdBy", boost::json::string(who_));
  setKeepOrder(record, "updatedBy", boost::json::string(who_));
  RecordPtr made = makeRecord(std::move(record));
  store(PatchEntry::rec(std::string(made->id()), nullptr, made));
  return made;
}

OrError<RecordPtr> ExecContext::patch(std::string_view id, const FieldEdit& edit, bool stamp) {
  auto old = must(id);
  if (!old) return old.error();
  // Edits a copy, because the old record goes into the patch entry as its before value.
  boost::json::object record = (*old)->fields();
  for (const auto& m : edit.set) setKeepOrder(record, m.key(), m.value());
  // Stamping after the sets overrides an `updated` or `updatedBy` in the edit; with `stamp` false
  // the edit's own values stand.
  if (stamp) {
    setKeepOrder(record, "updated", boost::json::string(now()));
    setKeepOrder(record, "updatedBy", boost::json::string(who_));
  }
  // Must stay last: a key that is both set and removed ends up absent.
  for (const auto& key : edit.remove) eraseKeepOrder(record, key);
  RecordPtr made = makeRecord(std::move(record));
  store(PatchEntry::rec(std::string(id), *old, made));
  return made;
}

Status ExecContext::remove(std::string_view id) {
  auto old = must(id);
  if (!old) return old.error();
  store(PatchEntry::rec(std::string(id), *old, nullptr));
  if (BodyPtr b = state_->bodyEntry(id)) store(PatchEntry::body(std::string(id), b, nullptr));
  return std::nullopt;
}

// Adds no stamps and does not check whether the record exists. A nullopt body leaves the current
// one alone, whereas in setBody it means removal.
void ExecContext::restore(RecordPtr record, std::optional<std::string> body) {
  // Copied out first, since the record is moved into the entry while its id is still needed for
  // the body.
  std::string id(record->id());
  store(PatchEntry::rec(id, get(id), std::move(record)));
  if (body) setBody(id, std::move(body));
}

void ExecContext::setBody(std::string_view id, std::optional<std::string> text) {
  const std::string* current = state_->body(id);
  if (!text) {
    if (current) store(PatchEntry::body(std::string(id), state_->bodyEntry(id), nullptr));
    return;
  }
  // Storing equal text would replace the current entry and mark the body as touched for no change.
  if (current && *current == *text) return;
  store(PatchEntry::body(std::string(id), state_->bodyEntry(id), makeBody(std::move(*text))));
}

void ExecContext::setBodyEntry(std::string_view id, BodyPtr body) {
  BodyPtr current = state_->bodyEntry(id);
  if (!body) {
    if (current) store(PatchEntry::body(std::string(id), current, nullptr));
    return;
  }
  // Only the text is compared, so a body with the same text but another etag is not stored.
  if (current && current->text == body->text) return;
  store(PatchEntry::body(std::string(id), current, std::move(body)));
}

void ExecContext::log(std::string verb, std::string subject, std::string text) {
  activity_.push_back({std::move(verb), std::move(subject), std::move(text), call_.opId, now(), who_});
}

void ExecContext::store(PatchEntry entry) {
  if (entry.kind == PatchKind::rec) {
    // Must run before the state is replaced below. emplace keeps an existing value: for a title
    // going A, B, C the remembered record is still the one with A, and the id is listed once.
    if (recBefore_.emplace(entry.id, state_->record(entry.id)).second) recOrder_.push_back(entry.id);
  } else {
    if (bodyBefore_.emplace(entry.id, state_->bodyEntry(entry.id)).second) bodyOrder_.push_back(entry.id);
  }
  state_ = applyPatches(state_, std::span<const PatchEntry>(&entry, 1), state_->rev());
}

std::vector<PatchEntry> ExecContext::changes() const {
  std::vector<PatchEntry> out;
  for (const auto& id : recOrder_) {
    const RecordPtr& before = recBefore_.at(id);
    RecordPtr after = state_->record(id);
    // Covers a record created and then removed in the same call: null before, null after, nothing
    // to report.
    if (before == after) continue;
    // A record edited and then put back is a new object with equal contents, so pointers alone
    // would report a change.
    if (before && after && deepEqual(boost::json::value(before->fields()), boost::json::value(after->fields()))) continue;
    out.push_back(PatchEntry::rec(id, before, after));
  }
  for (const auto& id : bodyOrder_) {
    const BodyPtr& before = bodyBefore_.at(id);
    BodyPtr after = state_->bodyEntry(id);
    if (before == after) continue;
    if (before && after && before->text == after->text) continue;
    out.push_back(PatchEntry::body(id, before, after));
  }
  return out;
}

std::optional<RecordPtr> ExecContext::recordBefore(std::string_view id) const {
  auto it = recBefore_.find(std::string(id));
  if (it == recBefore_.end()) return std::nullopt;
  return it->second;
}

std::optional<BodyPtr> ExecContext::bodyBefore(std::string_view id) const {
  auto it = bodyBefore_.find(std::string(id));
  if (it == bodyBefore_.end()) return std::nullopt;
  return it->second;
}

Status ExecContext::runNested(std::string_view op, const boost::json::value& args) {
  // Keeps the outer call's id, time and actor, so a rewrite sees the nested op as part of the same
  // transaction.
  OpCall nested{call_.opId, std::string(op), args, call_.at, call_.actor};
  // The replacement calls are all worked out from the state at this point, before the first runs;
  // they then run in order, each seeing the writes of those before it.
  auto calls = rewriteCall(*ops_, *state_, nested);
  if (!calls) return calls.error();
  for (const auto& c : *calls) {
    const OpDef* def = ops_->find(c.op);
    if (def == nullptr) return OpError::invalid("Unknown op " + c.op);
    // Arguments that are not an object, null included, reach the body as an empty object.
    auto outcome = def->exec(*this, c.args.is_object() ? c.args.get_object() : boost::json::object());
    if (!outcome) return outcome.error();
  }
  return std::nullopt;
}

}  // namespace vemo
