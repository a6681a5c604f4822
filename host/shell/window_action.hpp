#pragma once
// `WindowAction`: what the page asks of the window frame, sent as lower-case text in the
// argument object of the command `plume_window`, and `FrameState`, the command's reply.
//
//   parseWindowAction(ActionArgument{std::string("toggle-maximize")})
//       -> WindowAction::ToggleMaximize
//   parseWindowAction(ActionArgument{std::string("fullscreen")})
//       -> ActionError{"Invalid argument `action` …: expected one of state, minimize, …"}
//   frameStateJson(FrameState{.maximized = true}) == R"({"maximized":true})"
//
// The argument arrives from the page as a script value; the glue reduces it to
// `ActionArgument` (missing, not a text, or the text) so the rule is the same on every platform.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vemo::host {

enum class WindowAction {
  State,
  Minimize,
  ToggleMaximize,
  Close,
  Drag,
  ResizeNorth,
  ResizeSouth,
  ResizeEast,
  ResizeWest,
  ResizeNorthEast,
  ResizeNorthWest,
  ResizeSouthEast,
  ResizeSouthWest,
};

inline constexpr std::array<WindowAction, 13> kWindowActions = {
    WindowAction::State,           WindowAction::Minimize,        WindowAction::ToggleMaximize,
    WindowAction::Close,           WindowAction::Drag,            WindowAction::ResizeNorth,
    WindowAction::ResizeSouth,     WindowAction::ResizeEast,      WindowAction::ResizeWest,
    WindowAction::ResizeNorthEast, WindowAction::ResizeNorthWest, WindowAction::ResizeSouthEast,
    WindowAction::ResizeSouthWest,
};

std::string_view windowActionText(WindowAction action);

// The eight edges and corners a native resize starts from.
enum class ResizeEdge { North, South, East, West, NorthEast, NorthWest, SouthEast, SouthWest };

// The edge of a resize action; nullopt for the other actions.
std::optional<ResizeEdge> resizeEdge(WindowAction action);

// The `action` field as the page sent it.
struct MissingArgument {
  friend bool operator==(MissingArgument, MissingArgument) = default;
};
struct NotText {
  friend bool operator==(NotText, NotText) = default;
};
using ActionArgument = std::variant<MissingArgument, NotText, std::string>;

// The argument error: names the argument and lists the accepted values.
struct ActionError {
  std::string message;
  friend bool operator==(const ActionError&, const ActionError&) = default;
};

std::variant<WindowAction, ActionError> parseWindowAction(const ActionArgument& argument);

struct FrameState {
  bool maximized = false;
  friend bool operator==(FrameState, FrameState) = default;
};

// The reply as JSON text, for the glue to hand to the page.
std::string frameStateJson(FrameState state);

}  // namespace vemo::host
