#include "core/records/engine/op_def.hpp"

#include <algorithm>
#include <stdexcept>

namespace vemo {

bool OpDef::hasRole(std::string_view role) const {
  return std::find(roles.begin(), roles.end(), role) != roles.end();
}

Status OpRegistry::add(OpDef def) {
  if (defs_.count(def.name)) return OpError::invalid("op " + def.name + " defined twice");
  std::string name = def.name;
  defs_.emplace(std::move(name), std::move(def));
  return std::nullopt;
}

const OpDef* OpRegistry::find(std::string_view name) const {
  auto it = defs_.find(name);
  return it == defs_.end() ? nullptr : &it->second;
}

std::vector<const OpDef*> OpRegistry::all() const {
  std::vector<const OpDef*> out;
  for (const auto& [name, def] : defs_) out.push_back(&def);
  return out;
}

void OpRegistry::addRewrite(CallRewrite rewrite) { rewrites_.push_back(std::move(rewrite)); }

std::optional<OrError<std::vector<OpCall>>> OpRegistry::rewrite(const VaultState& state, const OpCall& call) const {
  for (const auto& rewrite : rewrites_) {
    if (auto calls = rewrite(state, call)) return calls;
  }
  return std::nullopt;
}

}  // namespace vemo
