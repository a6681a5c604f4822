#pragma once
// An insertion-ordered map from string keys to small shared values, with cheap copies.
//
// A vault state holds up to 20000 records; every operation makes a new state that differs in a
// handful of entries. Copying a whole map per change would cost more than the operation, so the
// map is persistent: a copy shares everything, and a change clones only the one index bucket and
// the one order chunk it touches (plus the two small top tables, once per batch of changes).
//
//   PersistentOrderedMap<std::shared_ptr<const Record>> a;
//   a.set("item:1", r1);
//   auto b = a;            // shares all storage
//   b.set("item:2", r2);   // a still holds one entry; b holds two, in insertion order
//
// Order follows a script's Map: replacing a key keeps its place, a new key (or one removed and
// set again) goes to the end. Values are copied, so they should be cheap (shared pointers).
// Not thread-safe: the owner's single thread builds and reads states.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

template <class V>
class PersistentOrderedMap {
  static constexpr std::size_t kBuckets = 1024;
  static constexpr std::size_t kChunk = 32;

  // A key's hash and place; its text lives once, in its slot, so copying a bucket on write
  // copies no strings.
  struct IndexEntry {
    std::size_t hash;
    std::uint32_t seq;
  };
  using Bucket = std::vector<IndexEntry>;
  struct Slot {
    std::string key;
    V value{};
    bool live = false;
  };
  using Chunk = std::array<Slot, kChunk>;
  using BucketTable = std::array<std::shared_ptr<Bucket>, kBuckets>;
  using ChunkTable = std::vector<std::shared_ptr<Chunk>>;

 public:
  PersistentOrderedMap() = default;

