/*
 * Receives script messages of the form {command, args} from the page, looks the command up by name
 * and passes it a shared reply object. The reply can be answered at once or after the handler has
 * returned, and the first answer counts. One command is defined here, `plume_window`, which passes
 * the action argument on as a window-frame request.
 */
#include "host/gtk/host_bridge.hpp"

#include <string>
#include <utility>

namespace vemo::host {
namespace {

std::string ownedText(JSCValue* value) {
  gchar* text = jsc_value_to_string(value);
  std::string out = text != nullptr ? text : "";
  g_free(text);
  return out;
}

}  // namespace

// Holds references of its own, so an answer can still be given after the signal handler has
// returned.
CommandReply::CommandReply(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)), context_(retain(context)) {}

CommandReply::~CommandReply() {
  if (reply_ != nullptr) webkit_script_message_reply_unref(reply_);
}

// `reply_` is cleared after answering, so a second `succeed` or `fail` does nothing.
void CommandReply::succeed(std::string_view json) {
  if (reply_ == nullptr) return;
  const std::string text(json);
  auto value = adopt(jsc_value_new_from_json(context_.get(), text.c_str()));
  webkit_script_message_reply_return_value(reply_, value.get());
  webkit_script_message_reply_unref(std::exchange(reply_, nullptr));
}

void CommandReply::fail(std::string_view message) {
  if (reply_ == nullptr) return;
  const std::string text(message);
  webkit_script_message_reply_return_error_message(reply_, text.c_str());
  webkit_script_message_reply_unref(std::exchange(reply_, nullptr));
}

HostBridge::HostBridge(WebKitUserContentManager* manager) : manager_(retain(manager)) {
  const std::string channel(kBridgeChannel);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, channel.c_str(),
                                                                         nullptr);
  const std::string signal = "script-message-with-reply-received::" + channel;
  handlerId_ = g_signal_connect(manager, signal.c_str(), G_CALLBACK(&HostBridge::onMessage), this);
}

// The signal handler carries a raw `this`, so it must be disconnected before the object goes.
HostBridge::~HostBridge() {
  g_signal_handler_disconnect(manager_.get(), handlerId_);
  const std::string channel(kBridgeChannel);
  webkit_user_content_manager_unregister_script_message_handler(manager_.get(), channel.c_str(),
                                                                nullptr);
}

// A name registered twice keeps the later handler.
void HostBridge::addCommand(std::string name, CommandHandler handler) {
  commands_.insert_or_assign(std::move(name), std::move(handler));
}

gboolean HostBridge::onMessage(WebKitUserContentManager*, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer self) {
  auto& bridge = *static_cast<HostBridge*>(self);
  auto answer = std::make_shared<CommandReply>(reply, jsc_value_get_context(message));
  if (!jsc_value_is_object(message)) {
    answer->fail("A host command needs an object {command, args}");
    return TRUE;
  }
  auto command = adopt(jsc_value_object_get_property(message, "command"));
  // A `command` that is missing or not text becomes an empty name, which is answered as unknown
  // unless a handler is registered under it.
  const std::string name = jsc_value_is_string(command.get()) ? ownedText(command.get()) : "";
  const auto found = bridge.commands_.find(name);
  if (found == bridge.commands_.end()) {
    answer->fail("Unknown host command: " + name);
    return TRUE;
  }
  auto args = adopt(jsc_value_object_get_property(message, "args"));
  // This function's handle on `args` is released on return, so a handler that answers later must
  // copy or retain what it needs.
  found->second(args.get(), std::move(answer));
  return TRUE;
}

// A missing `action` and one of the wrong type are told apart: `{}` gives `MissingArgument`, while
// `{action: 5}` and `{action: null}` give `NotText`.
ActionArgument actionArgument(JSCValue* args) {
  if (args == nullptr || !jsc_value_is_object(args)) return MissingArgument{};
  auto action = adopt(jsc_value_object_get_property(args, "action"));
  if (jsc_value_is_undefined(action.get())) return MissingArgument{};
  if (!jsc_value_is_string(action.get())) return NotText{};
  return ownedText(action.get());
}

// `frame` is captured by reference and must outlive the command. `caller` is asked again for each
// message, so its answer is not fixed at registration.
void addPlumeWindowCommand(HostBridge& bridge, WindowFrame& frame,
                           std::function<FrameCaller()> caller) {
  bridge.addCommand("plume_window", [&frame, caller = std::move(caller)](
                                        JSCValue* args, std::shared_ptr<CommandReply> reply) {
    handlePlumeWindow(actionArgument(args), caller(), frame, [reply](FrameReply answer) {
      if (const auto* state = std::get_if<FrameState>(&answer)) {
        reply->succeed(frameStateJson(*state));
      } else {
        reply->fail(std::get<std::string>(answer));
      }
    });
  });
}

}  // namespace vemo::host
