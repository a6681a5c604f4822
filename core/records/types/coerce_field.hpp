#pragma once
// An entered value made into a field's stored value, by the field's kind. The generic property
// edit and page creation run every entry through it:
//
//   coerceField(state, *fieldDef("bill", "amount"), "1.234,50", today)   → 123450 (cents)
//   coerceField(state, *fieldDef("todo", "day"), "jutri", "2026-03-04")   → "2026-03-05"
//   coerceField(state, *fieldDef("todo", "time"), "9.30", today)          → "09:30"
//   coerceField(state, *fieldDef("person", "tags"), " a, b ,A,", today)   → ["a","b"]
//   coerceField(state, *fieldDef("person", "org"), "person:x", today)     → invalid: not an organization
//
// By kind: text, long text and web addresses are trimmed and cut to 10000 characters; e-mail
// addresses and phone numbers must look like one; numbers take "," or "." as the decimal mark and
// are stored as integers when whole; money is euros into integer cents (money_text.hpp); dates go
// through the typed-day parser (yearly dates such as birthdays also take `--MM-DD`, and a day and
// month typed without a year stay without one); times through the clock parser into HH:MM;
// booleans from true/false, yes/no, da/ne, on/off, 1/0; tags are a comma-separated text or a list,
// trimmed, without repeats (compared without case); a select takes one of its options (matched
// without case, stored as written in the catalogue); a relation takes the id of an existing record
// of an allowed type (a list or comma-separated ids when it holds many) and stores the record's
// own id; a day range is "from – to" (en dash, "..", or " - "), one day (from and to alike) or an
// object {from, to}, stored as {"from","to"}.
//
// Empty entries (null, blank text, an empty list, a list of blanks) give null: there is nothing to
// store, so callers drop or remove the key. Entries that can't be read, read-only and computed
// fields fail `invalid` (a relation to a missing record `not-found`), with the field's key as the
// error's field; nothing throws.
#include "core/records/types/field_def.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/value.hpp>

#include <string_view>

namespace vemo {

OrError<boost::json::value> coerceField(const VaultState& state, const FieldDef& field,
                                        const boost::json::value& entered, std::string_view today);

}  // namespace vemo
