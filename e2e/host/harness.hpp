#pragma once
// The one host of a harness process: set up by the test environment in host_window_e2e.cpp
// before any test runs, with the window open and the page's title bar mounted; nullptr when
// that failed. Beside it, what the host tests share.
#include <string>
#include <string_view>

#include "e2e/host/page_driver.hpp"
#include "host/gtk/host_app.hpp"

namespace vemo::host::e2e {

extern HostApp* app;

// The vault is open and the calendar shown.
inline constexpr std::string_view kCalendarShown =
    "!!document.querySelector('[aria-label=\"Calendar navigation\"]')";

// A file's text; empty when it cannot be read.
std::string readFile(const std::string& path);

// Evaluates one of the page scripts kept beside the host tests (e2e/host/<name>), after the
// waits they share (page_wait.js): ok, or not with the reason.
PageResult loadPageScript(PageDriver& page, std::string_view name);

}  // namespace vemo::host::e2e
