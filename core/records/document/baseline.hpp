#pragma once
// The records a new vault starts with.
//
// Fourteen folders (`folder:notes-daily` … `folder:wiki-topics`), the owner's page `person:me`
// and the settings record `settings:main`, in that order, all created "2026-10-19T00:00:00" by
// `manual`. Fixed ids and timestamps make every new vault identical, so the baseline can be
// compared and tested as plain data:
//
//   newVault().front()  // {"id":"folder:notes-daily","type":"folder","slug":"notes-daily",
//                       //  "title":"Daily",…,"tree":"notes","parent":null,"dir":"daily",
//                       //  "locked":true,"role":"daily"}
#include <boost/json/object.hpp>

#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kBaselineTime = "2026-10-19T00:00:00";

std::vector<boost::json::object> newVault();

// What a locked folder with this role says when it refuses a rename, move or delete; empty for
// an unknown role.
std::string_view roleDescription(std::string_view role);

}  // namespace vemo
