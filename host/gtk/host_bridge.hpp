#pragma once
// The host end of `hostBridge`: page code calls `hostBridge.invoke(command, args)`, bridge.js
// posts {command, args} to the script message handler `vemoHost`, and the named command
// answers through a WebKit script message reply (the page's promise resolves with the value,
// or rejects with the command's error text).
//
//   HostBridge bridge(contentManager);
//   addPlumeWindowCommand(bridge, mainWindow, [&] { return mainWindow.caller(); });
//
// Commands run on the main thread and may answer later (the reply is reference-counted).
#include <webkit/webkit.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/gtk/gobject_ptr.hpp"
#include "host/shell/frame_command.hpp"

namespace vemo::host {

inline constexpr std::string_view kBridgeChannel = "vemoHost";

// One command call's answer; the first answer counts, later ones are ignored.
class CommandReply {
 public:
  CommandReply(WebKitScriptMessageReply* reply, JSCContext* context);
  ~CommandReply();
  CommandReply(const CommandReply&) = delete;
  CommandReply& operator=(const CommandReply&) = delete;

  void succeed(std::string_view json);
  void fail(std::string_view message);

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

using CommandHandler = std::function<void(JSCValue* args, std::shared_ptr<CommandReply> reply)>;

class HostBridge {
 public:
  explicit HostBridge(WebKitUserContentManager* manager);
  ~HostBridge();
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  void addCommand(std::string name, CommandHandler handler);

 private:
  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);

  GObjectPtr<WebKitUserContentManager> manager_;
  gulong handlerId_ = 0;
  std::map<std::string, CommandHandler, std::less<>> commands_;
};

// `plume_window`: frame actions on `frame`; `caller` tells who is calling at the time of the
// call. Both must outlive the bridge.
void addPlumeWindowCommand(HostBridge& bridge, WindowFrame& frame,
                           std::function<FrameCaller()> caller);

// The `action` field of a command's argument object, as the frame command reads it.
ActionArgument actionArgument(JSCValue* args);

}  // namespace vemo::host
