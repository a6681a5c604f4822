/*
 * Turns one request from the page into at most one window operation and an answer. Each path hands
 * over a single reply: at once for errors and plain actions, through the window's wait for a
 * toggle that succeeded.
 */
#include "host/shell/frame_command.hpp"

#include <utility>

#include "host/shell/local_url.hpp"
#include "host/shell/main_window_config.hpp"

namespace vemo::host {
namespace {

// `wasMaximized` is the state read before a toggle, so the toggle reads it once.
FrameError perform(WindowAction action, WindowFrame& frame, bool wasMaximized) {
  // Resize actions carry an edge and are taken out first, so the switch names only the others.
  if (const auto edge = resizeEdge(action)) return frame.beginResize(*edge);
  switch (action) {
    case WindowAction::State: return std::nullopt;
    case WindowAction::Minimize: return frame.minimize();
    case WindowAction::Close: return frame.close();
    case WindowAction::Drag: return frame.beginMove();
    case WindowAction::ToggleMaximize:
      return wasMaximized ? frame.unmaximize() : frame.maximize();
    default: return std::string("Unsupported window action");
  }
}

}  // namespace

bool mayControlFrame(const FrameCaller& caller) {
  // The URL is tested before it is dereferenced; a caller whose URL could not be read is refused.
  return caller.windowLabel == mainWindowConfig().label && caller.url && isAppOrigin(*caller.url);
}

void handlePlumeWindow(const ActionArgument& argument, const FrameCaller& caller,
                       WindowFrame& frame, std::function<void(FrameReply)> reply) {
  const auto parsed = parseWindowAction(argument);
  if (const auto* error = std::get_if<ActionError>(&parsed)) {
    reply(error->message);
    return;
  }
  if (!mayControlFrame(caller)) {
    reply(std::string(kFrameCallerError));
    return;
  }
  const WindowAction action = std::get<WindowAction>(parsed);
  // The window is asked only for a toggle; for other actions this is false and unused.
  const bool wasMaximized = action == WindowAction::ToggleMaximize && frame.isMaximized();
  if (FrameError failure = perform(action, frame, wasMaximized)) {
    reply(std::move(*failure));
    return;
  }
  // Reached only when the operation succeeded, so a failed toggle never waits for a change that
  // will not come.
  if (action == WindowAction::ToggleMaximize) {
    // The frame outlives every call: it is the main window, alive until the process ends.
    frame.awaitMaximized(!wasMaximized, [&frame, reply = std::move(reply)] {
      // Reads the state again, because the wait may also end without the window having changed.
      reply(FrameState{.maximized = frame.isMaximized()});
    });
    return;
  }
  reply(FrameState{.maximized = frame.isMaximized()});
}

}  // namespace vemo::host
