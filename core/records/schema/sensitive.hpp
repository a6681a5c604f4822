#pragma once
// The guard that keeps personal identification numbers out of the vault.
//
// `findSensitive` tells whether a text holds one of six kinds of number: a passport or ID-card
// number after its word, a personal tax number after its label, a registration number after its
// label, an SI VAT id, a number after a tax or registration key, and a 13-digit personal number
// that passes its checksum:
//
//   findSensitive("passport no. AB 1234567")   == true
//   findSensitive("si12345678")                == false   // the SI pattern wants upper case
//   findSensitive("0101990500006") / with spaces or dashes between digits: true when the
//       day, month and check digit agree
//
// Letters match without regard to case (except the SI pattern); "letter" is any letter of the
// scripts text::isLetter knows. Each scan is linear in practice: backtracking is bounded by what can
// still follow.
#include "core/records/engine/op_error.hpp"

#include <boost/json/object.hpp>

#include <optional>
#include <string_view>

namespace vemo {

bool findSensitive(std::string_view text);

// The name of the first pattern that matches, e.g. "personal tax number"; nullopt when none.
std::optional<std::string_view> sensitiveKind(std::string_view text);

// True when the 13 digits pass the personal-number check (day, month, weighted check digit).
bool isPersonalNumber(std::string_view thirteenDigits);

// Scans every string of a person or organisation record (nested lists and objects too), except
// an organisation's `taxId`. A hit fails with "ID numbers aren't stored in Atrium", field = the
// top-level key under which the string was found. Other types pass.
Status checkNoIdNumbers(const boost::json::object& record);

}  // namespace vemo
