#include "core/catalogue/unavailable_ops.hpp"

#include "core/records/engine/op_terms.hpp"
#include "core/records/engine/exec_context.hpp"

namespace vemo {
namespace {

constexpr OpMode off = OpMode::offline;
constexpr OpMode on = OpMode::online;

// Name, label, mode, undoable, roles, bulk, protected, fresh-id arguments.
const std::vector<OpTerms>& unavailableTerms() {
  static const std::vector<OpTerms> terms = {
      // Items and their facets.
      {"item.create", "Create", off, true, "w c", false, false, {freshId("id", "")}},
      {"item.rename", "Rename", off, true, "w c"},
      {"item.delete", "Delete", off, true, "w c"},
      {"item.addFacet", "Add", off, true, "w c"},
      {"item.removeFacet", "Remove", off, true, "w c"},
      {"prop.set", "Edit", off, true, "w c a i k"},
      // Pages, handles and relation fields.
      {"page.rename", "Rename", on, true, "w c a k"},
      {"page.restore", "Restore", off, true, "w c"},
      {"page.move", "Move", on, true, "w c a"},
      {"key.change", "Change handle", on, true, "w c"},
      {"link", "Link", off, true, "w c"},
      {"unlink", "Unlink", off, true, "w c"},
      {"relation.set", "Edit", off, true, "w c a i"},
      // Note text and filing.
      {"body.set", "Edit", off, true, "w c a k"},
      {"body.file", "Move", off, true, "w c"},
      {"note.daily", "Today's note", off, true, "w c"},
      {"note.meeting", "Meeting note", off, true, "w c", false, false, {freshId("id", "note:")}},
      // Folder trees.
      {"folder.create", "New folder", off, true, "w c", false, false, {freshId("id", "folder:")}},
      {"folder.rename", "Rename folder", on, true, "w c"},
      {"folder.move", "Move folder", on, true, "w c"},
      {"folder.delete", "Delete folder", on, true, "w c"},
      // Settings, proposals, agents and edits made outside.
      {"settings.set", "Change settings", on, true, "w c", false, true},
      {"proposal.create", "Propose", off, true, "w c a i", false, false, {freshId("id", "proposal:")}},
      {"proposal.classify", "Classify", off, true, "w c"},
      {"proposal.approve", "Approve", on, true, "w c", false, true},
      {"proposal.reject", "Reject", off, true, "w c"},
      {"agent.apply", "Agent change", on, true, "a k"},
      {"manual.apply", "Edited outside Atrium", on, false, "r"},
      // Todos beyond completing one and its reminder.
      {"todo.add", "Add todo", off, true, "w c a i", false, false, {freshId("id", "todo:")}},
      {"todo.edit", "Edit", off, true, "w c a"},
      {"todo.status", "Status", off, true, "w c a", false, false, {freshId("nextId", "todo:")}},
      {"task.setStatus", "Status", off, true, "w c a", false, false, {freshId("nextId", "todo:")}},
      {"todo.move", "Move", off, true, "w c a", true, false, {freshId("nextId", "todo:")}},
      {"task.move", "Move", off, true, "w c a", false, false, {freshId("nextId", "todo:")}},
      {"task.set", "Todo", off, true, "w c a"},
      {"task.clear", "Remove from Todos", off, true, "w c"},
      {"todo.plan", "Plan", off, true, "w c a", true},
      {"todo.unplan", "Unplan", off, true, "w c", true},
      // Calendar feeds and online meetings.
      {"calendar.replace", "Calendar sync", on, false, "r"},
      {"google.calendars.replace", "Replace downloaded calendars", off, false, "w"},
      {"google.write.begin", "Start calendar write", off, false, "w"},
      {"google.write.finish", "Finish calendar write", off, false, "w"},
      {"google.write.forget", "Forget calendar write", off, false, "w"},
      {"meetings.enable", "Turn on meetings", off, false, "w"},
      {"meetings.connection", "Meeting connection", off, false, "w"},
      {"meetings.disconnect", "Disconnect meetings", off, false, "w"},
      {"meeting.request", "Request meeting", off, false, "w"},
      {"meeting.attach", "Attach meeting", off, false, "w"},
  };
  return terms;
}

}  // namespace

std::string unavailableMessage(std::string_view label) {
  return std::string(label) + " is unavailable in this local app";
}

void registerUnavailableOps(OpRegistry& registry) {
  for (const OpTerms& terms : unavailableTerms()) {
    const std::string message = unavailableMessage(terms.label);
    defineOp(registry, terms, [message](ExecContext&, const boost::json::object&) -> ExecResult {
      return OpError::invalid(message);
    });
  }
}

}  // namespace vemo
