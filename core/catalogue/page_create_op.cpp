/*
 * Creates a wiki page or a note from JSON arguments, together with its text and, for places and
 * projects, a notes folder bound to it. `createPage` settles the type, id, folder, title and slug
 * in that order, since each later step uses the earlier ones, and then builds the record. Notes
 * are stored as items with their folder inside a `body` facet; other pages keep the folder at the
 * top level and take typed props. The record is created before its text is set and before the
 * bound folder that points at it.
 */
#include "core/catalogue/page_create_op.hpp"

#include "core/records/engine/op_terms.hpp"
#include "core/catalogue/state_lookup.hpp"
#include "core/catalogue/type_registry.hpp"
#include "core/records/types/coerce_field.hpp"
#include "core/records/engine/exec_context.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/slug.hpp"
#include "core/records/types/type_catalogue.hpp"
#include "core/text/normalize.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace vemo {
namespace {

namespace json = boost::json;

// Keys a caller can't set through `props`; they are skipped without an error. A `handle` of "zzz"
// is ignored, for example, and the one made from the title stays.
constexpr std::array<std::string_view, 14> kReservedProps = {
    "id", "type", "title", "handle", "tag", "slug", "folder", "parent", "archived",
    "created", "createdBy", "updated", "updatedBy", "aliases"};
// Folder roles that bar topics. Keep the 4 equal to the number of names: a spare slot would be an
// empty string and would match an empty role.
constexpr std::array<std::string_view, 4> kNotWikiPageRoles = {"people", "orgs", "wiki-places", "wiki-projects"};

// A missing `locked`, or one that isn't a boolean, counts as unlocked.
bool isLockedFolder(const Record& f) {
  const auto* locked = f.field("locked");
  return locked && locked->is_bool() && locked->get_bool();
}

RecordPtr firstOpenWikiFolder(const VaultState& state) {
  for (const auto& f : listOfType(state, "folder")) {
    if (f->stringField("tree") == "wiki" && !isLockedFolder(*f)) return f;
  }
  return nullptr;
}

// A given folder that can't be found is an error and is not replaced by the home folder. Only
// topics have a further fallback, the first unlocked wiki folder; other types without a home
// folder are refused.
OrError<RecordPtr> chooseFolder(const ExecContext& ctx, std::string_view type, std::string_view given) {
  if (!given.empty()) return ctx.must(given, "folder");
  if (RecordPtr home = homeFolder(ctx.state(), type)) return home;
  if (type == "topic") {
    if (RecordPtr open = firstOpenWikiFolder(ctx.state())) return open;
  }
  return OpError::invalid("No folder to put it in");
}

// Returns nothing when the folder is allowed. The tree is checked first, so a person sent to a
// notes folder hears about the Wiki and not about the People folder.
Status checkPlacement(const VaultState& state, const TypeDef& def, const Record& folder) {
  const bool notes = def.tree == "notes";
  if (folder.stringField("tree") != def.tree) {
    return OpError::invalid(notes ? "Notes stay in Notes." : "Wiki pages stay in the Wiki.", "folder");
  }
  const RecordList path = folderPath(state, folder.id());
  // The path includes the folder itself, so a page may sit directly in its home folder as well as
  // deeper down.
  auto onPath = [&](auto&& test) { return std::any_of(path.begin(), path.end(), [&](const RecordPtr& f) { return test(*f); }); };
  if (def.type == "person" || def.type == "org" || def.type == "place" || def.type == "project") {
    RecordPtr home = homeFolder(state, def.type);
    if (!home) return OpError::invalid("Home folder missing.", "folder");
    if (!onPath([&](const Record& f) { return f.id() == home->id(); })) {
      std::string where;
      // Joins the titles from the top down: "People", then "People › Organizations", which gives
      // "Organizations live in People › Organizations."
      for (const auto& title : folderPathTitles(state, home->id())) where += (where.empty() ? "" : " \u203a ") + title;
      return OpError::invalid(std::string(def.plural) + " live in " + where + ".", "folder");
    }
  }
  if (def.type == "topic") {
    // The whole path is tested, so a topic is also barred from a folder nested anywhere below one
    // of these roles.
    const bool barred = onPath([](const Record& f) {
      return std::find(kNotWikiPageRoles.begin(), kNotWikiPageRoles.end(), f.stringField("role")) != kNotWikiPageRoles.end();
    });
    if (barred) return OpError::invalid("Wiki pages go in Business, Places, Topics or your own folders.", "folder");
  }
  return std::nullopt;
}

// A page's own props: every entry but the reserved keys, coerced by its catalogue field, dropping
// empty results. Props the type has no field for are dropped too: a generic sheet could not show
// or edit them. People's `email`, `phone` and `address` become the primary entry of their list.
OrError<json::object> pageProps(const ExecContext& ctx, std::string_view type, const json::object& args) {
  json::object out;
  const auto* props = args.if_contains("props");
  // Missing props, or props that aren't an object, mean no props and are not an error.
  if (props == nullptr || !props->is_object()) return out;
  for (const auto& [key, value] : props->get_object()) {
    if (std::find(kReservedProps.begin(), kReservedProps.end(), std::string_view(key)) != kReservedProps.end()) continue;
    const FieldDef* field = fieldDef(type, key);
    if (field == nullptr) continue;
    auto coerced = coerceField(ctx.state(), *field, value, ctx.today());
    // One unreadable value refuses the whole page. `createPage` calls this before it creates
    // anything, so nothing has been written by then.
    if (!coerced) return coerced.error();
    if (coerced->is_null()) continue;
    if (field->contactList.empty()) {
      out[key] = std::move(*coerced);
    } else {
      out[field->contactList] = json::array{json::object{{"value", std::move(*coerced)}, {"pref", true}}};
    }
  }
  return out;
}

// A folder directory name unique among the notes folders under `parent`.
std::string freeDir(const VaultState& state, std::string_view parent, std::string_view base) {
  std::unordered_set<std::string> taken;
  for (const auto& child : childrenOf(state, parent)) {
    if (child->type() == "folder") taken.insert(std::string(child->stringField("dir")));
  }
  std::string dir(base);
  // Numbering starts at 2: with "roof" and "roof-2" taken, the result is "roof-3".
  for (int n = 2; taken.contains(dir); ++n) dir = std::string(base) + "-" + std::to_string(n);
  return dir;
}

Status createBoundFolder(ExecContext& ctx, const json::object& args, std::string_view type, std::string_view pageId,
                         const std::string& title) {
  // Without a parent folder of this role the page simply gets no bound folder, and `boundFolderId`
  // isn't asked for.
  RecordPtr parent = folderByRole(ctx.state(), type == "place" ? "places" : "projects");
  if (!parent) return std::nullopt;
  const std::string_view folderId = stringMember(args, "boundFolderId");
  if (folderId.empty()) return OpError::invalid("boundFolderId required");
  const std::string base = slugify(title);
  // `slug` is unique among folders and `dir` only among the folders under this parent, so the two
  // can end with different numbers.
  json::object folder{{"id", folderId},
                      {"type", "folder"},
                      {"slug", uniqueSlug(ctx.state(), "folder", base, folderId)},
                      {"title", title},
                      {"tree", "notes"},
                      {"parent", parent->id()},
                      {"dir", freeDir(ctx.state(), parent->id(), base)},
                      {"locked", false},
                      {"bind", pageId}};
  auto made = ctx.create(folder);
  return made ? Status() : made.error();
}

// A body given as a string wins even when it is empty; only a missing or non-string body yields
// the heading.
std::string headingText(const json::object& args, const std::string& title) {
  if (const auto* body = args.if_contains("body"); body && body->is_string()) return std::string(body->get_string());
  return "# " + title + "\n\n";
}

ExecResult createPage(ExecContext& ctx, const json::object& args) {
  const std::string type(stringMember(args, "type"));
  if (!isPageType(type)) return OpError::invalid(type + " is not a page type");
  const TypeDef& def = *typeDef(type);
  const std::string id(stringMember(args, "id"));
  // The id must carry the requested type as its prefix. A note keeps its "note:" id although its
  // record type is "item".
  if (!id.starts_with(type + ":")) return OpError::invalid("Bad id");

  auto folder = chooseFolder(ctx, type, stringMember(args, "folder"));
  if (!folder) return folder.error();
  VEMO_TRY(checkPlacement(ctx.state(), def, **folder));
  const std::string folderId((*folder)->id());
  // The slug is made from the title this returns, not from the raw argument: "  Ana   Novak "
  // becomes "Ana Novak" and then "ana-novak".
  auto title = checkTitle(StateLookup(ctx.state()), type, stringMember(args, "title"), folderId, {});
  if (!title) return title.error();

  const bool note = type == "note";
  const std::string_view givenSlug = stringMember(args, "slug");
  // A given slug replaces the one made from the title but still goes through `uniqueSlug`, so it
  // may come out changed.
  const std::string slug = uniqueSlug(ctx.state(), note ? "item" : type, givenSlug.empty() ? slugify(*title) : givenSlug, id);
  const std::string_view date = stringMember(args, "date");

  json::object record{{"id", id}, {"type", note ? "item" : type}, {"slug", slug}, {"title", *title}};
  std::optional<std::string> body;
  if (note) {
    json::object facet{{"folder", folderId}};
    if (!date.empty()) facet["date"] = date;
    record["body"] = std::move(facet);
    const auto* props = args.if_contains("props");
    // Of a note's props only `event` is read here; the others are ignored.
    const std::string_view event = props && props->is_object() ? stringMember(props->get_object(), "event") : "";
    // An event id that doesn't resolve leaves the note without a link and doesn't fail the op.
    if (std::string about = resolveId(ctx.state(), event); !event.empty() && !about.empty()) {
      record["links"] = json::object{{"about", about}};
    }
    body = headingText(args, *title);
  } else {
    record["folder"] = folderId;
    auto props = pageProps(ctx, type, args);
    if (!props) return props.error();
    // The order decides who wins: defaults first, then the caller's props, then the `date`
    // argument. The empty `tags` of a new person are thus replaced by any tags given.
    for (auto& [key, value] : newPageFields(StateLookup(ctx.state()), type, *title)) record[key] = value;
    for (auto& [key, value] : *props) record[key] = value;
    if (!date.empty()) record["date"] = date;
    if (const auto* given = args.if_contains("body"); given && given->is_string()) {
      body = std::string(given->get_string());
    } else if (type == "topic") {
      // Only topics get a heading by default; other pages in this branch have no text unless a
      // body is given.
      body = headingText(args, *title);
    }
  }

  auto made = ctx.create(record);
  if (!made) return made.error();
  if (body) ctx.setBody(id, std::move(body));
  if (type == "place" || type == "project") VEMO_TRY(createBoundFolder(ctx, args, type, id, *title));
  ctx.log("created", id, "Created " + *title);
  const std::string toast = type == "project" ? "Created project " + *title : "Created " + *title;
  return OpOutcome{Toast{toast, true, std::nullopt}, routeOf(**made), {}};
}

// The page's id takes its type; places and projects also get their bound folder's.
const std::vector<FreshId>& pageCreateIds() {
  static const std::vector<FreshId> ids = {
      {"id", [](const json::object& args) { return std::string(stringMember(args, "type")) + ":"; }},
      {"boundFolderId",
       [](const json::object& args) -> std::optional<std::string> {
         const std::string_view type = stringMember(args, "type");
         if (type == "place" || type == "project") return "folder:";
         // No value means the op needs no such id for this type.
         return std::nullopt;
       }},
  };
  return ids;
}

}  // namespace

void registerPageCreateOp(OpRegistry& registry) {
  defineOp(registry, {.name = "page.create", .label = "Create", .roles = "w c a i k", .ids = pageCreateIds()},
           createPage);
}

}  // namespace vemo
