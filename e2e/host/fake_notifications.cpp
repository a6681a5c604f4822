// A stand-in for the desktop's notification service, for the host tests on a private session
// bus. It owns `org.freedesktop.Notifications`, keeps what the host asked of it, and takes the
// test's orders through a second interface on the same object:
//
//   org.vemo.test.FakeNotifications.Calls()  -> every Notify, in order:
//                                               (replaces_id, app, summary, body, actions, id)
//   org.vemo.test.FakeNotifications.Closed() -> the ids closed through CloseNotification
//   org.vemo.test.FakeNotifications.Invoke(id, action)  emits ActionInvoked(id, action)
//   org.vemo.test.FakeNotifications.Dismiss(id)         closes it as the user would
//
// A notice with the replaces id of one still shown keeps that id, as the real services do.
// Prints "ready" once the name is owned; ends when the bus goes or the name is lost.
#include <gio/gio.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// GDBus checks incoming calls against this XML before `onMethod` runs, and replies against the
// declared out types. A signature changed here must change in the matching `g_variant_get` or
// `g_variant_new` format too.
constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg direction="in" type="s" name="app_name"/>
      <arg direction="in" type="u" name="replaces_id"/>
      <arg direction="in" type="s" name="app_icon"/>
      <arg direction="in" type="s" name="summary"/>
      <arg direction="in" type="s" name="body"/>
      <arg direction="in" type="as" name="actions"/>
      <arg direction="in" type="a{sv}" name="hints"/>
      <arg direction="in" type="i" name="expire_timeout"/>
      <arg direction="out" type="u" name="id"/>
    </method>
    <method name="CloseNotification"><arg direction="in" type="u" name="id"/></method>
    <method name="GetCapabilities"><arg direction="out" type="as" name="capabilities"/></method>
    <method name="GetServerInformation">
      <arg direction="out" type="s" name="name"/>
      <arg direction="out" type="s" name="vendor"/>
      <arg direction="out" type="s" name="version"/>
      <arg direction="out" type="s" name="spec_version"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
  <interface name="org.vemo.test.FakeNotifications">
    <method name="Calls"><arg direction="out" type="a(usssasu)"/></method>
    <method name="Closed"><arg direction="out" type="au"/></method>
    <method name="Invoke"><arg direction="in" type="u"/><arg direction="in" type="s"/></method>
    <method name="Dismiss"><arg direction="in" type="u"/></method>
  </interface>
</node>)xml";

// Serves both as the bus name to own and as the interface of the emitted signals.
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Reasons of NotificationClosed.
constexpr guint32 kDismissed = 2;
constexpr guint32 kClosedByCall = 3;

// One Notify as received. `replaces` is the id the caller asked for and `id` the one it was given;
// they are equal only when a shown notice was replaced.
struct Call {
  std::string app;
  guint32 replaces = 0;
  std::string summary;
  std::string body;
  std::vector<std::string> actions;
  guint32 id = 0;
};

// The state all callbacks share through their `data` pointer. They run on the main loop's thread,
// so it needs no lock.
struct Service {
  GMainLoop* loop = nullptr;
  GDBusNodeInfo* node = nullptr;
  std::vector<Call> calls;
  // Every id passed to CloseNotification, in order, repeated or unknown ones included. Dismiss
  // adds nothing here.
  std::vector<guint32> closed;
  std::set<guint32> showing;
  // Raised before use, so the first id is 1 and a `replaces` of 0 finds no shown notice.
  guint32 lastId = 0;
};

// With no destination the signal goes to every subscriber on the bus. The call takes over the
// floating `parameters`, so callers have nothing to release.
void emit(GDBusConnection* bus, const char* signal, GVariant* parameters) {
  g_dbus_connection_emit_signal(bus, nullptr, kPath, kName, signal, parameters, nullptr);
}

GVariant* notify(Service& service, GVariant* parameters) {
  Call call;
  const char* app = nullptr;
  const char* summary = nullptr;
  const char* body = nullptr;
  GVariantIter* actions = nullptr;
  // The `&s` strings point into `parameters` and are copied into `call` below. The null pointers
  // skip the icon, hints and timeout; `actions` is an iterator this function must free.
  g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, &call.replaces, nullptr, &summary, &body,
                &actions, nullptr, nullptr);
  call.app = app;
  call.summary = summary;
  call.body = body;
  const char* action = nullptr;
  while (g_variant_iter_next(actions, "&s", &action)) call.actions.emplace_back(action);
  g_variant_iter_free(actions);
  // With nothing shown, two notices with `replaces` 0 get ids 1 and 2. Another with `replaces` 1
  // keeps 1, but once 1 has been closed the same request gets 3.
  call.id = service.showing.contains(call.replaces) ? call.replaces : ++service.lastId;
  service.showing.insert(call.id);
  service.calls.push_back(call);
  return g_variant_new("(u)", call.id);
}

// The tuple order follows the `Calls` signature, not the field order of `Call`. Naming the array
// type up front lets an empty list be built too.
GVariant* calls(const Service& service) {
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("a(usssasu)"));
  for (const Call& call : service.calls) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    for (const std::string& action : call.actions)
      g_variant_builder_add(&actions, "s", action.c_str());
    // Passing `&actions` ends the inner builder and uses it up, so each call needs its own and
    // none is cleared.
    g_variant_builder_add(&list, "(usssasu)", call.replaces, call.app.c_str(), call.summary.c_str(),
                          call.body.c_str(), &actions, call.id);
  }
  return g_variant_new("(a(usssasu))", &list);
}

