#pragma once
// `people.field.set`: one contact or personal field of a person or organisation.
//
//   people.field.set {id "person:ana", key "emails", value [{"value":" ana@example.com ","pref":true}]}
//     → emails [{"value":"ana@example.com","pref":true}]; activity "Changed emails"
//   people.field.set {id "person:ana", key "birthday", value "--03-14"}
//   people.field.set {id "person:ana", key "emails", value []}     → the key is removed
//
// Contact lists hold up to 20 entries with at most one primary; e-mails and phone numbers must
// look like one. Groups are set by the owner only. Every refusal names the key as its field.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerPeopleFieldOp(OpRegistry& registry);

}  // namespace vemo
