#pragma once
// The calendar's own rules for stored data: the calendar catalogue, preparation buffers, the
// metadata of downloaded Google events and series memberships.
//
// The catalogue is checked before every save and by the vault document check; the record
// check runs the four rules on every record of a loaded, restored or committed vault:
//
//   validateCatalog({"version":1,"calendars":[],"defaultId":"Personal"})
//       == "Invalid calendar catalog."                     // a catalogue needs 1–500 calendars
//   checkCalendarRecord({"id":"item:a", …, "plumeBuffer":{"before":300,"after":0}})
//       == "Choose whole buffer minutes from 0 to 240."
//
// `registerCalendarChecks` adds the record check to the document check once; the calendar
// operations call it, so any program that can change a vault also checks calendar data.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr std::string_view kInvalidCatalog = "Invalid calendar catalog.";
inline constexpr std::string_view kInvalidCalendar = "Invalid calendar definition.";
inline constexpr std::string_view kInvalidGoogleCalendar = "Invalid Google calendar definition.";
inline constexpr std::string_view kInvalidDefaultCalendar = "Invalid default calendar.";
inline constexpr std::string_view kInvalidTemplate = "Invalid event template.";
inline constexpr std::string_view kInvalidBuffer = "Choose whole buffer minutes from 0 to 240.";
inline constexpr std::string_view kInvalidGoogleEvent = "Invalid Google event metadata";
inline constexpr std::string_view kInvalidGoogleAttendees = "Use a unique valid email address for each Google attendee.";
inline constexpr std::string_view kInvalidGuestVisibility = "Invalid Google guest visibility";
inline constexpr std::string_view kInvalidSeries = "Invalid event series";

// The nine calendar colours, in palette order.
bool isCalendarColor(std::string_view color);

// nullopt when the catalogue is valid, else the first matching message.
std::optional<std::string> validateCatalog(const boost::json::value& catalog);

// Exactly the keys `before` and `after`, each a whole number of minutes 0–240.
bool isValidBuffer(const boost::json::value& buffer);

// An address of the form text@text.text without blanks or angle brackets, at most 254 long.
bool isEmailAddress(std::string_view text);

// The catalogue (on the settings record), buffer, Google metadata and series rules, in that
// order; nullopt when the record passes.
std::optional<std::string> checkCalendarRecord(const boost::json::object& record);

// Adds `checkCalendarRecord` to the vault document check (once, however often it is called).
void registerCalendarChecks();

}  // namespace vemo
