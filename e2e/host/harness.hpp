#pragma once
// The one host of a harness process: set up by the test environment in host_window_e2e.cpp
// before any test runs, with the window open and the page's title bar mounted; nullptr when
// that failed.
#include "host/gtk/host_app.hpp"

namespace vemo::host::e2e {

extern HostApp* app;

}  // namespace vemo::host::e2e
