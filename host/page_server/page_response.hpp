#pragma once
// What the loopback page server answers to one request, as a plain value: no sockets here.
//
//   HttpResponse r = respondToRequest(pageAssets(), RequestHead{"GET", "/index.html"});
//   r.status == 200; r.body is the decompressed document; r.headers carry its content type
//   and the same security headers the window's scheme handler sends.
//   serializeResponse(r)  // "HTTP/1.1 200 OK\r\nContent-Type: text/html; …\r\n\r\n<!doctype …"
//
// The files are decompressed as the host does (no Content-Encoding), "/" is the document,
// anything but GET or HEAD and any path not in the table is 404, and every response closes
// its connection.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/assets/asset_table.hpp"
#include "host/page_server/http_request.hpp"

namespace vemo::host {

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // in sending order
  std::string body;
  bool sendBody = true;  // false for HEAD: the headers still describe the body
};

HttpResponse respondToRequest(const AssetTable& table, const RequestHead& request);

// A plain-text error response: 400, 404, 431, 500 or 503.
HttpResponse errorResponse(int status);

std::string serializeResponse(const HttpResponse& response);

}  // namespace vemo::host
