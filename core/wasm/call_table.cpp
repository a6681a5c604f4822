/*
 * Keeps a process-wide map from call name to function and runs calls by name, with JSON text in
 * and JSON text out. Registrars fill the map while static objects are constructed; `invokeCall`
 * then looks the name up, parses the arguments, runs the function and serializes its answer. Two
 * shared byte buffers sit beside the JSON, and `invokeCall` clears the output before a call and
 * the input after it. The argument readers throw BadArguments, which becomes a fault text carrying
 * the call's name.
 */
#include "core/wasm/call_table.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <map>
#include <utility>
#include <vector>

namespace vemo::calls {
namespace {

// A function-local static, because registrars in other source files may run before this file's own
// globals are constructed. `std::less<>` lets `find` take a string_view without building a string.
std::map<std::string, CallFn, std::less<>>& registry() {
  static std::map<std::string, CallFn, std::less<>> calls;
  return calls;
}

std::string faultText(std::string_view message) {
  boost::json::object answer;
  answer["fault"] = message;
  return boost::json::serialize(answer);
}

struct Bytes {
  std::string in;
  std::string out;
};
Bytes& bytes() {
  static Bytes b;
  return b;
}

}  // namespace

std::string_view inputBytes() { return bytes().in; }
std::string takeInputBytes() { return std::exchange(bytes().in, std::string()); }
void setOutputBytes(std::string out) { bytes().out = std::move(out); }
void setInputBytes(std::string in) { bytes().in = std::move(in); }
// The pointer holds only until the input is next resized, replaced, taken or cleared, so the bytes
// must be written before then.
char* reserveInputBytes(std::size_t size) {
  bytes().in.resize(size);
  return bytes().in.data();
}
const std::string& outputBytes() { return bytes().out; }
void clearBytes() {
  // Swapping with a temporary releases the buffer's memory; `clear()` would normally keep the
  // capacity of a large document.
  std::string().swap(bytes().in);
  std::string().swap(bytes().out);
}

CallRegistrar::CallRegistrar(std::string_view name, CallFn fn) {
  auto [it, inserted] = registry().emplace(std::string(name), fn);
  // For a registrar at namespace scope this throws before `main`, where nothing can catch it, so a
  // duplicate name stops the program at startup.
  if (!inserted) throw std::logic_error("call registered twice: " + std::string(name));
}

std::vector<std::string> callNames() {
  std::vector<std::string> names;
  for (const auto& [name, fn] : registry()) names.push_back(name);
  return names;
}

namespace {

// {} → every call's name, sorted: the page's declarations of the calls are checked against it.
boost::json::value callNamesCall(const boost::json::value&) {
  boost::json::array out;
  for (auto& name : callNames()) out.emplace_back(name);
  return out;
}
const CallRegistrar callNamesRegistrar("calls.names", callNamesCall);

// Only BadArguments turns into a fault here; other exceptions pass on to the caller of
// `invokeCall`.
std::string answerCall(std::string_view name, std::string_view argsJson) {
  auto found = registry().find(name);
  if (found == registry().end()) return faultText("unknown call: " + std::string(name));
  boost::system::error_code ec;
  boost::json::value args = boost::json::parse(argsJson, ec);
  if (ec) return faultText("arguments of " + std::string(name) + " are not JSON");
  try {
    boost::json::object answer;
    answer["value"] = found->second(args);
    return boost::json::serialize(answer);
  } catch (const BadArguments& e) {
    return faultText(std::string(name) + ": " + e.what());
  }
}

}  // namespace

std::string invokeCall(std::string_view name, std::string_view argsJson) {
  // The previous call's output goes now: the page may read it as a view of module memory until
  // it makes this call, and never after. The input was placed for this call alone.
  std::string().swap(bytes().out);
  std::string answer = answerCall(name, argsJson);
  // Dropped only after the answer is serialized, so views from `inputBytes` stay valid throughout
  // the call.
  std::string().swap(bytes().in);
  return answer;
}

const boost::json::object& argsObject(const boost::json::value& args) {
  if (!args.is_object()) throw BadArguments("arguments must be an object");
  return args.get_object();
}

namespace {
const boost::json::value& member(const boost::json::object& args, std::string_view name) {
  auto it = args.find(name);
  if (it == args.end()) throw BadArguments("missing argument " + std::string(name));
  return it->value();
}
}  // namespace

// The view points into `args` and must not outlive it; `answerCall` keeps the parsed arguments
// alive until the answer is serialized.
std::string_view stringArg(const boost::json::object& args, std::string_view name) {
  const auto& v = member(args, name);
  if (!v.is_string()) throw BadArguments("argument " + std::string(name) + " must be a string");
  return v.get_string();
}

double numberArg(const boost::json::object& args, std::string_view name) {
  const auto& v = member(args, name);
  if (!v.is_number()) throw BadArguments("argument " + std::string(name) + " must be a number");
  // Integers are accepted too: 3 arrives as 3.0.
  return v.to_number<double>();
}

bool boolArg(const boost::json::object& args, std::string_view name) {
  const auto& v = member(args, name);
  if (!v.is_bool()) throw BadArguments("argument " + std::string(name) + " must be a boolean");
  return v.get_bool();
}

const boost::json::array& arrayArg(const boost::json::object& args, std::string_view name) {
  const auto& v = member(args, name);
  if (!v.is_array()) throw BadArguments("argument " + std::string(name) + " must be an array");
  return v.get_array();
}

// Unlike the other readers, gives the same message for a missing member and for one of the wrong
// type.
const boost::json::object& objectArg(const boost::json::object& args, std::string_view name) {
  const auto* v = args.if_contains(name);
  if (v == nullptr || !v->is_object()) throw BadArguments("argument " + std::string(name) + " must be an object");
  return v->get_object();
}

}  // namespace vemo::calls
