/*
 * Builds a large vault document as one JSON string for measurements. Items are appended after the
 * baseline records until the wanted record count is reached, and the text of each note goes into a
 * separate list of bodies, paired with the note's id. Everything about an item follows from its
 * index, with no clock or random source involved.
 */
#pragma once
// A generated vault at the size limits the session is measured at: 20000 records, about 5 MiB.
//
// The baseline records, then todos (a task, a day, a rank, a link), and every twentieth item a
// note with a body. Deterministic, so native and WebAssembly runs measure the same document.
#include "core/records/document/baseline.hpp"
#include "core/records/state/id.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace vemo::bench {

inline std::string benchItemId(std::size_t i) {
  std::array<std::uint8_t, 10> bytes{};
  // Multiplying spreads the index over many bits, and each byte takes a window three bits further
  // up, so neighbouring items get different bytes.
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<std::uint8_t>((i * 2654435761u) >> (b * 3));
  return (i % 20 == 0 ? "note:" : "todo:") + makeId(1767225600000.0 + static_cast<double>(i) * 1000, bytes);
}

inline std::string generateBenchVault(std::size_t records = 20000) {
  boost::json::array recs;
  boost::json::array bodies;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  const std::string words =
      "Prepare the quarterly notes for the planning meeting and send the agenda to everyone involved";
  // The baseline records count towards `records`, while `i` counts only the generated items. A
  // limit at or below the baseline's size adds no items.
  for (std::size_t i = 0; recs.size() < records; ++i) {
    std::string id = benchItemId(i);
    boost::json::object item{{"id", id},
                             {"type", "item"},
                             {"slug", "item-" + std::to_string(i)},
                             {"title", words.substr(0, 8 + i % 20) + " " + std::to_string(i)},
                             {"aliases", boost::json::array()},
                             {"archived", nullptr},
                             {"created", "2026-01-01T09:00:00"},
                             {"updated", "2026-01-02T10:30:00"},
                             {"createdBy", "kalo@mac"},
                             {"updatedBy", "kalo@mac"}};
    // Notes are items 0, 20, 40 and so on; their text is grown until it holds at least 400 bytes.
    if (i % 20 == 0) {
      item["body"] = boost::json::object{{"folder", "folder:notes-ideas"}};
      std::string text = "# Notes " + std::to_string(i) + "\n\n";
      while (text.size() < 400) text += words + ". ";
      // The body refers to its record by id alone, so this must be the very id the item was given.
      bodies.push_back(boost::json::array{boost::json::string(id), boost::json::string(text)});
    } else {
      // The day runs from 10 to 27, so it has two digits without padding and exists in March.
      item["task"] = boost::json::object{{"status", "todo"},
                                         {"done", nullptr},
                                         {"day", "2026-03-" + std::to_string(10 + i % 18)}};
      // Multiples of 20 went to the notes above, so the links fall on items 4, 8, 12, 16, 24 and
      // so on.
      if (i % 4 == 0) item["links"] = boost::json::object{{"people", boost::json::array{"person:me"}}};
    }
    recs.push_back(std::move(item));
  }
  boost::json::object doc{{"version", 2},
                          {"recs", std::move(recs)},
                          {"bodies", std::move(bodies)},
                          {"activity", boost::json::array()},
                          {"meta", boost::json::object{{"schemaVersion", 4}, {"rev", 1}, {"writes", 1}}},
                          {"prefs", boost::json::object()}};
  return boost::json::serialize(doc);
}

}  // namespace vemo::bench
