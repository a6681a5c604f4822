/*
 * Fills one record list in three passes, people, projects, then items, and hands it to `makeState`
 * with a separate list of bodies. Titles, handles, tags and dates are derived from the loop index
 * by remainder, so each run yields the same vault. The references outside code name people and
 * projects made in the first two passes, so they have something to resolve to.
 */
#pragma once
// A generated vault for the reference and reminder benchmarks: 20000 records.
//
// 200 people and 50 projects; the rest are items: every tenth a note whose body mentions
// people, tags and wiki links, the others todos (some with `@handle` titles and people links)
// and events; every fifth item carries a reminder. Deterministic.
#include "core/records/state/vault_state.hpp"
#include "core/time/event_source.hpp"

#include <boost/json/object.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vemo::bench {

// `total` bounds the items alone: the 250 people and projects are made even for a smaller total.
// The default leaves room for 19750 items.
inline StatePtr generateRefsVault(std::size_t total = 20000) {
  std::vector<RecordPtr> records;
  std::vector<std::pair<std::string, std::string>> bodies;
  records.reserve(total);
  constexpr std::size_t kPeople = 200, kProjects = 50;
  // Days run from 10 to 27, so they need no zero padding and text order is date order. Index 18
  // gets day 10 again, so many records share a stamp.
  auto stamp = [](std::size_t i) { return "2026-01-" + std::to_string(10 + i % 18) + "T09:00:00"; };
  for (std::size_t i = 0; i < kPeople; ++i) {
    records.push_back(makeRecord(boost::json::object{
        {"id", "person:p" + std::to_string(i)}, {"type", "person"}, {"slug", "p" + std::to_string(i)},
        {"title", "Person " + std::to_string(i)}, {"handle", "p" + std::to_string(i)}, {"folder", "folder:wiki-people"},
        {"tags", boost::json::array()}, {"created", stamp(i)}, {"updated", stamp(i)}}));
  }
  for (std::size_t i = 0; i < kProjects; ++i) {
    records.push_back(makeRecord(boost::json::object{
        {"id", "project:j" + std::to_string(i)}, {"type", "project"}, {"slug", "j" + std::to_string(i)},
        {"title", "Project " + std::to_string(i)}, {"tag", "j" + std::to_string(i)}, {"status", "Active"},
        {"folder", "folder:wiki-projects"}, {"created", stamp(i)}, {"updated", stamp(i)}}));
  }
  for (std::size_t i = 0; records.size() < total; ++i) {
    const std::string id = "item:i" + std::to_string(i);
    const std::string person = std::to_string(i % kPeople);
    boost::json::object item{{"id", id}, {"type", "item"}, {"slug", "i" + std::to_string(i)},
                             {"created", stamp(i)}, {"updated", stamp(i)}, {"archived", nullptr}};
    const std::string day = "2026-03-" + std::to_string(10 + i % 18);
    if (i % 10 == 0) {
      item["title"] = "Meeting notes " + std::to_string(i);
      item["body"] = boost::json::object{{"folder", "folder:notes-ideas"}};
      std::string text = "# Notes\n\nMet @p" + person + " about #j" + std::to_string(i % kProjects) + ".\n";
      // The span and the fence hold handle-like words that a scan must pass over. For item 10 the
      // link names Person 70 while the mention is `@p10`.
      text += "See [[Person " + std::to_string((i * 7) % kPeople) + "]] and `@code` spans.\n```\n@p1 in code\n```\n";
      while (text.size() < 600) text += "Plain words without any references in them at all. ";
      // The text travels beside the record, whose own `body` object holds just the folder.
      bodies.emplace_back(id, std::move(text));
    } else if (i % 3 == 0) {
      item["title"] = "Workshop " + std::to_string(i);
      item["time"] = boost::json::object{{"start", day + "T10:00:00"}, {"end", day + "T11:00:00"},
                                         {"allDay", false}, {"source", kLocalSource},
                                         {"description", "With @p" + person}};
    } else {
      item["title"] = (i % 2 == 0 ? "Call @p" + person + " " : "Write report ") + std::to_string(i);
      item["task"] = boost::json::object{{"status", "todo"}, {"done", nullptr}, {"day", day}};
      if (i % 4 == 1) item["links"] = boost::json::object{{"people", boost::json::array{"person:p" + person}}};
    }
    if (i % 5 == 0) {
      boost::json::object entry{{"key", "r1"}};
      if (i % 2 == 0) {
        entry["offset"] = -15;
      } else {
        entry["at"] = day + "T08:00:00";
      }
      if (i % 15 == 0) entry["fired"] = day + "T09:00:00";
      item["reminders"] = boost::json::array{entry};
    }
    records.push_back(makeRecord(std::move(item)));
  }
  return makeState(records, bodies);
}

}  // namespace vemo::bench
