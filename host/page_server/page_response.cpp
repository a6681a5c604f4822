/*
 * Turns a parsed request into a response value and that value into wire bytes. respondToRequest
 * maps the target to a table entry and decompresses it; successes and errors alike are built by
 * withBody, so they share the same framing and policy headers. serializeResponse then writes
 * status line, headers and, unless suppressed, the body.
 */
#include "host/page_server/page_response.hpp"

#include "host/policy/response_headers.hpp"

namespace vemo::host {
namespace {

std::string_view reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

HttpResponse withBody(int status, std::string_view contentType, std::string body) {
  HttpResponse response;
  response.status = status;
  response.headers.emplace_back("Content-Type", contentType);
  // The size is taken before the body is moved away below; for a 404 it is 10, "Not Found" plus
  // the newline.
  response.headers.emplace_back("Content-Length", std::to_string(body.size()));
  for (const ResponseHeader& header : responseHeadersFor(contentType)) {
    response.headers.emplace_back(header.name, header.value);
  }
  response.headers.emplace_back("Connection", "close");
  response.body = std::move(body);
  return response;
}

}  // namespace

HttpResponse errorResponse(int status) {
  return withBody(status, "text/plain; charset=utf-8", std::string(reasonPhrase(status)) + "\n");
}

HttpResponse respondToRequest(const AssetTable& table, const RequestHead& request) {
  const bool head = request.method == "HEAD";
  // Methods are compared with case, as HTTP defines them, so "get" is answered 404 too.
  if (request.method != "GET" && !head) return errorResponse(404);

  std::string_view path = requestPath(request.target);
  if (path == "/") path = "/index.html";
  const Asset* asset = table.find(path);
  HttpResponse response;
  if (!asset) {
    response = errorResponse(404);
  } else if (std::optional<std::string> body = decompress(*asset)) {
    response = withBody(200, asset->contentType, std::move(*body));
  } else {
    response = errorResponse(500);
  }
  // Set after all three outcomes, so a HEAD for an absent path also gets headers only, with the
  // length the GET would have had.
  response.sendBody = !head;
  return response;
}

std::string serializeResponse(const HttpResponse& response) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " ";
  out += reasonPhrase(response.status);
  out += "\r\n";
  for (const auto& [name, value] : response.headers) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  out += "\r\n";
  if (response.sendBody) out += response.body;
  return out;
}

}  // namespace vemo::host
