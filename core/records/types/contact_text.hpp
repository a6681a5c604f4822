#pragma once
// Whether typed contact text looks like an e-mail address or a phone number. Loose on purpose:
// it catches slips (a missing "@", a name typed into the phone field), not every bad address.
//
//   looksLikeEmail("ana@example.com") == true;   looksLikeEmail("ana at example") == false
//   looksLikePhone("+386 (40) 000-000") == true; looksLikePhone("call me") == false
#include <string_view>

namespace vemo {

// One run of non-space characters without "@", an "@", and another such run.
bool looksLikeEmail(std::string_view text);

// An optional "+", then at least three digits, spaces, brackets, points, slashes or dashes.
bool looksLikePhone(std::string_view text);

}  // namespace vemo
