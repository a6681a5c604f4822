#pragma once
// Operation definitions written the way the catalogue lists them: a name, a label, the mode,
// whether it can be undone, and its callers in short letters.
//
//   defineOp(registry, {.name = "page.archive", .label = "Archive", .roles = "w c"}, archivePage);
//   defineOp(registry, {.name = "delete", .label = "Delete", .mode = OpMode::online,
//                       .roles = "w c", .bulk = true}, deleteRecord);
//
// Role letters: w `web`, c `cli`, a `agent-intake`, k `wiki-intake`, i `import`, r `rule`.
#include "core/records/engine/op_def.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct OpTerms {
  std::string_view name;
  std::string_view label;
  OpMode mode = OpMode::offline;
  bool undoable = true;
  std::string_view roles = "w c";
  bool bulk = false;
  bool isProtected = false;
  std::vector<FreshId> ids = {};
};

// The role names of a letter list ("w c a" → web, cli, agent-intake).
std::vector<std::string> roleNames(std::string_view letters);

OpDef makeOpDef(const OpTerms& terms, OpExec exec);

// Adds the definition. A name registered twice is a programming error, raised when the
// registry is first filled.
void defineOp(OpRegistry& registry, const OpTerms& terms, OpExec exec);

}  // namespace vemo
