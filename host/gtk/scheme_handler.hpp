#pragma once
// The page's origin: the app scheme `vemo` on the loopback host, answered from the packed
// page files, and the reserved asset scheme `vemo-asset`, which answers nothing.
//
//   registerPageSchemes(context, pageAssets());
//   // vemo://localhost/index.html  -> 200, text/html, with the content security policy
//   // vemo://localhost/missing     -> 404
//   // vemo-asset://localhost/x     -> 404
//
// Both schemes are registered as secure (so IndexedDB and WebCrypto are available to the page)
// and CORS-enabled (so module scripts load from them). Every response decompresses its file
// afresh; the packed bytes are never modified.
#include <webkit/webkit.h>

#include "host/assets/asset_table.hpp"

namespace vemo::host {

// `assets` must outlive the context (the packed tables are static).
void registerPageSchemes(WebKitWebContext* context, const AssetTable& assets);

}  // namespace vemo::host
