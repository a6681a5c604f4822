// Starts the host as the product does and reports when the page has painted its first frame:
// the web view's load finished and one animation frame came round. Prints "painted" and exits;
// host_startup_bench.cpp times it from the outside, process start included.
#include <chrono>
#include <cstdio>

#include "e2e/host/page_driver.hpp"
#include "host/assets/asset_table.hpp"
#include "host/gtk/compat.hpp"
#include "host/gtk/host_app.hpp"

namespace {

const auto kStart = std::chrono::steady_clock::now();

// Phase times on stderr, for reading where the start-up goes; stdout carries only "painted".
void mark(const char* phase) {
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart);
  std::fprintf(stderr, "first-paint %-16s %8.1f ms\n", phase, ms.count());
}

}  // namespace

int main() {
  using namespace vemo::host;
  g_set_prgname(std::string(kIdentifier).c_str());
  const NavigationGuard guard = localOnlyGuard();
  auto built = buildAppContext(pageAssets());
  mark("context");
  if (!std::holds_alternative<AppContext>(built) || !gtk_init_check()) return 1;
  const AppContext& context = std::get<AppContext>(built);
  mark("context+gtk");
  HostApp app(context, guard);
  mark("hostapp");

  bool loaded = false;
  g_signal_connect(app.window().webView(), "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
                     if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
                   }),
                   &loaded);
  app.window().open();
  mark("window shown");
  if (!e2e::spinUntil([&] { return loaded; }, std::chrono::seconds(30))) return 1;
  mark("load finished");
  e2e::PageDriver page(app.window().webView());
  const e2e::PageResult frame =
      page.run("await new Promise((resolve) => requestAnimationFrame(() => resolve()));");
  if (!frame.ok) return 1;
  mark("frame painted");
  std::printf("painted\n");
  std::fflush(stdout);
  return 0;
}
