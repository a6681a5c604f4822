/*
 * Builds the context on a large-stack thread from the fixture table, checks the failure for an
 * empty table, and tests the thread helper itself.
 */
#include "host/shell/app_context.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include "host/assets/testdata/fixture_assets.hpp"
#include "host/shell/large_stack_thread.hpp"

namespace vemo::host {
namespace {

TEST(AppContext, BuildsFromATableWithTheFirstDocument) {
  // The work hands nothing back, so the lambda stores its result here; the optional stays empty if
  // it never ran.
  std::optional<std::variant<AppContext, std::string>> built;
  ASSERT_TRUE(runWithStack(kContextStackBytes, [&] { built = buildAppContext(fixtureAssets()); }));
  ASSERT_TRUE(built && std::holds_alternative<AppContext>(*built));
  const AppContext& context = std::get<AppContext>(*built);
  // Compares addresses: the context must point at the given table, not at a copy.
  EXPECT_EQ(context.assets, &fixtureAssets());
  EXPECT_EQ(context.window.title, "Vemo Calendar");
  EXPECT_EQ(context.window.firstDocument, "vemo://localhost/index.html");
  EXPECT_EQ(context.window.label, "main");
  EXPECT_EQ(context.window.width, 1100);
  EXPECT_EQ(context.window.height, 760);
  EXPECT_EQ(context.window.minWidth, 340);
  EXPECT_EQ(context.window.minHeight, 520);
  EXPECT_FALSE(context.window.decorated);
}

TEST(AppContext, FailsWithOneLineWhenThePageHasNoDocument) {
  const AssetTable empty({}, PerfectHashView{});
  const auto built = buildAppContext(empty);
  ASSERT_TRUE(std::holds_alternative<std::string>(built));
  const std::string& message = std::get<std::string>(built);
  EXPECT_TRUE(message.starts_with("building the application context failed"));
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(LargeStackThread, RunsTheWorkOnAThreadWithTheAskedStack) {
  std::size_t stackSize = 0;
  ASSERT_TRUE(runWithStack(kContextStackBytes, [&] {
    pthread_attr_t attributes;
    // Asks the running thread for its real attributes, which shows the stack it got and not just
    // the one requested.
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stackSize);
    pthread_attr_destroy(&attributes);
  }));
  // At least, not exactly, since the system may round a stack size up.
  EXPECT_GE(stackSize, kContextStackBytes);
  // One byte is below the smallest stack a POSIX thread may have, so the helper must report false
  // and leave the work undone.
  EXPECT_FALSE(runWithStack(1, [] { ADD_FAILURE() << "ran with an impossible stack"; }));
}

}  // namespace
}  // namespace vemo::host
