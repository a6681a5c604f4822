#pragma once
// A minimal perfect hash over a fixed set of string keys (hash and displace).
//
// One seeded 64-bit hash of a key is split into three parts: a bucket, and two index parts f1
// and f2. Each bucket carries a displacement pair (d0, d1), and the key's slot is
// (f1 · d0 + f2 + d1) mod n, where n is the number of keys. The build searches a seed and one
// pair per bucket (largest bucket first) so that every key lands in its own slot; the table
// therefore has exactly n slots, and a lookup is one hash, one bucket read and one key
// comparison against the entry stored at the slot:
//
//   std::vector<std::string_view> keys{"/index.html", "/brand/icon-32.png"};
//   auto built = buildPerfectHash(keys);          // a PerfectHash, or the reason it failed
//   PerfectHashView view = built.hash->view();
//   view.slot("/index.html")                     // < 2, distinct from the other key's slot
//
// A string that is not a key also maps to some slot; the caller tells it apart by comparing
// the key stored there. The lookup half (hashKey, PerfectHashView) is header-only, so the
// generated tables use exactly the hash the build-time packer used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct Displacement {
  std::uint32_t d0 = 0;
  std::uint32_t d1 = 0;
  friend bool operator==(const Displacement&, const Displacement&) = default;
};

namespace perfect_hash_detail {

constexpr std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Little-endian on every platform, so a table generated on one machine works on another.
constexpr std::uint64_t load(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  return v;
}

}  // namespace perfect_hash_detail

// The seeded 64-bit key hash: eight bytes a step, each step mixed, the length folded in so
// keys that differ only by trailing zero bytes still differ.
constexpr std::uint64_t hashKey(std::string_view key, std::uint64_t seed) {
  using namespace perfect_hash_detail;
  constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;
  std::uint64_t h = seed ^ (static_cast<std::uint64_t>(key.size()) * kGolden);
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    h = (h ^ mix(load(key.data() + i, 8))) * kGolden;
  }
  h ^= mix(load(key.data() + i, key.size() - i) ^ kGolden);
  return mix(h);
}

// The three parts of one hash: 22 bits choose the bucket, 21 bits each feed the slot formula.
struct HashParts {
  std::uint64_t bucket;
  std::uint64_t f1;
  std::uint64_t f2;
};

constexpr HashParts splitHash(std::uint64_t h) {
  constexpr std::uint64_t kMask21 = (std::uint64_t{1} << 21) - 1;
  return {h >> 42, (h >> 21) & kMask21, h & kMask21};
}

constexpr std::size_t slotFor(const HashParts& parts, Displacement d, std::size_t size) {
  return static_cast<std::size_t>((parts.f1 * d.d0 + parts.f2 + d.d1) % size);
}

// The lookup side: a seed, one displacement pair per bucket, and the number of slots.
struct PerfectHashView {
  std::uint64_t seed = 0;
  std::span<const Displacement> displacements;
  std::size_t size = 0;

  // The only slot `key` can occupy. Requires size > 0.
  constexpr std::size_t slot(std::string_view key) const {
    const HashParts parts = splitHash(hashKey(key, seed));
    return slotFor(parts, displacements[parts.bucket % displacements.size()], size);
  }
};

// The build side: owns its displacements.
struct PerfectHash {
  std::uint64_t seed = 0;
  std::vector<Displacement> displacements;
  std::size_t size = 0;

  PerfectHashView view() const { return {seed, displacements, size}; }
};

struct PerfectHashBuild {
  std::optional<PerfectHash> hash;
  std::string error;  // why there is no hash: "duplicate key: /x", "no keys", …
};

// Searches a seed and displacements for `keys` (deterministic: the same keys give the same
// table). Fails on an empty or duplicated key set.
PerfectHashBuild buildPerfectHash(std::span<const std::string_view> keys);

}  // namespace vemo
