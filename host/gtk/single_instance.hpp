#pragma once
// The host's loop as the one process of the user's profile: the profile is never opened by two
// processes, and starting the program again brings the running window to the front.
//
//   SingleInstance instance;
//   return instance.run([&]() -> SingleInstance::Opened {
//     /* build the window */
//     return window;                     // or a line of text when it cannot be built
//   });
//
// With a session bus this is GtkApplication's uniqueness: the identifier's name on the bus; a
// later start sends `Activate` with its activation token (so the desktop lets the window take
// the focus) and ends with status 0. Without a bus it is InstanceLock in
// $XDG_RUNTIME_DIR/com.plume.calendar, whose requests activate the application the same way.
// Needs the windowing system initialised.
#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "host/gtk/gobject_ptr.hpp"
#include "host/shell/instance_lock.hpp"

namespace vemo::host {

class SingleInstance {
 public:
  using Opened = std::variant<GtkWindow*, std::string>;

  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Claims the profile and runs the loop until the window is gone. `open` runs once, in the
  // process that holds the profile; its window keeps the loop running, and each later start
  // presents it. Returns the process status: 0, or 101 after printing a failure line (the
  // claim's or `open`'s).
  int run(std::function<Opened()> open);

 private:
  void activated();
  std::optional<std::string> lockWithoutBus();

  GObjectPtr<GtkApplication> application_;
  std::function<Opened()> open_;
  bool opened_ = false;
  GtkWindow* window_ = nullptr;  // while it lives
  std::optional<std::string> failure_;
  bool forwarded_ = false;
  std::optional<InstanceLock> lock_;
  guint lockWatch_ = 0;
};

}  // namespace vemo::host
