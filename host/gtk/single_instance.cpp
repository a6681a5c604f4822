#include "host/gtk/single_instance.hpp"

#include <glib-unix.h>

#include <cstdio>

#include "host/gtk/host_app.hpp"
#include "host/shell/app_identity.hpp"

namespace vemo::host {
namespace {

std::string runtimeFolder() {
  const char* runtime = g_get_user_runtime_dir();  // falls back to the cache folder
  g_mkdir_with_parents(runtime, 0700);
  return std::string(runtime) + "/" + std::string(kIdentifier);
}

}  // namespace

SingleInstance::SingleInstance()
    : application_(adopt(
          gtk_application_new(std::string(kIdentifier).c_str(), G_APPLICATION_DEFAULT_FLAGS))) {}

SingleInstance::~SingleInstance() {
  if (window_ != nullptr) g_signal_handlers_disconnect_by_data(window_, this);
  if (lockWatch_ != 0) g_source_remove(lockWatch_);
}

int SingleInstance::run(std::function<Opened()> open) {
  open_ = std::move(open);
  // GApplication carries on as if it were unique when no bus answers; the lock decides then.
  if (auto bus = adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)); !bus) {
    failure_ = lockWithoutBus();
    if (forwarded_) return 0;
  }
  if (!failure_) {
    const SignalConnection activate(
        application_.get(), "activate",
        G_CALLBACK(+[](GApplication*, gpointer self) {
          static_cast<SingleInstance*>(self)->activated();
        }),
        this);
    // A later start: sends Activate to the running one and returns at once.
    const int status = g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
    if (!failure_) return status;
  }
  std::fprintf(stderr, "%s\n", failure_->c_str());
  return kStartFailureStatus;
}

void SingleInstance::activated() {
  if (window_ != nullptr) {
    gtk_window_present(window_);
    return;
  }
  if (opened_ || failure_) return;  // closing, or failed: nothing to bring forward
  opened_ = true;
  Opened opened = open_();
  if (auto* error = std::get_if<std::string>(&opened)) {
    failure_ = std::move(*error);  // nothing holds the application: the loop ends
    return;
  }
  window_ = std::get<GtkWindow*>(opened);
  // The window holds the application: the loop ends when it is destroyed.
  gtk_application_add_window(application_.get(), window_);
  g_signal_connect_swapped(window_, "destroy", G_CALLBACK(+[](gpointer self) {
                             static_cast<SingleInstance*>(self)->window_ = nullptr;
                           }),
                           this);
}

std::optional<std::string> SingleInstance::lockWithoutBus() {
  auto claimed = InstanceLock::claim(runtimeFolder());
  if (std::holds_alternative<Forwarded>(claimed)) {
    forwarded_ = true;
    return std::nullopt;
  }
  if (auto* error = std::get_if<std::string>(&claimed)) return std::move(*error);
  lock_ = std::move(std::get<InstanceLock>(claimed));
  lockWatch_ = g_unix_fd_add(
      lock_->listener(), G_IO_IN,
      +[](gint, GIOCondition, gpointer data) -> gboolean {
        auto* self = static_cast<SingleInstance*>(data);
        while (self->lock_->takeRequest()) {
          g_application_activate(G_APPLICATION(self->application_.get()));
        }
        return G_SOURCE_CONTINUE;
      },
      this);
  return std::nullopt;
}

}  // namespace vemo::host
