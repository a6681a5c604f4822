/*
 * Builds the records a new vault starts with: one folder per row of a table, then the user's own
 * person record, then the settings. All of them start from the same common members and add their
 * own. The folder roles are also the keys by which a second table gives each role its description.
 */
#include "core/records/document/baseline.hpp"

#include <boost/json.hpp>

#include <string>

namespace vemo {
namespace {

// `key` is the bare slug, while `parent` is a full record id: "wiki-people" as a key is
// "folder:wiki-people" as a parent. An empty `parent` or `role` means the folder has none.
struct FolderRow {
  std::string_view key, title, tree, parent, dir, role;
  bool locked;
};

// Rows become records in this order. These 14 folders, the person and the settings make the 16
// records the fuzz target counts on, so adding or removing a row changes that number too. Roles
// differ between trees even where `dir` is the same: "places" is the notes folder, "wiki-places"
// the wiki one.
constexpr FolderRow kFolders[] = {
    {"notes-daily", "Daily", "notes", "", "daily", "daily", true},
    {"notes-inbox", "Inbox", "notes", "", "inbox", "inbox", true},
    {"notes-meetings", "Meetings", "notes", "", "meetings", "meetings", false},
    {"notes-ideas", "Ideas", "notes", "", "ideas", "", false},
    {"notes-business", "Business", "notes", "", "business", "", false},
    {"notes-places", "Places", "notes", "", "places", "places", true},
    {"notes-projects", "Projects", "notes", "", "projects", "projects", true},
    {"notes-corrections", "Corrections", "notes", "", "Corrections", "corrections", true},
    {"wiki-business", "Business", "wiki", "", "business", "", false},
    {"wiki-places", "Places", "wiki", "", "places", "wiki-places", true},
    {"wiki-people", "People", "wiki", "", "people", "people", true},
    {"wiki-people-organizations", "Organizations", "wiki", "folder:wiki-people", "organizations", "orgs", true},
    {"wiki-projects", "Projects", "wiki", "", "projects", "wiki-projects", true},
    {"wiki-topics", "Topics", "wiki", "", "topics", "topics", false},
};

struct RoleRow {
  std::string_view role, description;
};

// Each role used in kFolders has a row here; a role without one would get an empty description.
constexpr RoleRow kRoles[] = {
    {"daily", "Daily notes live here."},
    {"inbox", "Captures land here."},
    {"meetings", "Meeting notes land here."},
    {"places", "Place notes live here."},
    {"projects", "Project notes live here."},
    {"people", "Person pages live here."},
    {"orgs", "Organization pages live here."},
    {"wiki-places", "Place pages live here."},
    {"wiki-projects", "Project pages live here."},
    {"topics", "New wiki pages land here."},
    {"corrections", "Your corrections to the wiki live here."},
};

// Members are written in the order they are inserted, so these come first in each record and the
// caller's own follow. `title` is a JSON value rather than text because the settings record passes
// null.
boost::json::object base(std::string_view id, std::string_view type, std::string_view slug,
                         boost::json::value title) {
  boost::json::object r;
  r["id"] = id;
  r["type"] = type;
  r["slug"] = slug;
  r["title"] = std::move(title);
  r["aliases"] = boost::json::array();
  r["archived"] = nullptr;
  r["created"] = kBaselineTime;
  r["updated"] = kBaselineTime;
  r["createdBy"] = "manual";
  r["updatedBy"] = "manual";
  return r;
}

}  // namespace

std::vector<boost::json::object> newVault() {
  std::vector<boost::json::object> recs;
  for (const FolderRow& f : kFolders) {
    boost::json::object r = base("folder:" + std::string(f.key), "folder", f.key, boost::json::string(f.title));
    r["tree"] = f.tree;
    // A top-level folder keeps the `parent` key with null, whereas a folder without a role has no
    // `role` key at all.
    r["parent"] = f.parent.empty() ? boost::json::value(nullptr) : boost::json::value(f.parent);
    r["dir"] = f.dir;
    r["locked"] = f.locked;
    if (!f.role.empty()) r["role"] = f.role;
    recs.push_back(std::move(r));
  }

  boost::json::object me = base("person:me", "person", "me", "Me");
  me["folder"] = "folder:wiki-people";
  me["handle"] = "me";
  me["tags"] = boost::json::array();
  me["isYou"] = true;
  recs.push_back(std::move(me));

  boost::json::object settings = base("settings:main", "settings", "main", nullptr);
  boost::json::object business;
  for (std::string_view key : {"name", "owner", "address", "email", "phone", "iban", "bic", "taxNo", "regNo"}) {
    business[key] = "";
  }
  settings["business"] = std::move(business);
  settings["vatNote"] = "";
  settings["paymentTerms"] = 7;
  // Boost.JSON turns a braced list made up only of pairs that start with a string into an object,
  // and other lists into an array. So this is an object with two members, while `categories` below
  // is an array of five strings.
  settings["ddv"] = {{"threshold", 6000000}, {"countRent", true}};
  settings["touristTaxPayment"] = {{"recipient", ""}, {"iban", ""}, {"reference", ""}, {"purpose", "OTHR"}};
  settings["templates"] = boost::json::array();
  settings["categories"] = {"Design & consulting", "Cleaning", "Rent", "Short-term stay", "Other"};
  settings["reminders"] = {{"lockScreenSafe", true}};
  recs.push_back(std::move(settings));
  return recs;
}

// The view points at a string literal, so it stays valid for the whole run. An unknown or empty
// role gives an empty view.
std::string_view roleDescription(std::string_view role) {
  for (const RoleRow& r : kRoles) {
    if (r.role == role) return r.description;
  }
  return {};
}

}  // namespace vemo
