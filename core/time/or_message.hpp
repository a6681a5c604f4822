#pragma once
// A value or the exact user-facing message that refuses it.
//
//   OrMessage<int> r = OrMessage<int>::refuse("Choose a valid time, such as 19:00 or 7pm.");
//   if (!r.ok()) show(r.message());
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vemo {

template <class T>
class OrMessage {
 public:
  OrMessage(T value) : value_(std::move(value)) {}  // NOLINT: implicit, like a result
  static OrMessage refuse(std::string_view message) {
    OrMessage r;
    r.message_ = std::string(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const std::string& message() const { return message_; }

 private:
  OrMessage() = default;
  std::optional<T> value_;
  std::string message_;
};

}  // namespace vemo
