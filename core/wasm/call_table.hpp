#pragma once
// The call table: how the page (through WebAssembly) and the native fixtures reach the core.
//
// Every call takes one JSON value and returns one JSON value; the page's typed wrapper in
// app/core/ is the only code that speaks this. Calls are named `group.name`, the group being
// the subsystem's call file here and its typed wrapper there (`time.makeDay` in time_calls.cpp
// and app/core/time.ts). Each call file registers its calls in one list at its end:
//
//   boost::json::value makeIdCall(const boost::json::value& args) { ... }
//   VEMO_CALL("records.makeId", makeIdCall);
//
// The page declares every call's arguments and answer in app/core/contract.ts; the shared
// fixtures (core/testdata/calls) replay here, in WebAssembly, and are type-checked against those
// declarations, and the declared names are checked against `callNames`.
//
// `invokeCall` wraps the answer as {"value": ...}. A call that is misused (unknown name,
// malformed arguments) answers {"fault": "..."}: a programming error on the caller's side,
// never a user-facing failure; those travel inside "value" as the domain's own error values.
#include <boost/json/value.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::calls {

using CallFn = boost::json::value (*)(const boost::json::value& args);

// Raised by a call whose arguments do not have the expected shape; becomes a fault.
struct BadArguments : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CallRegistrar {
  CallRegistrar(std::string_view name, CallFn fn);
};

// The names of every registered call, sorted (also the call `calls.names`).
std::vector<std::string> callNames();

// Runs the named call on the JSON text of its arguments and returns the JSON text of the answer.
std::string invokeCall(std::string_view name, std::string_view argsJson);

// Large byte payloads (whole vault documents) travel beside the JSON, so they are never escaped
// into a JSON string and parsed back out. Before a call the caller may place input bytes; the
// call reads them with `inputBytes` and may hand bytes back with `setOutputBytes`. The page
// writes into and reads from the module's memory directly (exports.cpp). Input is dropped when
// its call returns; a call's output lives until the next call begins.
std::string_view inputBytes();
// Takes the input bytes over (the input is empty afterwards), sparing a copy of a large input.
std::string takeInputBytes();
void setOutputBytes(std::string bytes);
// The caller's side: place the next call's input; take what the last call handed back.
void setInputBytes(std::string bytes);
char* reserveInputBytes(std::size_t size);
const std::string& outputBytes();
void clearBytes();

// Argument readers that raise BadArguments with the argument's name.
const boost::json::object& argsObject(const boost::json::value& args);
std::string_view stringArg(const boost::json::object& args, std::string_view name);
double numberArg(const boost::json::object& args, std::string_view name);
bool boolArg(const boost::json::object& args, std::string_view name);
const boost::json::array& arrayArg(const boost::json::object& args, std::string_view name);
const boost::json::object& objectArg(const boost::json::object& args, std::string_view name);

}  // namespace vemo::calls

#define VEMO_CALL_CONCAT2(a, b) a##b
#define VEMO_CALL_CONCAT(a, b) VEMO_CALL_CONCAT2(a, b)
#define VEMO_CALL(name, fn) \
  static const ::vemo::calls::CallRegistrar VEMO_CALL_CONCAT(vemo_call_registrar_, __LINE__)(name, fn)
