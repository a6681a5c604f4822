#pragma once
// An operation call, its actor, its outcome and its result.
//
//   OpCall{opId "01kd…", op "todo.toggle", args {"id":"todo:1"}, at "2026-03-14T09:30:00",
//          actor {who "kalo", device "laptop"}}
//   actorString(actor) == "kalo@laptop"    // written into createdBy, updatedBy, activity
#include "core/records/engine/op_error.hpp"
#include "core/records/state/patch.hpp"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vemo {

struct Actor {
  // `kalo` (the owner), `agent/claude`, `agent/wiki`, `rule`, `import` or `manual`.
  std::string who;
  std::optional<std::string> device;
};

// The owner: `kalo/cli` on the device `cli`, else `kalo@{device}` (`mac` when absent); anyone
// else: `who` itself.
std::string actorString(const Actor& actor);
boost::json::value actorToJson(const Actor& actor);

struct OpCall {
  std::string opId;
  std::string op;
  boost::json::value args;  // an object; null stands for "no arguments"
  std::string at;           // LocalDateTime of the call
  Actor actor;
};

// Reads {opId, op, args, at, actor: {who, device?}}; a message naming the bad member otherwise.
OrError<OpCall> opCallFromJson(const boost::json::value& json);

struct Toast {
  std::string text;
  bool undo = false;
  std::optional<std::string> name;
};

// What an operation body may return.
struct OpOutcome {
  std::optional<Toast> toast;
  std::optional<std::string> nav;
  std::vector<std::string> regenerate;
};

struct ActivityEntry {
  std::string verb;
  std::string subject;
  std::string text;
  std::string tx;
  std::string at;
  std::string actor;
};

struct OpResult {
  std::string txId;
  std::string op;
  Actor actor;
  std::string at;
  std::vector<PatchEntry> changes;
  bool undoable = false;
  std::vector<ActivityEntry> activity;
  std::optional<Toast> toast;
  std::optional<std::string> nav;
  std::vector<std::string> regenerate;
};

boost::json::value activityToJson(const ActivityEntry& entry);
boost::json::value opResultToJson(const OpResult& result);

}  // namespace vemo
