#pragma once
// The check a document passes when it comes out of an envelope or goes into one.
//
// A document whose `version` is 2 goes through the version-2 document check; any other goes
// through the version-1 check for the product kind (a version-1 vault is only ever read,
// converted and then saved as version 2):
//
//   auto r = checkVaultDocument(bytes, "calendar");
//   if (!r.ok()) show(r.message());   // "Invalid Atrium vault", "Invalid item", …
//   else if (r.value() == 1) convert before opening;
//
// Bytes that are not JSON are refused with the JSON parser's message.
#include "core/time/or_message.hpp"

#include <string_view>

namespace vemo {

// The document's version (1 or 2) when it passes, else the first failing check's message.
OrMessage<int> checkVaultDocument(std::string_view bytes, std::string_view kind);

}  // namespace vemo
