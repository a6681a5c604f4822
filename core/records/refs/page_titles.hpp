#pragma once
// Names of pages: the title check with its duplicate hint, unique handles and tags, and the
// fields a new page starts with.
//
// Titles of pages and notes are unique after normalizeText, archived records included. A clash
// fails with `duplicate-title` and a hint that does not clash:
//
//   checkTitle(vault, "note", "  Ideas ", "folder:notes-ideas", {})
//       → OpError{"duplicate-title", "A note called ideas exists", "title", "Ideas · Ideas"}
//   uniqueKey(vault, "handle", "ana", {}) == "ana-2"     // when someone holds "Ana"
//
// The checks read the other records through RecordLookup, which the vault state implements;
// RecordListLookup serves a plain list.
#include "core/records/engine/op_error.hpp"

#include <boost/json/object.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

class RecordLookup {
 public:
  virtual ~RecordLookup() = default;
  // Every record, in insertion order.
  virtual void forEachRecord(const std::function<void(const boost::json::object&)>& fn) const = 0;
  // The record with exactly this id, or null.
  virtual const boost::json::object* findById(std::string_view id) const = 0;
};

class RecordListLookup final : public RecordLookup {
 public:
  explicit RecordListLookup(const std::vector<boost::json::object>& records) : records_(records) {}
  void forEachRecord(const std::function<void(const boost::json::object&)>& fn) const override;
  const boost::json::object* findById(std::string_view id) const override;

 private:
  const std::vector<boost::json::object>& records_;
};

// `body.title`, else `title`, else empty.
std::string_view itemTitle(const boost::json::object& item);

// The cleaned title (white-space runs collapsed, trimmed), or the failure. `folderId` is the
// folder the page goes to (for the hint); `selfId` the record being renamed (empty when new).
OrError<std::string> checkTitle(const RecordLookup& records, std::string_view type, std::string_view text,
                                std::string_view folderId, std::string_view selfId);

// `field` is "handle" (people and organisations) or "tag" (places and projects).
std::string uniqueKey(const RecordLookup& records, std::string_view field, std::string_view base,
                      std::string_view ownerId);

// The type's own fields for a new page with this (checked) title: a person's `handle` and empty
// `tags`; an organisation's handle; a place's or project's `tag` and defaults; a wiki page's
// empty `sources`. Other types get none.
boost::json::object newPageFields(const RecordLookup& records, std::string_view type, std::string_view title);

}  // namespace vemo
