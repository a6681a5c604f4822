#include "host/gtk/host_app.hpp"

#include <cstdio>
#include <optional>

#include "host/assets/asset_table.hpp"
#include "host/gtk/compat.hpp"
#include "host/gtk/scheme_handler.hpp"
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

int stop(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  return kStartFailureStatus;
}

}  // namespace

ProfileFolders profileFolders() {
  return ProfileFolders{folderUnder(g_get_user_data_dir()), folderUnder(g_get_user_cache_dir())};
}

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

void HostApp::run() {
  window_->open();
  while (windowOpen_) g_main_context_iteration(nullptr, TRUE);
}

int run() {
  const std::string identifier(kIdentifier);
  const std::string productName(kProductName);
  g_set_prgname(identifier.c_str());
  g_set_application_name(productName.c_str());

  const NavigationGuard guard = localOnlyGuard();

  std::optional<std::variant<AppContext, std::string>> built;
  if (!runWithStack(kContextStackBytes, [&] { built = buildAppContext(pageAssets()); })) {
    return stop(kThreadStartError);
  }
  if (const auto* error = std::get_if<std::string>(&*built)) return stop(*error);
  const AppContext& context = std::get<AppContext>(*built);

  if (!gtk_init_check()) {
    return stop(std::string(kStartError) + ": the display cannot be opened");
  }
  compat::setWindowClass(gdk_display_get_default(), identifier.c_str());
  HostApp app(context, guard);
  app.run();
  return 0;
}

}  // namespace vemo::host
