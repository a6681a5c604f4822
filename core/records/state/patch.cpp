/*
 * Turns patch entries into JSON. patchToJson calls `side` once for each direction, and
 * patchesToJson maps a list in its given order.
 */
#include "core/records/state/patch.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace vemo {
namespace {

// `kind` decides which pair of pointers is read; the other pair is ignored. A null pointer becomes
// JSON null, which marks a record or body that doesn't exist on that side.
boost::json::value side(const PatchEntry& e, bool after) {
  if (e.kind == PatchKind::rec) {
    const RecordPtr& r = after ? e.afterRec : e.beforeRec;
    return r ? boost::json::value(r->fields()) : boost::json::value(nullptr);
  }
  const BodyPtr& b = after ? e.afterBody : e.beforeBody;
  return b ? boost::json::value(b->text) : boost::json::value(nullptr);
}

}  // namespace

boost::json::value patchToJson(const PatchEntry& entry) {
  boost::json::object out;
  out["kind"] = entry.kind == PatchKind::rec ? "rec" : "body";
  out["id"] = entry.id;
  out["before"] = side(entry, false);
  out["after"] = side(entry, true);
  return out;
}

boost::json::value patchesToJson(const std::vector<PatchEntry>& entries) {
  boost::json::array out;
  out.reserve(entries.size());
  for (const auto& e : entries) out.push_back(patchToJson(e));
  return out;
}

}  // namespace vemo