// Serves both interfaces and tells methods apart by name alone, so a name must not occur in both.
// Signals are emitted before the reply, so a caller listening for them gets NotificationClosed
// ahead of its method's return.
void onMethod(GDBusConnection* bus, const char*, const char*, const char*, const char* method,
              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto& service = *static_cast<Service*>(data);
  GVariant* reply = nullptr;
  guint32 id = 0;
  if (g_str_equal(method, "Notify")) {
    reply = notify(service, parameters);
  } else if (g_str_equal(method, "CloseNotification")) {
    g_variant_get(parameters, "(u)", &id);
    // Recorded before the check, so a test sees the request even when nothing was showing. Closing
    // id 5 twice while it shows lists 5 twice but emits one signal.
    service.closed.push_back(id);
    if (service.showing.erase(id) != 0)
      emit(bus, "NotificationClosed", g_variant_new("(uu)", id, kClosedByCall));
  } else if (g_str_equal(method, "GetCapabilities")) {
    // `^as` reads a C array up to its null entry, so the terminator must stay last.
    const char* capabilities[] = {"body", "actions", nullptr};
    reply = g_variant_new("(^as)", capabilities);
  } else if (g_str_equal(method, "GetServerInformation")) {
    reply = g_variant_new("(ssss)", "vemo-fake-notifications", "vemo", "1", "1.2");
  } else if (g_str_equal(method, "Calls")) {
    reply = calls(service);
  } else if (g_str_equal(method, "Closed")) {
    GVariantBuilder ids;
    g_variant_builder_init(&ids, G_VARIANT_TYPE("au"));
    for (const guint32 closed : service.closed) g_variant_builder_add(&ids, "u", closed);
    reply = g_variant_new("(au)", &ids);
  } else if (g_str_equal(method, "Invoke")) {
    const char* action = nullptr;
    g_variant_get(parameters, "(u&s)", &id, &action);
    // The id is not checked against `showing`, and the notice stays shown: a test can invoke an
    // action on any id, and must use Dismiss to end the notice.
    emit(bus, "ActionInvoked", g_variant_new("(us)", id, action));
  } else if (g_str_equal(method, "Dismiss")) {
    g_variant_get(parameters, "(u)", &id);
    // Only a shown notice is dismissed; an unknown or already closed id gets an empty reply and no
    // signal.
    if (service.showing.erase(id) != 0)
      emit(bus, "NotificationClosed", g_variant_new("(uu)", id, kDismissed));
  }
  // The single exit for all branches: it answers the call and gives up the invocation. A null
  // `reply` is sent as an empty tuple, which suits the methods without out arguments.
  g_dbus_method_invocation_return_value(invocation, reply);
}

// Runs before the name is requested, so the object is already in place when clients can find the
// service by name.
void onBusAcquired(GDBusConnection* bus, const char*, gpointer data) {
  auto& service = *static_cast<Service*>(data);
  static const GDBusInterfaceVTable vtable = {&onMethod, nullptr, nullptr, {}};
  for (GDBusInterfaceInfo** interface = service.node->interfaces; *interface != nullptr;
       ++interface) {
    GError* error = nullptr;
    // Registration returns an id above zero, or 0 with `error` set. The interfaces share one path,
    // one handler and one `service`, which gets no free function because it lives on the stack of
    // `main`.
    if (g_dbus_connection_register_object(bus, kPath, *interface, &vtable, &service, nullptr,
                                          &error) == 0) {
      std::fprintf(stderr, "fake notifications: %s\n", error->message);
      g_error_free(error);
      g_main_loop_quit(service.loop);
    }
  }
}

void onNameAcquired(GDBusConnection*, const char*, gpointer) {
  std::printf("ready\n");
  // Standard output to a pipe is buffered in blocks; without the flush a waiting test would not
  // see the line while the service runs.
  std::fflush(stdout);
}

// Also called when the bus cannot be reached or another process holds the name, so start-up ends
// instead of waiting.
void onNameLost(GDBusConnection*, const char*, gpointer data) {
  g_main_loop_quit(static_cast<Service*>(data)->loop);
}

}  // namespace

// `node` and `loop` must be set before the name is requested, since the callbacks use them. Those
// run only inside `g_main_loop_run`, so `service` outlives their use of it.
int main() {
  Service service;
  GError* error = nullptr;
  service.node = g_dbus_node_info_new_for_xml(kIntrospection, &error);
  if (service.node == nullptr) {
    std::fprintf(stderr, "fake notifications: %s\n", error->message);
    return 1;
  }
  service.loop = g_main_loop_new(nullptr, FALSE);
  // Without queueing, a name already taken is reported as lost at once rather than waited for.
  const guint owner =
      g_bus_own_name(G_BUS_TYPE_SESSION, kName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, &onBusAcquired,
                     &onNameAcquired, &onNameLost, &service, nullptr);
  g_main_loop_run(service.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(service.loop);
  g_dbus_node_info_unref(service.node);
  return 0;
}
