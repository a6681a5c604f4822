#pragma once
// The failure value of every operation, and the small result types operation code returns.
//
//   OrError<RecordPtr> r = ctx.must(id, "folder");
//   if (!r) return r.error();          // OpError{code "not-found", "folder not found"}
//
// Failures travel as values: a body returns its OpError and the engine drops the whole call.
#include <boost/json/value.hpp>

#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <variant>

namespace vemo {

struct OpError {
  // `invalid`, `forbidden`, `not-found`, `locked`, `duplicate-title`, `needs-connection`.
  std::string code;
  std::string message;
  std::string field;  // empty when none
  std::string hint;   // empty when none

  static OpError invalid(std::string message, std::string field = {}) {
    return {"invalid", std::move(message), std::move(field), {}};
  }
  static OpError forbidden(std::string message) { return {"forbidden", std::move(message), {}, {}}; }
  static OpError notFound(std::string message) { return {"not-found", std::move(message), {}, {}}; }

  bool operator==(const OpError&) const = default;
};

// {"name":"OpError","code",…,"message",…[,"field"][,"hint"]}
boost::json::value opErrorToJson(const OpError& error);

// A value or the failure that prevented it.
template <class T>
class [[nodiscard]] OrError {
 public:
  OrError(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  OrError(OpError error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
  // Anything T is made from (an OpOutcome for an optional outcome, a derived pointer, …).
  template <class U>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::decay_t<U>, T> &&
             !std::is_same_v<std::decay_t<U>, OpError>)
  OrError(U&& value) : v_(std::in_place_index<0>, T(std::forward<U>(value))) {}  // NOLINT
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  T* operator->() { return &value(); }
  const OpError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, OpError> v_;
};

// Success or a failure, for steps that produce nothing.
using Status = std::optional<OpError>;

}  // namespace vemo

// Returns the failure of a Status expression from the enclosing function.
#define VEMO_TRY(expr)                            \
  do {                                            \
    if (auto vemo_status_ = (expr)) return *vemo_status_; \
  } while (false)
