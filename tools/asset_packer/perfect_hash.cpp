/*
 * Builds the seed and displacement pairs that give n keys n distinct slots. The key set is checked
 * first, then a fixed sequence of seeds is tried; for each one the keys are split into buckets and
 * a pair is searched per bucket, fullest bucket first. One bucket without a pair rejects the whole
 * seed. Nothing is random, so equal input gives an equal table.
 */
#include "tools/asset_packer/perfect_hash.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace vemo {
namespace {

// Keys per bucket on average: small enough that buckets place quickly, large enough that the
// displacement table stays a fraction of the entry table.
constexpr std::size_t kKeysPerBucket = 4;
constexpr std::uint64_t kSeedAttempts = 256;

struct Placement {
  std::vector<Displacement> displacements;
  bool placed = false;
};

Placement place(std::span<const std::string_view> keys, std::uint64_t seed,
                std::size_t bucketCount) {
  const std::size_t n = keys.size();
  std::vector<HashParts> parts(n);
  std::vector<std::vector<std::size_t>> buckets(bucketCount);
  for (std::size_t i = 0; i < n; ++i) {
    parts[i] = splitHash(hashKey(keys[i], seed));
    // Must stay the same reduction as in PerfectHashView::slot, or lookups would read another
    // bucket's pair.
    buckets[parts[i].bucket % bucketCount].push_back(i);
  }
  std::vector<std::size_t> order(bucketCount);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Big buckets go first, while many slots are free. The stable sort keeps equal sizes in index
  // order, so the result does not depend on the library's sort.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return buckets[a].size() > buckets[b].size();
  });

  Placement result;
  result.displacements.assign(bucketCount, Displacement{});
  std::vector<bool> occupied(n, false);
  // Slots claimed by the pair being tried, tagged by a try counter so nothing is cleared.
  std::vector<std::uint64_t> claimedBy(n, 0);
  std::uint64_t tryCount = 0;
  std::vector<std::size_t> slots;

  for (std::size_t b : order) {
    const auto& members = buckets[b];
    if (members.empty()) break;  // sorted by size: the rest are empty too
    bool found = false;
    for (std::uint32_t d0 = 0; d0 < n && !found; ++d0) {
      for (std::uint32_t d1 = 0; d1 < n && !found; ++d1) {
        ++tryCount;
        slots.clear();
        bool fits = true;
        for (std::size_t k : members) {
          // While d0 is 0, d1 only shifts the members together. With n = 4, members with (f1, f2)
          // of (1, 0) and (2, 0) collide for every d1 until d0 = 1 sends them to slots 1 and 2.
          const std::size_t s = slotFor(parts[k], {d0, d1}, n);
          if (occupied[s] || claimedBy[s] == tryCount) {
            fits = false;
            break;
          }
          claimedBy[s] = tryCount;
          slots.push_back(s);
        }
        if (fits) {
          for (std::size_t s : slots) occupied[s] = true;
          result.displacements[b] = {d0, d1};
          found = true;
        }
      }
    }
    if (!found) return result;
  }
  result.placed = true;
  return result;
}

}  // namespace

PerfectHashBuild buildPerfectHash(std::span<const std::string_view> keys) {
  if (keys.empty()) return {std::nullopt, "no keys"};
  // Displacements are 32-bit counters that run up to n; a larger n would let them wrap and never
  // end the loop.
  if (keys.size() > std::numeric_limits<std::uint32_t>::max()) return {std::nullopt, "too many keys"};
  std::vector<std::string_view> sorted(keys.begin(), keys.end());
  std::sort(sorted.begin(), sorted.end());
  // Equal keys hash alike under every seed, so they would use up all attempts. Sorting a copy
  // makes them neighbours.
  if (auto dup = std::adjacent_find(sorted.begin(), sorted.end()); dup != sorted.end()) {
    return {std::nullopt, "duplicate key: " + std::string(*dup)};
  }

  // Rounds up, so there is at least one bucket: 1 key gives 1, 9 keys give 3.
  const std::size_t bucketCount = (keys.size() + kKeysPerBucket - 1) / kKeysPerBucket;
  for (std::uint64_t attempt = 0; attempt < kSeedAttempts; ++attempt) {
    const std::uint64_t seed = perfect_hash_detail::mix(attempt + 0x5eed);
    Placement placement = place(keys, seed, bucketCount);
    if (placement.placed) {
      return {PerfectHash{seed, std::move(placement.displacements), keys.size()}, {}};
    }
  }
  return {std::nullopt, "no seed placed every key"};
}

}  // namespace vemo
