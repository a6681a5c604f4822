/*
 * Translates between the page's `action` text and WindowAction, and builds the JSON reply.
 * `windowActionText` is the one place where the spellings live: `parseWindowAction` compares
 * against it for each entry of `kWindowActions`, and the error message lists the same entries, so
 * the two cannot disagree. An action left out of that array is neither accepted nor listed, even
 * if it has a text.
 */
#include "host/shell/window_action.hpp"

namespace vemo::host {
namespace {

std::string acceptedValues() {
  std::string list;
  for (WindowAction action : kWindowActions) {
    if (!list.empty()) list += ", ";
    list += windowActionText(action);
  }
  return list;
}

ActionError argumentError(std::string_view problem) {
  return ActionError{"Invalid argument `action` for command `plume_window`: " +
                     std::string(problem) + "; expected one of " + acceptedValues()};
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// action without a text. The empty text is only for values outside the enumerators.
std::string_view windowActionText(WindowAction action) {
  switch (action) {
    case WindowAction::State: return "state";
    case WindowAction::Minimize: return "minimize";
    case WindowAction::ToggleMaximize: return "toggle-maximize";
    case WindowAction::Close: return "close";
    case WindowAction::Drag: return "drag";
    case WindowAction::ResizeNorth: return "resize-north";
    case WindowAction::ResizeSouth: return "resize-south";
    case WindowAction::ResizeEast: return "resize-east";
    case WindowAction::ResizeWest: return "resize-west";
    case WindowAction::ResizeNorthEast: return "resize-north-east";
    case WindowAction::ResizeNorthWest: return "resize-north-west";
    case WindowAction::ResizeSouthEast: return "resize-south-east";
    case WindowAction::ResizeSouthWest: return "resize-south-west";
  }
  return "";
}

std::optional<ResizeEdge> resizeEdge(WindowAction action) {
  switch (action) {
    case WindowAction::ResizeNorth: return ResizeEdge::North;
    case WindowAction::ResizeSouth: return ResizeEdge::South;
    case WindowAction::ResizeEast: return ResizeEdge::East;
    case WindowAction::ResizeWest: return ResizeEdge::West;
    case WindowAction::ResizeNorthEast: return ResizeEdge::NorthEast;
    case WindowAction::ResizeNorthWest: return ResizeEdge::NorthWest;
    case WindowAction::ResizeSouthEast: return ResizeEdge::SouthEast;
    case WindowAction::ResizeSouthWest: return ResizeEdge::SouthWest;
    // A new resize action would also land here without a warning, so it needs its own case above.
    default: return std::nullopt;
  }
}

std::variant<WindowAction, ActionError> parseWindowAction(const ActionArgument& argument) {
  // The two alternatives without text go first, because `std::get<std::string>` throws when the
  // variant holds one of them.
  if (std::holds_alternative<MissingArgument>(argument)) return argumentError("missing");
  if (std::holds_alternative<NotText>(argument)) return argumentError("not a text");
  const std::string& text = std::get<std::string>(argument);
  for (WindowAction action : kWindowActions) {
    // The match is exact, with no trimming or case folding: "State" and "resize-north " are both
    // unknown values.
    if (windowActionText(action) == text) return action;
  }
  return argumentError("unknown value");
}

std::string frameStateJson(FrameState state) {
  return state.maximized ? R"({"maximized":true})" : R"({"maximized":false})";
}

}  // namespace vemo::host
