#pragma once
// Reading an iCalendar file (RFC 5545) into review rows for the calendar import.
//
// Only individual events with floating local times or all-day dates are taken. Anything the
// vault cannot represent exactly (zones, UTC instants, recurrence, alarms, invitations,
// attachments) refuses its own event, never the file, and is never converted:
//
//   BEGIN:VEVENT
//   DTSTART;VALUE=DATE:20260203      → row 1: all-day 2026-02-03 to 2026-02-04, selected
//   DTEND;VALUE=DATE:20260204
//   SUMMARY:Trip
//   END:VEVENT
//   BEGIN:VEVENT
//   DTSTART;TZID=Europe/Ljubljana:20260203T090000
//   …                                → row 2: problem "Error: Unsupported zone, …", not selected
//
// Properties the event keeps only as text (UID, timestamps, status, …) are appended to the body
// under "Imported iCalendar metadata (text only):". A row matching an earlier row of the file,
// or an existing event, by title, start and end is a possible duplicate and starts unselected.
// The whole file is refused only when it is too large, incomplete, holds time-zone, task or
// journal components, or has no events or more than 500.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"
#include "core/time/or_message.hpp"

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::size_t kMaxIcsBytes = 1000000;
inline constexpr std::size_t kMaxIcsEvents = 500;
inline constexpr std::string_view kIcsFileTooLarge = "Choose a file up to 1 MiB";
inline constexpr std::string_view kIcsNotUtf8 = "The file is not valid UTF-8 text.";
inline constexpr std::string_view kIcsIncomplete = "Choose a complete ICS file up to 1 MiB";
inline constexpr std::string_view kIcsComponents =
    "This file includes unsupported time-zone, task or journal components. Export standalone local events separately.";
inline constexpr std::string_view kIcsEventCount = "Import 1–500 individual events";
inline constexpr std::string_view kIcsUnsupported =
    "Unsupported zone, recurrence, invitation, alarm or attachment; event was not converted";
inline constexpr std::string_view kIcsTransparent = "Transparent events cannot be imported as busy local events";
inline constexpr std::string_view kIcsCancelled = "Cancelled events are not imported as active appointments";
inline constexpr std::string_view kIcsNotFloating = "Only floating local dates/times are supported";
inline constexpr std::string_view kIcsTypesDiffer = "Start/end date types must match";
inline constexpr std::string_view kIcsInvalidEvent = "Invalid event title, description or time range";
inline constexpr std::string_view kIcsMetadataHeading = "Imported iCalendar metadata (text only):";

struct ReviewRow {
  std::string id;     // item: and a random UUID
  std::string title;  // may be empty
  std::string body;
  std::string start;  // both Days, or both 19-character LocalDateTimes; empty when unread
  std::string end;
  bool allDay = false;
  std::string location;
  std::string key;     // position in the file, from "1"
  std::string parent;  // always empty here
  bool duplicate = false;
  std::string problem;  // "Error: …", or empty
  bool selected = false;
};

// Makes the identity of the row at a 0-based position.
using RowIdSource = std::function<std::string(std::size_t)>;

// The text of a file (already decoded). `records` are the vault's records, for duplicates.
OrMessage<std::vector<ReviewRow>> readIcs(std::string_view text, std::span<const RecordPtr> records,
                                          const RowIdSource& newId);

// The bytes of a chosen file: the 1000000-byte limit and UTF-8 decoding, then `readIcs`.
OrMessage<std::vector<ReviewRow>> reviewIcsFile(std::string_view bytes, std::span<const RecordPtr> records,
                                                const RowIdSource& newId);

// The event checks every row passes: a title, a body within bounds, real days and times, and
// an end after the start. The import checks reviewed rows again with it.
bool isValidReviewEvent(const ReviewRow& row);

// "item:" and a version-4 UUID made from 16 random bytes (missing bytes count as 0).
std::string rowIdFromBytes(std::span<const std::uint8_t> bytes);

// {"id","title","body","fields":{"start","end","allDay","location"},"key","parent","duplicate",
//  "problem","selected"}
boost::json::object toJson(const ReviewRow& row);

// The JSON text of every record paired with its body text ("" when none), sorted by identity:
// taken when a file is read and compared before importing, so an import never lands on a vault
// that changed meanwhile.
std::string vaultFingerprint(const VaultState& state);

}  // namespace vemo
