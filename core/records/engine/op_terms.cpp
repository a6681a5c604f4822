/*
 * Turns the short terms of an operation into a full definition and puts it in a registry.
 * `defineOp` passes the terms to `makeOpDef`, which expands the role letters through `roleNames`,
 * and then adds the result. An unknown letter or a refused definition ends in `std::logic_error`.
 */
#include "core/records/engine/op_terms.hpp"

#include <stdexcept>

namespace vemo {

std::vector<std::string> roleNames(std::string_view letters) {
  std::vector<std::string> out;
  for (char c : letters) {
    switch (c) {
      case 'w': out.emplace_back("web"); break;
      case 'c': out.emplace_back("cli"); break;
      case 'a': out.emplace_back("agent-intake"); break;
      case 'k': out.emplace_back("wiki-intake"); break;
      case 'i': out.emplace_back("import"); break;
      case 'r': out.emplace_back("rule"); break;
      // Spaces only separate letters: "w c" and "wc" both give web, cli.
      case ' ': break;
      default: throw std::logic_error("unknown role letter in " + std::string(letters));
    }
  }
  return out;
}

OpDef makeOpDef(const OpTerms& terms, OpExec exec) {
  OpDef def;
  def.name = std::string(terms.name);
  def.label = std::string(terms.label);
  def.mode = terms.mode;
  def.undoable = terms.undoable;
  def.bulk = terms.bulk;
  def.isProtected = terms.isProtected;
  def.roles = roleNames(terms.roles);
  def.ids = terms.ids;
  def.exec = std::move(exec);
  return def;
}

void defineOp(OpRegistry& registry, const OpTerms& terms, OpExec exec) {
  if (auto refused = registry.add(makeOpDef(terms, std::move(exec)))) throw std::logic_error(refused->message);
}

}  // namespace vemo
