#pragma once
// The document-start scripts as the host injects them, embedded into the executable at build
// time from bridge.js and titlebar.js beside this file.
//
// The title bar needs the product name; it is written into the script as a JSON string
// literal, escaped so that it stays one string whatever it holds and can never end a script
// element when the text lands in markup:
//
//   jsonStringLiteral("Vemo \"x\" </script>") == R"("Vemo \"x\" \u003c/script\u003e")"
//   titlebarScript("Vemo Calendar")  // titlebar.js with '@PLUME_PRODUCT_NAME@' replaced
#include <string>
#include <string_view>

namespace vemo::host {

// A JSON string literal that is also a valid JavaScript string literal: quotes, backslashes
// and control characters escaped, `<`, `>`, `&` and the line and paragraph separators
// written as \u escapes.
std::string jsonStringLiteral(std::string_view text);

// titlebar.js with the product name written in.
std::string titlebarScript(std::string_view productName);

// bridge.js, which defines `hostBridge`; it runs before the title bar.
std::string_view bridgeScript();

// The embedded files as they were at build time.
std::string_view titlebarScriptTemplate();

}  // namespace vemo::host