  // The map that `set(keyAt(i), valueAt(i))` for i = 0 … n-1 would build, made in one pass
  // (a vault is loaded this way): every bucket sized once, no copy-on-write checks.
  template <class KeyAt, class ValueAt>
  static PersistentOrderedMap build(std::size_t n, KeyAt&& keyAt, ValueAt&& valueAt) {
    PersistentOrderedMap m;
    if (n == 0) return m;
    std::vector<std::size_t> hashes(n);
    std::array<std::uint32_t, kBuckets> counts{};
    for (std::size_t i = 0; i < n; ++i) {
      hashes[i] = hashOf(keyAt(i));
      ++counts[hashes[i] % kBuckets];
    }
    m.buckets_ = std::make_shared<BucketTable>();
    for (std::size_t b = 0; b < kBuckets; ++b) {
      if (counts[b] == 0) continue;
      (*m.buckets_)[b] = std::make_shared<Bucket>();
      (*m.buckets_)[b]->reserve(counts[b]);
    }
    m.chunks_ = std::make_shared<ChunkTable>((n + kChunk - 1) / kChunk);
    for (std::size_t i = 0; i < n; ++i) {
      std::string_view key = keyAt(i);
      Bucket& bucket = *(*m.buckets_)[hashes[i] % kBuckets];
      Slot* slot = nullptr;
      for (const auto& e : bucket) {
        if (e.hash == hashes[i] && m.slotAt(e.seq).key == key) {
          slot = &(*(*m.chunks_)[e.seq / kChunk])[e.seq % kChunk];
          break;
        }
      }
      if (slot == nullptr) {
        std::uint32_t seq = m.next_++;
        bucket.push_back({hashes[i], seq});
        auto& chunk = (*m.chunks_)[seq / kChunk];
        if (!chunk) chunk = std::make_shared<Chunk>();
        slot = &(*chunk)[seq % kChunk];
        slot->key = std::string(key);
        slot->live = true;
        ++m.size_;
      }
      slot->value = valueAt(i);
    }
    m.chunks_->resize((m.next_ + kChunk - 1) / kChunk);
    return m;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const V* find(std::string_view key) const {
    if (!buckets_) return nullptr;
    std::size_t hash = hashOf(key);
    const auto& bucket = (*buckets_)[hash % kBuckets];
    if (!bucket) return nullptr;
    for (const auto& e : *bucket) {
      if (e.hash != hash) continue;
      const Slot& slot = slotAt(e.seq);
      if (slot.key == key) return &slot.value;
    }
    return nullptr;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  void set(std::string_view key, V value) {
    std::size_t hash = hashOf(key);
    Bucket& bucket = ownBucket(hash % kBuckets);
    for (const auto& e : bucket) {
      if (e.hash == hash && slotAt(e.seq).key == key) {
        ownSlot(e.seq).value = std::move(value);
        return;
      }
    }
    std::uint32_t seq = next_++;
    bucket.push_back({hash, seq});
    Slot& slot = ownSlot(seq);
    slot.key = std::string(key);
    slot.value = std::move(value);
    slot.live = true;
    ++size_;
  }

  bool erase(std::string_view key) {
    if (!contains(key)) return false;
    std::size_t hash = hashOf(key);
    Bucket& bucket = ownBucket(hash % kBuckets);
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
      if (it->hash == hash && slotAt(it->seq).key == key) {
        Slot& slot = ownSlot(it->seq);
        slot = Slot{};
        bucket.erase(it);
        --size_;
        return true;
      }
    }
    return false;
  }

  // Visits live entries in insertion order: fn(std::string_view key, const V& value).
  template <class Fn>
  void forEach(Fn&& fn) const {
    if (!chunks_) return;
    for (const auto& chunk : *chunks_) {
      if (!chunk) continue;
      for (const auto& slot : *chunk) {
        if (slot.live) fn(std::string_view(slot.key), slot.value);
      }
    }
  }

  // Visits until fn returns true; returns whether it did.
  template <class Fn>
  bool anyOf(Fn&& fn) const {
    if (!chunks_) return false;
    for (const auto& chunk : *chunks_) {
      if (!chunk) continue;
      for (const auto& slot : *chunk) {
        if (slot.live && fn(std::string_view(slot.key), slot.value)) return true;
      }
    }
    return false;
  }

  // Whether two maps share all their storage (no change between them).
  bool sameStorage(const PersistentOrderedMap& other) const {
    return buckets_ == other.buckets_ && chunks_ == other.chunks_;
  }

 private:
  static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

  const Slot& slotAt(std::uint32_t seq) const { return (*(*chunks_)[seq / kChunk])[seq % kChunk]; }

  // Copy-on-write: a table or node is cloned unless this map is its only owner.
  Bucket& ownBucket(std::size_t i) {
    if (!buckets_) {
      buckets_ = std::make_shared<BucketTable>();
    } else if (buckets_.use_count() > 1) {
      buckets_ = std::make_shared<BucketTable>(*buckets_);
    }
    auto& bucket = (*buckets_)[i];
    if (!bucket) {
      bucket = std::make_shared<Bucket>();
    } else if (bucket.use_count() > 1) {
      bucket = std::make_shared<Bucket>(*bucket);
    }
    return *bucket;
  }

  Slot& ownSlot(std::uint32_t seq) {
    if (!chunks_) {
      chunks_ = std::make_shared<ChunkTable>();
    } else if (chunks_.use_count() > 1) {
      chunks_ = std::make_shared<ChunkTable>(*chunks_);
    }
    std::size_t c = seq / kChunk;
    if (chunks_->size() <= c) chunks_->resize(c + 1);
    auto& chunk = (*chunks_)[c];
    if (!chunk) {
      chunk = std::make_shared<Chunk>();
    } else if (chunk.use_count() > 1) {
      chunk = std::make_shared<Chunk>(*chunk);
    }
    return (*chunk)[seq % kChunk];
  }

  std::shared_ptr<BucketTable> buckets_;
  std::shared_ptr<ChunkTable> chunks_;
  std::size_t size_ = 0;
  std::uint32_t next_ = 0;
};

}  // namespace vemo
