/*
 * Builds vault states, looks things up in them and derives new states from old ones. Both
 * makeState forms end in the one that takes finished bodies, and applyPatches edits copies of the
 * two maps and wraps them in a new state. The alias index is built on first use and handed on to
 * the next state while no patch could have changed it.
 */
#include "core/records/state/vault_state.hpp"

namespace vemo {

RecordPtr VaultState::record(std::string_view id) const {
  if (id.empty()) return nullptr;
  const RecordPtr* found = recs_.find(id);
  return found ? *found : nullptr;
}

BodyPtr VaultState::bodyEntry(std::string_view id) const {
  const BodyPtr* found = bodies_.find(id);
  return found ? *found : nullptr;
}

// The pointer reaches into the shared body, so it is valid only while a state or a BodyPtr still
// holds that body. The same goes for etag().
const std::string* VaultState::body(std::string_view id) const {
  const BodyPtr* found = bodies_.find(id);
  return found ? &(*found)->text : nullptr;
}

const std::string* VaultState::etag(std::string_view id) const {
  const BodyPtr* found = bodies_.find(id);
  return found ? &(*found)->etag() : nullptr;
}

const IdAliases& VaultState::idAliases() const {
  // Tests for a missing index, not an empty one, so a vault without aliases is scanned only once.
  if (!idAliases_) {
    auto index = std::make_shared<IdAliases>();
    recs_.forEach([&](std::string_view id, const RecordPtr& r) {
      const auto* ids = r->field("ids");
      if (ids == nullptr || !ids->is_array()) return;
      for (const auto& alias : ids->get_array()) {
        // Assigning overwrites an earlier entry, which is what lets a later record win.
        if (alias.is_string()) (*index)[std::string(alias.get_string())] = std::string(id);
      }
    });
    idAliases_ = std::move(index);
  }
  return *idAliases_;
}

StatePtr makeState(std::span<const RecordPtr> records,
                   std::span<const std::pair<std::string, std::string>> bodies, std::int64_t rev) {
  std::vector<std::pair<std::string, BodyPtr>> withEtags;
  withEtags.reserve(bodies.size());
  for (const auto& [id, text] : bodies) withEtags.emplace_back(id, makeBody(text));
  return makeState(records, withEtags, rev);
}

StatePtr makeState(std::span<const RecordPtr> records,
                   std::span<const std::pair<std::string, BodyPtr>> bodies, std::int64_t rev) {
  auto recs = VaultState::RecordMap::build(
      records.size(), [&](std::size_t i) { return records[i]->id(); }, [&](std::size_t i) { return records[i]; });
  auto bodyMap = VaultState::BodyMap::build(
      bodies.size(), [&](std::size_t i) { return std::string_view(bodies[i].first); },
      [&](std::size_t i) { return bodies[i].second; });
  return std::make_shared<const VaultState>(std::move(recs), std::move(bodyMap), rev);
}

std::vector<std::string_view> recordTextPieces(const VaultState& state) {
  std::vector<std::string_view> pieces;
  // The last piece while it is a run of one document's bytes.
  const std::string* runSource = nullptr;
  state.recs().forEach([&](std::string_view, const RecordPtr& r) {
    const std::string_view text = r->json();
    const std::string* source = r->source();
    // A record without a source never joins a run, even when the one before it has none either.
    if (source != nullptr && source == runSource) {
      const std::string_view run = pieces.back();
      const char* runEnd = run.data() + run.size();
      // The address test must come first: only when this text starts one byte past the run is the
      // byte at runEnd known to lie between two records of the same document. A run at bytes 1 to
      // 10 grows when the comma is byte 11 and the next text starts at byte 12.
      if (text.data() == runEnd + 1 && *runEnd == ',') {
        pieces.back() = std::string_view(run.data(), run.size() + 1 + text.size());
        return;
      }
    }
    runSource = source;
    pieces.push_back(text);
  });
  return pieces;
}

namespace {

bool listsIds(const RecordPtr& r) { return r && r->field("ids") != nullptr; }

}  // namespace

StatePtr applyPatches(const StatePtr& state, std::span<const PatchEntry> patches,
                      std::optional<std::int64_t> rev) {
  if (patches.empty() && !rev) return state;
  // Copies of the maps share all their nodes; a set below clones only what it touches.
  VaultState::RecordMap recs = state->recs_;
  VaultState::BodyMap bodies = state->bodies_;
  bool aliasesStay = true;
  for (const auto& p : patches) {
    if (p.kind == PatchKind::rec) {
      // Looks at the new record, the stored one and the one the patch names as its before value,
      // since `ids` on any of them can add, change or drop an alias.
      if (listsIds(p.afterRec) || listsIds(state->record(p.id)) || listsIds(p.beforeRec)) {
        aliasesStay = false;
      }
      if (p.afterRec) {
        recs.set(p.id, p.afterRec);
      } else {
        recs.erase(p.id);
      }
    } else if (p.afterBody) {
      bodies.set(p.id, p.afterBody);
    } else {
      bodies.erase(p.id);
    }
  }
  auto next = std::make_shared<VaultState>(std::move(recs), std::move(bodies),
                                           rev ? *rev : state->rev_ + 1);
  // Copies only the pointer. When the old state never built its index, this is null and the new
  // state builds its own on demand.
  if (aliasesStay) next->idAliases_ = state->idAliases_;
  return next;
}

}  // namespace vemo
