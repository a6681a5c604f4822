#pragma once
// The command `plume_window`: the page moves, resizes, minimizes, maximizes and closes the
// undecorated main window through it.
//
// In this order: read `action` (argument error, nothing else happens); check the caller (the
// main window's web view, showing the app origin); perform the action on the window; read the
// maximized state and reply with it. A failing window operation fails the call with its text.
//
//   handlePlumeWindow(ActionArgument{std::string("toggle-maximize")},
//                     FrameCaller{"main", "vemo://localhost/index.html"}, frame,
//                     [](FrameReply reply) { /* FrameState{.maximized = true} */ });
//
// `WindowFrame` is what a windowing system provides. Where maximizing takes effect later (an X11
// window manager answers asynchronously), `awaitMaximized` holds the reply until the window
// reports the new state, so the reply describes the window after the action.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/shell/window_action.hpp"

namespace vemo::host {

inline constexpr std::string_view kFrameCallerError =
    "Only the local main window can control its frame";

// A failed window operation: the system's own text.
using FrameError = std::optional<std::string>;

class WindowFrame {
 public:
  virtual ~WindowFrame() = default;
  virtual FrameError minimize() = 0;
  virtual FrameError maximize() = 0;
  virtual FrameError unmaximize() = 0;
  // Closing ends the process once the window is gone; the reply is sent before that.
  virtual FrameError close() = 0;
  // Native move and resize loops, started at the pointer's last press in the page.
  virtual FrameError beginMove() = 0;
  virtual FrameError beginResize(ResizeEdge edge) = 0;
  virtual bool isMaximized() = 0;
  // Calls `then` once the window reports `maximized`, or when waiting longer makes no sense.
  virtual void awaitMaximized(bool maximized, std::function<void()> then) = 0;
};

// Who sent the command: the label of the window its web view belongs to and the web view's
// current URL (nullopt when it cannot be read).
struct FrameCaller {
  std::string_view windowLabel;
  std::optional<std::string> url;
};

bool mayControlFrame(const FrameCaller& caller);

// The command's answer: the state, or a text message.
using FrameReply = std::variant<FrameState, std::string>;

void handlePlumeWindow(const ActionArgument& argument, const FrameCaller& caller,
                       WindowFrame& frame, std::function<void(FrameReply)> reply);

}  // namespace vemo::host
