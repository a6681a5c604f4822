#pragma once
// Drives the real host window and page from a test: runs JavaScript in the page's own world
// and waits for answers, spinning the host's main loop meanwhile.
//
//   PageDriver page(app.window().webView());
//   PageResult r = page.run("return document.title;");     // r.ok, r.value == "\"Vemo Calendar\""
//   page.waitFor("!!window.__PLUME_TITLEBAR__");
//
// Bodies are async function bodies: they may `await`; the value they return comes back as its
// JSON text (undefined as "undefined"), a thrown error as its message with ok == false.
#include <webkit/webkit.h>

#include <chrono>
#include <string>
#include <string_view>

namespace vemo::host::e2e {

struct PageResult {
  bool ok = false;
  std::string value;  // JSON text of the returned value, or the error message
  std::string text;   // the returned value itself when it is a string
};

class PageDriver {
 public:
  explicit PageDriver(WebKitWebView* view) : view_(view) {}

  PageResult run(std::string_view body,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Evaluates a classic script (not a function body), as the host does for its own scripts.
  PageResult evaluate(std::string_view script,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Polls `condition` (an expression) until it is true; false on timeout.
  bool waitFor(std::string_view condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

 private:
  WebKitWebView* view_;
};

// Spins the default main context until `done` or the timeout; returns done().
template <class Done>
bool spinUntil(Done done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    if (!done()) g_usleep(1000);
  }
  return true;
}

}  // namespace vemo::host::e2e
