/*
 * Talks to the desktop's notification service over a private session-bus connection. Construction
 * asks at most two short blocking questions, then subscribes to signals; after that, sending is
 * asynchronous and answers arrive through the GLib main loop. A null `bus_` means there is no
 * service, and sending and closing test it first. Reply callbacks hold a weak reference to the
 * object, while signal and idle callbacks hold a raw pointer that the destructor has to withdraw.
 */
#include "host/gtk/desktop_notifications.hpp"

#include <memory>
#include <string>
#include <utility>

#include "host/shell/app_identity.hpp"

namespace vemo::host {
namespace {

constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr int kQuestionTimeoutMs = 250;

using VariantPtr = RefHandle<GVariant, &g_variant_unref>;

// A connection of the host's own; none without a session bus.
GObjectPtr<GDBusConnection> connectSessionBus() {
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (address == nullptr) return {};
  auto bus = adopt(g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr));
  g_free(address);
  return bus;
}

// Blocks for at most `kQuestionTimeoutMs` and gives an empty handle on an error, a timeout or a
// reply of another type.
VariantPtr askBus(GDBusConnection* bus, const char* method, GVariant* parameters,
                  const char* replyType) {
  return VariantPtr(g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
      parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, kQuestionTimeoutMs, nullptr,
      nullptr));
}

// `g_variant_get_strv` allocates just the array. The strings stay inside `strings`, so the array
// alone is freed and the handle must live until the comparison ends.
bool holds(GVariant* stringsInTuple, const char* wanted) {
  VariantPtr strings(g_variant_get_child_value(stringsInTuple, 0));
  gsize count = 0;
  const gchar** values = g_variant_get_strv(strings.get(), &count);
  bool found = false;
  for (gsize i = 0; i < count && !found; ++i) found = g_str_equal(values[i], wanted);
  g_free(values);
  return found;
}

// Running, or startable by the bus when the first notice is sent.
bool serviceThere(GDBusConnection* bus) {
  const VariantPtr owned =
      askBus(bus, "NameHasOwner", g_variant_new("(s)", kNotificationsName), "(b)");
  if (!owned) return false;  // a bus that does not answer will not start one either
  gboolean hasOwner = FALSE;
  g_variant_get(owned.get(), "(b)", &hasOwner);
  if (hasOwner) return true;
  const VariantPtr startable = askBus(bus, "ListActivatableNames", nullptr, "(as)");
  return startable && holds(startable.get(), kNotificationsName);
}

// Heap context of one asynchronous call. The callback takes it into a `unique_ptr`, so it is freed
// on each path out.
template <class Done>
struct Call {
  std::weak_ptr<DesktopNotifications*> self;
  Done done;
};

}  // namespace

DesktopNotifications::DesktopNotifications()
    : self_(std::make_shared<DesktopNotifications*>(this)) {
  bus_ = connectSessionBus();
  if (!bus_) return;
  available_ = serviceThere(bus_.get());
  if (!available_) {
    // Dropping the connection here leaves `bus_` null, so later calls take the no-service path
    // without looking at `available_`.
    g_dbus_connection_close(bus_.get(), nullptr, nullptr, nullptr);
    bus_.reset();
    return;
  }
  cancellable_ = adopt(g_cancellable_new());
  for (const char* signal : {"ActionInvoked", "NotificationClosed", "ActivationToken"}) {
    subscriptions_.push_back(g_dbus_connection_signal_subscribe(
        bus_.get(), kNotificationsName, kNotificationsName, signal, kNotificationsPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &DesktopNotifications::onSignal, this, nullptr));
  }
  askCapabilities();
}

// The idle source and the subscriptions carry a raw `this` and must not outlive the object.
// Cancelled calls still complete later from the main loop, but `self_` has expired by then and
// their callbacks touch nothing here.
DesktopNotifications::~DesktopNotifications() {
  if (idle_ != 0) g_source_remove(idle_);
  if (!bus_) return;
  for (const guint id : subscriptions_) g_dbus_connection_signal_unsubscribe(bus_.get(), id);
  g_cancellable_cancel(cancellable_.get());
  g_dbus_connection_close(bus_.get(), nullptr, nullptr, nullptr);
}

void DesktopNotifications::askCapabilities() {
  using Answer = Call<std::nullptr_t>;
  g_dbus_connection_call(
      bus_.get(), kNotificationsName, kNotificationsPath, kNotificationsName, "GetCapabilities",
      nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
      [](GObject* bus, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Answer> call(static_cast<Answer*>(data));
        const VariantPtr reply(
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr));
        const auto self = call->self.lock();
        // A failed call leaves the default in place, so bodies go on being escaped.
        if (self && reply) (*self)->bodyMarkup_ = holds(reply.get(), "body-markup");
      },
      new Answer{self_, nullptr});
}

