/*
 * Starts the process and builds the window with its web view. `run` sets the names, opens the
 * display and hands a callback to `SingleInstance`; the callback builds the guard, the application
 * context and the `HostApp`, then opens the window. A failure inside the callback comes back as
 * text instead of a window.
 */
#include "host/gtk/host_app.hpp"

#include <cstdio>
#include <optional>

#include "host/assets/asset_table.hpp"
#include "host/gtk/compat.hpp"
#include "host/gtk/scheme_handler.hpp"
#include "host/gtk/single_instance.hpp"
#include "host/shell/large_stack_thread.hpp"

namespace vemo::host {
namespace {

std::string folderUnder(const char* base) {
  const std::string identifier(kIdentifier);
  gchar* path = g_build_filename(base, identifier.c_str(), "webview", nullptr);
  std::string out = path;
  g_free(path);
  return out;
}

// Prints by length, since a `string_view` need not end in a null character, and returns the status
// so that callers can end with it.
int stop(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  return kStartFailureStatus;
}

}  // namespace

ProfileFolders profileFolders() {
  return ProfileFolders{folderUnder(g_get_user_data_dir()), folderUnder(g_get_user_cache_dir())};
}

// The schemes are registered before the window is made from the same web context, and the
// notifications attach last because they need the finished window and view.
HostApp::HostApp(const AppContext& context, const NavigationGuard& guard) {
  webContext_ = adopt(webkit_web_context_new());
  // One page in one window: keep caches small.
  webkit_web_context_set_cache_model(webContext_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  registerPageSchemes(webContext_.get(), *context.assets);
  const ProfileFolders folders = profileFolders();
  session_ = adopt(webkit_network_session_new(folders.data.c_str(), folders.cache.c_str()));
  notifications_ = std::make_unique<PageNotifications>(webContext_.get());
  window_ = std::make_unique<MainWindow>(context, guard, webContext_.get(), session_.get(),
                                         [this] { windowOpen_ = false; });
  notifications_->attach(window_->window(), window_->webView());
}

HostApp::~HostApp() = default;

int run() {
  const std::string identifier(kIdentifier);
  const std::string productName(kProductName);
  g_set_prgname(identifier.c_str());
  g_set_application_name(productName.c_str());

  if (!gtk_init_check()) {
    return stop(std::string(kStartError) + ": the display cannot be opened");
  }
  compat::setWindowClass(gdk_display_get_default(), identifier.c_str());

  SingleInstance instance;
  std::optional<std::variant<AppContext, std::string>> built;
  NavigationGuard guard{};
  // Declared last, so it is destroyed before the guard and the context it was built from.
  std::unique_ptr<HostApp> app;
  // Only in the process that holds the profile: a later start brings this window forward.
  return instance.run([&]() -> SingleInstance::Opened {
    guard = localOnlyGuard();
    // `built` may be read only after this check, as a thread that did not start leaves it empty.
    if (!runWithStack(kContextStackBytes, [&] { built = buildAppContext(pageAssets()); })) {
      return std::string(kThreadStartError);
    }
    if (const auto* error = std::get_if<std::string>(&*built)) return *error;
    app = std::make_unique<HostApp>(std::get<AppContext>(*built), guard);
    app->window().open();
    return app->window().window();
  });
}

}  // namespace vemo::host
