#pragma once
// Version-1 vault documents: the older single-list format a stored vault or a backup may still
// hold. They are checked, converted to version 2 when opened, and never written.
//
//   {"version": 1, "items": [{"id": "a1", "done": false, "title": "Dentist", "body": "",
//     "date": "2026-02-03T09:30:45.000Z", "end": "2026-02-03T10:30:00.000Z", "folder": "",
//     "updated": "2026-01-20T08:00:00.000Z"}]}
//
// becomes the baseline records of a new vault plus item:a1, an event in Personal whose start is
// the 09:30:45 UTC instant read on this device's clock with the seconds set to 00 (10:30:00 in
// Ljubljana in winter). The device's zone is passed in; nothing here reads a clock.
#include "core/time/or_message.hpp"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr std::string_view kInvalidVersion1Vault = "Invalid vault";
inline constexpr std::string_view kInvalidVersion1Item = "Invalid item";
inline constexpr std::string_view kInvalidVersion1Field = "Invalid field";
inline constexpr std::string_view kInvalidVersion1Time = "Invalid event time";
inline constexpr std::size_t kMaxVersion1Items = 10000;

// Minutes east of UTC on this device at an instant (Unix milliseconds); 60 for CET.
using ZoneOffset = std::function<int(double instantMillis)>;

// The first failure of the version-1 checks for the product kind (`calendar` adds the event
// time checks), or none when the document passes.
std::optional<std::string> checkVersion1(const boost::json::value& document, std::string_view kind);

// Unix milliseconds of a date text as the page's Date.parse reads the ISO forms: YYYY,
// YYYY-MM, YYYY-MM-DD (UTC), or a date with THH:MM[:SS[.sss]] and Z or ±HH:MM. A date-time
// without a zone is local time: `zone` turns it into an instant. NaN when unreadable.
double parseDateText(std::string_view text, const ZoneOffset& zone);

// The version-2 document of a stored document for the kind `calendar`: a version-2 document is
// only checked; a version-1 document is checked, converted and the result checked as version 2.
// The refusal is the first failing check's message.
OrMessage<boost::json::object> toVersion2(const boost::json::value& document, std::string_view kind,
                                          const ZoneOffset& zone);

}  // namespace vemo
