/*
 * Keeps op definitions by name, along with the call rewrites, and fills in the fresh ids a call
 * lacks. Lookups return pointers into the registry's own map, so they must not be used after the
 * registry is gone.
 */
#include "core/records/engine/op_def.hpp"

#include "core/records/state/id.hpp"

#include <algorithm>
#include <stdexcept>

namespace vemo {

FreshId freshId(std::string arg, std::string prefix) {
  return {std::move(arg), [prefix = std::move(prefix)](const boost::json::object&) { return prefix; }};
}

bool OpDef::hasRole(std::string_view role) const {
  return std::find(roles.begin(), roles.end(), role) != roles.end();
}

std::vector<std::string> OpDef::idArgs() const {
  std::vector<std::string> names;
  for (const FreshId& id : ids) names.push_back(id.arg);
  return names;
}

boost::json::object withFreshIds(const OpDef& def, boost::json::object args, double millis,
                                 std::span<const std::uint8_t> random) {
  // Checks for the full amount even if some ids are already supplied: two fresh-id arguments need
  // 20 bytes.
  if (random.size() < def.ids.size() * kFreshIdRandomBytes) {
    throw std::invalid_argument("withFreshIds: ten random bytes per fresh-id argument");
  }
  for (std::size_t i = 0; i < def.ids.size(); ++i) {
    const FreshId& id = def.ids[i];
    if (args.contains(id.arg)) continue;
    // Sees arguments filled earlier in this loop, so the order of `ids` can matter to a prefix.
    const std::optional<std::string> prefix = id.prefix(args);
    if (!prefix) continue;
    // The slice follows the argument's position: the second takes bytes 10 to 19 even when the
    // first was supplied.
    args[id.arg] = *prefix + makeId(millis, random.subspan(i * kFreshIdRandomBytes, kFreshIdRandomBytes));
  }
  return args;
}

Status OpRegistry::add(OpDef def) {
  if (defs_.count(def.name)) return OpError::invalid("op " + def.name + " defined twice");
  // Copied because the definition is moved in the same call that needs its name as key.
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
    // An error counts as an answer too and stops the search.
    if (auto calls = rewrite(state, call)) return calls;
  }
  return std::nullopt;
}

}  // namespace vemo
