/*
 * Pins down the texts, edges, error messages and JSON that the page depends on. The expected texts
 * are written out instead of taken from `windowActionText`, so a changed spelling fails here
 * rather than changing both sides of the comparison.
 */
#include "host/shell/window_action.hpp"

#include <gtest/gtest.h>

namespace vemo::host {
namespace {

TEST(WindowAction, EveryTextParsesToItsAction) {
  // The 13 rows match the 13 entries of `kWindowActions`; a new action needs a row here, since
  // nothing checks that the table is complete.
  const std::pair<const char*, WindowAction> cases[] = {
      {"state", WindowAction::State},
      {"minimize", WindowAction::Minimize},
      {"toggle-maximize", WindowAction::ToggleMaximize},
      {"close", WindowAction::Close},
      {"drag", WindowAction::Drag},
      {"resize-north", WindowAction::ResizeNorth},
      {"resize-south", WindowAction::ResizeSouth},
      {"resize-east", WindowAction::ResizeEast},
      {"resize-west", WindowAction::ResizeWest},
      {"resize-north-east", WindowAction::ResizeNorthEast},
      {"resize-north-west", WindowAction::ResizeNorthWest},
      {"resize-south-east", WindowAction::ResizeSouthEast},
      {"resize-south-west", WindowAction::ResizeSouthWest},
  };
  for (const auto& [text, action] : cases) {
    // The expected action is wrapped in the result's variant type, so an ActionError fails as a
    // plain mismatch instead of throwing from `std::get`.
    EXPECT_EQ(parseWindowAction(ActionArgument{std::string(text)}),
              (std::variant<WindowAction, ActionError>{action}))
        << text;
  }
}

TEST(WindowAction, ResizeActionsMapToTheirEdgeOneToOne) {
  EXPECT_EQ(resizeEdge(WindowAction::ResizeNorthWest), ResizeEdge::NorthWest);
  EXPECT_EQ(resizeEdge(WindowAction::ResizeSouth), ResizeEdge::South);
  EXPECT_EQ(resizeEdge(WindowAction::Drag), std::nullopt);
  int resizes = 0;
  // Of the 13 actions, State, Minimize, ToggleMaximize, Close and Drag have no edge, which leaves
  // 8, as many as ResizeEdge has values.
  for (WindowAction action : kWindowActions) resizes += resizeEdge(action).has_value() ? 1 : 0;
  EXPECT_EQ(resizes, 8);
}

TEST(WindowAction, AnythingElseIsTheArgumentErrorNamingActionAndTheAcceptedValues) {
  // "State" is wrong only in its case and "resize-north " only in its trailing blank, so these
  // rows fail if the parser starts to normalise text.
  const ActionArgument rejected[] = {
      ActionArgument{std::string("fullscreen")}, ActionArgument{std::string("State")},
      ActionArgument{std::string("")},           ActionArgument{std::string("resize-north ")},
      ActionArgument{MissingArgument{}},         ActionArgument{NotText{}},
  };
  for (const ActionArgument& argument : rejected) {
    const auto parsed = parseWindowAction(argument);
    ASSERT_TRUE(std::holds_alternative<ActionError>(parsed));
    const std::string& message = std::get<ActionError>(parsed).message;
    EXPECT_NE(message.find("`action`"), std::string::npos) << message;
    // The list is compared as one string, so reordering `kWindowActions` changes the message and
    // fails here too.
    EXPECT_NE(message.find("state, minimize, toggle-maximize, close, drag, resize-north, "
                           "resize-south, resize-east, resize-west, resize-north-east, "
                           "resize-north-west, resize-south-east, resize-south-west"),
              std::string::npos)
        << message;
  }
  // The reason must tell an absent argument from one of the wrong type, although both get the same
  // list of values.
  EXPECT_NE(std::get<ActionError>(parseWindowAction(MissingArgument{})).message.find("missing"),
            std::string::npos);
  EXPECT_NE(std::get<ActionError>(parseWindowAction(NotText{})).message.find("not a text"),
            std::string::npos);
}

TEST(FrameState, ReplyIsAnObjectWithMaximizedOnly) {
  EXPECT_EQ(frameStateJson(FrameState{.maximized = true}), R"({"maximized":true})");
  EXPECT_EQ(frameStateJson(FrameState{.maximized = false}), R"({"maximized":false})");
}

}  // namespace
}  // namespace vemo::host
