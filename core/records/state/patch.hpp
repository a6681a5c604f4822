#pragma once
// One change of one record or one body, the unit every state transition is made of.
//
//   PatchEntry::rec("item:1", before, after)     // after null: the record is removed
//   PatchEntry::body("item:1", before, after)    // after null: the body is removed
//
// An operation's result holds at most one entry per record and one per body, so its list can be
// applied forwards (`after`) or backwards (`before`).
#include "core/records/state/record.hpp"

#include <boost/json/value.hpp>

#include <string>
#include <vector>

namespace vemo {

enum class PatchKind { rec, body };

struct PatchEntry {
  PatchKind kind = PatchKind::rec;
  std::string id;
  // For `rec` entries; null when the record did not (or no longer does) exist.
  RecordPtr beforeRec, afterRec;
  // For `body` entries; null when there was (or is) no body.
  BodyPtr beforeBody, afterBody;

  static PatchEntry rec(std::string id, RecordPtr before, RecordPtr after) {
    return {PatchKind::rec, std::move(id), std::move(before), std::move(after), nullptr, nullptr};
  }
  static PatchEntry body(std::string id, BodyPtr before, BodyPtr after) {
    return {PatchKind::body, std::move(id), nullptr, nullptr, std::move(before), std::move(after)};
  }
  // The same change the other way round.
  PatchEntry inverse() const {
    return {kind, id, afterRec, beforeRec, afterBody, beforeBody};
  }
};

// {"kind", "id", "before", "after"}: records as objects, bodies as text, null for none.
boost::json::value patchToJson(const PatchEntry& entry);
boost::json::value patchesToJson(const std::vector<PatchEntry>& entries);

}  // namespace vemo
