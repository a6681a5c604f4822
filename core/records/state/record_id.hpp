#pragma once
// Record identities.
//
// A record id is `{prefix}:{rest}`: the prefix is one or more lower-case ASCII letters and names
// the record's stored type, the rest is 1 to 200 characters without white space. The prefixes
// `todo`, `event`, `note` and `item` all name the stored type `item`, because todos, events and
// notes are one item record seen through its facets:
//
//   isRecordId("person:ana")      == true
//   idKind("todo:01kd…")          == "item"
//   localPart("note:2026-03-14")  == "2026-03-14"
//
// Mail-thread ids (`mail:t_` and 16 to 64 characters of a-z and 2-7) are a second id space; an
// item may name one as its `about` link, but it never resolves to a record here.
#include <string_view>

namespace vemo {

// True for `{prefix}:{rest}` as above. White space is any Unicode white-space character.
bool isRecordId(std::string_view id);

// The prefix, with `todo`, `event` and `note` mapped to `item`; empty when there is no colon.
std::string_view idKind(std::string_view id);

// Everything after the first colon (the whole text when there is none).
std::string_view localPart(std::string_view id);

bool isMailThreadId(std::string_view id);

}  // namespace vemo
