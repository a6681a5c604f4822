#pragma once
// Event text: one typed line becomes an event, as the command palette creates it.
//
//   parseEventText("drinks in 2 days at 7pm", "2026-02-03", "2026-02-03", "2026-02-03T10:17:00")
//     → title "drinks", start "2026-02-05T19:00", end "2026-02-05T20:00"
//   parseEventText("meet 3/4", …)  → "Use an unambiguous date such as 2026-11-10."
//
// The text is rewritten step by step (relative dates, twelve-hour clocks, number words) and then
// read by quick add; every refusal is the exact sentence the palette shows, and the first that
// applies wins.
#include "core/time/or_message.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct EventTextResult {
  std::string title;
  std::string start;  // a Day, or YYYY-MM-DDTHH:MM
  std::string end;
  bool allDay = false;
  std::string location;
  std::vector<long long> offsets;  // zero or one reminder offset, in minutes (≤ 0)
  std::optional<std::string> repeat;
  bool defaultTime = false;  // no time was given and 09:00 was assumed
};

inline constexpr std::size_t kMaxEventText = 2000;

OrMessage<EventTextResult> parseEventText(std::string_view text, std::string_view today,
                                          std::string_view defaultDay, std::string_view reference);

}  // namespace vemo
