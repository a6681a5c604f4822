#pragma once
// `link.set`: the links of an item (its people, project, place and what it is about).
//
//   link.set {id "event:1", links {"place": null}}          → the place goes; `links` goes with
//                                                              it when nothing else is left
//   link.set {id "todo:1", links {"people": ["person:ana", "person:old-ana-id", "person:ana"]}}
//                                                            → people ["person:ana"]
//   link.set {id "todo:1", context "project:garden"}        → project set, place cleared
//
// `mergeLinks` lays the changes over the current links: null or an empty list removes a key,
// ids (and alias ids) resolve to their records, and each key accepts only its own type.
#include "core/records/engine/op_def.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/object.hpp>

namespace vemo {

OrError<boost::json::object> mergeLinks(const VaultState& state, const boost::json::object& links,
                                        const boost::json::object& changes);

void registerLinkSetOp(OpRegistry& registry);

}  // namespace vemo
