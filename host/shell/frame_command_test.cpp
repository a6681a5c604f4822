/*
 * Drives the command against a fake window and compares both the operations it received and the
 * reply it produced. Most tests go through `call`, which returns what was answered during the
 * call. The toggle test keeps its own reply variable, because that answer arrives only when
 * `settle` plays the window manager's part.
 */
#include "host/shell/frame_command.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vemo::host {
namespace {

// A window that records what was asked of it; maximizing settles only when `settle` runs, as
// on a window manager that answers later.
class FakeFrame : public WindowFrame {
 public:
  std::vector<std::string> calls;
  bool maximized = false;
  // Empty means success; once set, every recorded operation returns it.
  FrameError failure;
  std::function<void()> pendingWait;

  FrameError minimize() override { return record("minimize"); }
  FrameError maximize() override { return record("maximize"); }
  FrameError unmaximize() override { return record("unmaximize"); }
  FrameError close() override { return record("close"); }
  FrameError beginMove() override { return record("move"); }
  FrameError beginResize(ResizeEdge edge) override {
    return record("resize " + std::to_string(static_cast<int>(edge)));
  }
  bool isMaximized() override { return maximized; }
  // Keeps the callback and ignores the awaited state, so the test decides when and how the wait
  // ends.
  void awaitMaximized(bool, std::function<void()> then) override { pendingWait = std::move(then); }

  void settle(bool nowMaximized) {
    // The state has to change first, because the callback reads it for the reply.
    maximized = nowMaximized;
    // Needs a waiting callback, since calling an empty std::function throws. It is moved out
    // before it runs, so a wait started from inside it would not be overwritten.
    auto then = std::move(pendingWait);
    then();
  }

 private:
  FrameError record(std::string call) {
    // Recorded before the result is known, so failed operations are listed too.
    calls.push_back(std::move(call));
    return failure;
  }
};

const FrameCaller kMain{"main", "vemo://localhost/index.html"};

// Empty when no reply came during the call. The lambda refers to the local `reply`, so a toggle
// that succeeds must not go through here: its callback would be run by `settle` after that
// variable is gone.
std::optional<FrameReply> call(FakeFrame& frame, ActionArgument argument,
                               const FrameCaller& caller = kMain) {
  std::optional<FrameReply> reply;
  handlePlumeWindow(argument, caller, frame, [&](FrameReply r) { reply = std::move(r); });
  return reply;
}

TEST(PlumeWindow, EachActionIsOneWindowOperationThenTheState) {
  // The numbers are the values of `ResizeEdge`, north 0, north-east 4 and south-west 7, so
  // reordering that enum changes the expected text.
  const std::pair<const char*, const char*> cases[] = {
      {"minimize", "minimize"},           {"close", "close"},
      {"drag", "move"},                   {"resize-north", "resize 0"},
      {"resize-south-west", "resize 7"},  {"resize-north-east", "resize 4"},
  };
  for (const auto& [action, operation] : cases) {
    FakeFrame frame;
    // Differs from the default false, so the reply must really have been read from the window.
    frame.maximized = true;
    EXPECT_EQ(call(frame, std::string(action)), (FrameReply{FrameState{.maximized = true}}))
        << action;
    EXPECT_EQ(frame.calls, std::vector<std::string>{operation}) << action;
  }
}

TEST(PlumeWindow, StateChangesNothing) {
  FakeFrame frame;
  EXPECT_EQ(call(frame, std::string("state")), (FrameReply{FrameState{.maximized = false}}));
  EXPECT_TRUE(frame.calls.empty());
}

TEST(PlumeWindow, ToggleMaximizeRepliesWithTheStateAfterTheWindowSettled) {
  FakeFrame frame;
  std::optional<FrameReply> reply;
  handlePlumeWindow(std::string("toggle-maximize"), kMain, frame,
                    [&](FrameReply r) { reply = std::move(r); });
  EXPECT_EQ(frame.calls, std::vector<std::string>{"maximize"});
  EXPECT_FALSE(reply.has_value()) << "the reply waits for the window";
  frame.settle(true);
  EXPECT_EQ(reply, (FrameReply{FrameState{.maximized = true}}));

  reply.reset();
  // The frame is maximized by now, so the same action must ask for the opposite operation.
  handlePlumeWindow(std::string("toggle-maximize"), kMain, frame,
                    [&](FrameReply r) { reply = std::move(r); });
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"maximize", "unmaximize"}));
  frame.settle(false);
  EXPECT_EQ(reply, (FrameReply{FrameState{.maximized = false}}));
}

TEST(PlumeWindow, ArgumentErrorComesFirstAndNothingElseHappens) {
  FakeFrame frame;
  // This caller would be refused as well; an error that names `action` shows that the argument was
  // checked first.
  const auto reply = call(frame, std::string("fullscreen"), FrameCaller{"other", std::nullopt});
  ASSERT_TRUE(reply && std::holds_alternative<std::string>(*reply));
  EXPECT_NE(std::get<std::string>(*reply).find("`action`"), std::string::npos);
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_TRUE(std::holds_alternative<std::string>(*call(frame, MissingArgument{})));
  EXPECT_TRUE(std::holds_alternative<std::string>(*call(frame, NotText{})));
  EXPECT_TRUE(frame.calls.empty());
}

TEST(PlumeWindow, OnlyTheMainWindowOnTheAppOriginMayCall) {
  const FrameCaller refused[] = {
      {"settings", "vemo://localhost/index.html"},
      {"main", std::nullopt},
      {"main", "not a url"},
      {"main", "https://example.com/"},
      {"main", "vemo-asset://localhost/index.html"},
      {"main", "blob:vemo://localhost/5b1e0c9a"},
      {"main", "vemo://localhost@evil.com/"},
      {"main", "vemo://localhost.evil.com/"},
      // Nothing of ours is served on the virtual host under WebKitGTK.
      {"main", "https://vemo.localhost/"},
  };
  for (const FrameCaller& caller : refused) {
    FakeFrame frame;
    EXPECT_EQ(call(frame, std::string("minimize"), caller),
              (FrameReply{std::string("Only the local main window can control its frame")}))
        << caller.url.value_or("(none)");
    EXPECT_TRUE(frame.calls.empty());
  }
  // The same action from the right caller succeeds, so the refusals above come from the caller and
  // not from the action.
  FakeFrame frame;
  EXPECT_EQ(call(frame, std::string("minimize"), FrameCaller{"main", "vemo://localhost/index.html"}),
            (FrameReply{FrameState{}}));
}

TEST(PlumeWindow, AFailingOperationFailsTheCallWithItsText) {
  FakeFrame frame;
  frame.failure = "The window manager refused";
  EXPECT_EQ(call(frame, std::string("minimize")), (FrameReply{std::string("The window manager refused")}));
  // The fake is not maximized, so it is `maximize` that fails here.
  EXPECT_EQ(call(frame, std::string("toggle-maximize")),
            (FrameReply{std::string("The window manager refused")}));
  EXPECT_FALSE(frame.pendingWait) << "a failed toggle does not wait";
}

}  // namespace
}  // namespace vemo::host
