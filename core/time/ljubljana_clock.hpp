#pragma once
// Wall-clock reading of an instant in the fixed zone Europe/Ljubljana.
//
// The application clock gives `now` and `today` in Ljubljana whatever the device's own zone.
// The page reads them through the browser's zone data; this is the same conversion as a pure
// function, for the tool, the tests and any native caller:
//
//   ljubljanaNow(Date.UTC(2026, 6, 1, 1, 30))   == "2026-07-01T03:30:00"   // CEST, UTC+2
//   ljubljanaNow(Date.UTC(2026, 0, 1, 23, 30))  == "2026-01-02T00:30:00"   // CET, UTC+1
//
// The zone's rules: CET (UTC+1) until 27 November 1982, then European summer time from the
// last Sunday of March at 01:00 UTC to the last Sunday of September (until 1995) or of October
// (from 1996) at 01:00 UTC. Wartime rules before 1946 are not modelled.
#include <string>

namespace vemo {

// Offset from UTC in minutes (60 or 120) at the instant (Unix milliseconds).
int ljubljanaOffsetMinutes(double instantMillis);

// Wall-clock milliseconds of the instant's Ljubljana reading, sub-second part kept.
double ljubljanaWallMillis(double instantMillis);

// The `now` value (LocalDateTime) at the instant.
std::string ljubljanaNow(double instantMillis);

}  // namespace vemo
