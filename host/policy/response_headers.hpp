#pragma once
// The security headers a page response carries, in one place so that the window's scheme
// handler and the loopback page server can never send different ones.
//
//   for (const ResponseHeader& h : responseHeadersFor(asset->contentType)) send(h.name, h.value);
//
// An HTML document gets the content security policy, nosniff, no referrer and a same-origin
// opener policy; every other file gets nosniff, so a browser never runs a file as a type it
// guessed. Content-Type and Content-Length are the caller's (they come from the asset).
#include <span>
#include <string_view>

namespace vemo::host {

struct ResponseHeader {
  std::string_view name;
  std::string_view value;
  friend bool operator==(const ResponseHeader&, const ResponseHeader&) = default;
};

// True for "text/html" with or without parameters.
bool isHtmlContentType(std::string_view contentType);

// Static storage: the views stay valid for the life of the process.
std::span<const ResponseHeader> responseHeadersFor(std::string_view contentType);

}  // namespace vemo::host
