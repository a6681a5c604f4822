#pragma once
// The vault in memory: one immutable value holding every record and body.
//
// A change never edits a state: `applyPatches` builds a new state that shares every record,
// body and map node the change did not touch. Derived views are cached on the state value
// (`memo`), so a state that has not changed never recomputes them and a new state starts with
// empty caches; the caches die with the state.
//
//   StatePtr s0 = makeState({record}, {{"item:1", "# Notes"}});
//   StatePtr s1 = applyPatches(s0, {PatchEntry::rec("item:1", record, edited)});
//   s1->rev() == 1;  s0->record("item:1") == record   // s0 is a consistent snapshot
//
// Bodies and their etags live in one map (an etag is stored beside its text), so the two always
// have exactly the same keys.
#include "core/records/state/patch.hpp"
#include "core/base/persistent_map.hpp"
#include "core/records/state/record.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vemo {

class VaultState;
using StatePtr = std::shared_ptr<const VaultState>;

// Extra ids listed in records' `ids` → the record that lists them (a later record wins).
using IdAliases = std::unordered_map<std::string, std::string>;

class VaultState {
 public:
  using RecordMap = PersistentOrderedMap<RecordPtr>;
  using BodyMap = PersistentOrderedMap<BodyPtr>;

  VaultState() = default;
  VaultState(RecordMap recs, BodyMap bodies, std::int64_t rev)
      : recs_(std::move(recs)), bodies_(std::move(bodies)), rev_(rev) {}

  const RecordMap& recs() const { return recs_; }
  const BodyMap& bodies() const { return bodies_; }
  std::int64_t rev() const { return rev_; }

  // The record with exactly this id, or null.
  RecordPtr record(std::string_view id) const;
  // The body text or its etag, or null when the record has no body.
  const std::string* body(std::string_view id) const;
  const std::string* etag(std::string_view id) const;
  BodyPtr bodyEntry(std::string_view id) const;

  // The cached value for `key` on this state, computed on first use. The key decides the type;
  // asking for one key with two types is a programming error.
  template <class T, class Compute>
  const T& memo(std::string_view key, Compute&& compute) const {
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) {
      it = cache_.emplace(std::string(key), std::make_shared<T>(compute())).first;
    }
    return *static_cast<const T*>(it->second.get());
  }
  // Whether `key` has been computed on this state (for tests of cache lifetimes).
  bool memoized(std::string_view key) const { return cache_.count(std::string(key)) > 0; }

  // The alias index of `ids`; carried to the next state by a change that touches no `ids`.
  const IdAliases& idAliases() const;

 private:
  friend StatePtr applyPatches(const StatePtr&, std::span<const PatchEntry>,
                               std::optional<std::int64_t>);

  RecordMap recs_;
  BodyMap bodies_;
  std::int64_t rev_ = 0;
  mutable std::unordered_map<std::string, std::shared_ptr<void>> cache_;
  mutable std::shared_ptr<const IdAliases> idAliases_;
};

// A state from records and [id, text] pairs. Each body gets its etag (computed on first use).
StatePtr makeState(std::span<const RecordPtr> records,
                   std::span<const std::pair<std::string, std::string>> bodies = {},
                   std::int64_t rev = 0);
// With bodies already made (their etags travel with them).
StatePtr makeState(std::span<const RecordPtr> records,
                   std::span<const std::pair<std::string, BodyPtr>> bodies, std::int64_t rev);

// The records' JSON texts in order, as pieces to join with commas (what `recs` holds): texts
// that lay side by side in the document they were read from make one piece with the commas
// between them, so writing a document again after a small change is a few large copies.
std::vector<std::string_view> recordTextPieces(const VaultState& state);

// Applies the entries in order. With no entries and no `rev`, returns `state` itself. The new
// revision is `rev` when given, else the old one plus 1. Maps no entry touched are shared.
StatePtr applyPatches(const StatePtr& state, std::span<const PatchEntry> patches,
                      std::optional<std::int64_t> rev = std::nullopt);

}  // namespace vemo