// `done` runs later from the main loop, not inside this call, and is dropped uncalled if the
// object goes first. It receives the id on success and `nullopt` on failure.
void DesktopNotifications::notify(const DesktopNotice& notice,
                                  std::function<void(std::optional<DesktopId>)> done) {
  if (!bus_) {
    defer([done = std::move(done)] { done(std::nullopt); });
    return;
  }
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  // Clicking the notice itself; services show no button for it.
  g_variant_builder_add(&actions, "s", "default");
  // Actions are a flat list of key and label pairs; this is the label for `default`.
  g_variant_builder_add(&actions, "s", "Open");
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  const std::string identifier(kIdentifier);
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(identifier.c_str()));
  g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));

  const std::string product(kProductName);
  // Where bodies are read as markup, `R&D` must travel as `R&amp;D`, or the ampersand would start
  // an entity.
  gchar* body =
      bodyMarkup_ ? g_markup_escape_text(notice.body.c_str(), -1) : g_strdup(notice.body.c_str());
  // Building the tuple ends both builders and copies the strings, so `body` can be freed right
  // after. The call below then takes over the floating result.
  GVariant* parameters =
      g_variant_new("(susssasa{sv}i)", product.c_str(), notice.replaces, identifier.c_str(),
                    notice.title.c_str(), body, &actions, &hints, -1);
  g_free(body);

  using Answer = Call<std::function<void(std::optional<DesktopId>)>>;
  g_dbus_connection_call(
      bus_.get(), kNotificationsName, kNotificationsPath, kNotificationsName, "Notify", parameters,
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
      [](GObject* bus, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Answer> call(static_cast<Answer*>(data));
        GErrorPtr error;
        const VariantPtr reply(
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out()));
        if (call->self.expired()) return;
        if (!reply) {
          g_warning("The desktop did not show a notification: %s", error->message);
          call->done(std::nullopt);
          return;
        }
        guint32 id = 0;
        g_variant_get(reply.get(), "(u)", &id);
        // An id of 0 counts as not shown.
        call->done(id != 0 ? std::optional<DesktopId>(id) : std::nullopt);
      },
      new Answer{self_, std::move(done)});
}

// Sent without a callback, so the outcome is not reported.
void DesktopNotifications::close(DesktopId id) {
  if (!bus_) return;
  g_dbus_connection_call(bus_.get(), kNotificationsName, kNotificationsPath, kNotificationsName,
                         "CloseNotification", g_variant_new("(u)", id), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

void DesktopNotifications::defer(std::function<void()> task) {
  deferred_.push_back(std::move(task));
  // Idle priority: after the events and messages already waiting, WebKit's included.
  if (idle_ == 0) idle_ = g_idle_add(&DesktopNotifications::onIdle, this);
}

// Both members are reset before the tasks run. A task that calls `defer` then finds `idle_` at 0
// and starts a new source, so its work runs on a later turn and the list being walked does not
// change.
gboolean DesktopNotifications::onIdle(gpointer self) {
  auto* desktop = static_cast<DesktopNotifications*>(self);
  desktop->idle_ = 0;
  auto tasks = std::move(desktop->deferred_);
  desktop->deferred_.clear();
  for (auto& task : tasks) task();
  return G_SOURCE_REMOVE;
}

// The type is tested before unpacking because `g_variant_get` requires a matching format. The text
// is borrowed from `parameters`, so a listener that keeps it must copy it.
void DesktopNotifications::onSignal(GDBusConnection*, const char*, const char*, const char*,
                                    const char* signal, GVariant* parameters, gpointer self) {
  const Listener& listener = static_cast<DesktopNotifications*>(self)->listener_;
  guint32 id = 0;
  const char* text = nullptr;
  if (g_str_equal(signal, "ActionInvoked") &&
      g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
    g_variant_get(parameters, "(u&s)", &id, &text);
    if (listener.activated) listener.activated(id, text);
  } else if (g_str_equal(signal, "NotificationClosed") &&
             g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
    g_variant_get(parameters, "(uu)", &id, nullptr);
    if (listener.closed) listener.closed(id);
  } else if (g_str_equal(signal, "ActivationToken") &&
             g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
    g_variant_get(parameters, "(u&s)", &id, &text);
    if (listener.activationToken) listener.activationToken(id, text);
  }
}

}  // namespace vemo::host
