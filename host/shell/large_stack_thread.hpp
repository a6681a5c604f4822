#pragma once
// Runs a piece of work on a fresh thread with a stack of a given size and waits for it.
//
// The application context (with its large asset table) is built on such a thread rather than
// on the main thread, whose stack size the system chooses:
//
//   bool started = runWithStack(kContextStackBytes, [&] { context = buildAppContext(...); });
//   if (!started) fail(kThreadStartError);
//
// Returns false, having run nothing, when the thread cannot be created.
#include <cstddef>
#include <functional>
#include <string_view>

namespace vemo::host {

inline constexpr std::size_t kContextStackBytes = std::size_t{8} * 1024 * 1024;
inline constexpr std::string_view kThreadStartError = "unable to create thread with 8MiB stack";

bool runWithStack(std::size_t stackBytes, const std::function<void()>& work);

}  // namespace vemo::host
