#pragma once
// The head of an HTTP/1.x request, as far as a static file server needs it.
//
//   parseRequestHead("GET /index.html?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n")
//     == RequestHead{"GET", "/index.html?x=1"}
//   requestPath("/index.html?x=1") == "/index.html"
//
// Only the request line is read: the server answers files by path, closes every connection
// after one response and needs no header. Anything not shaped like a request line is refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::host {

struct RequestHead {
  std::string method;  // "GET"
  std::string target;  // "/index.html?x=1", always starting with '/'
  friend bool operator==(const RequestHead&, const RequestHead&) = default;
};

// Where the head of a request ends in `received` (the index just past the blank line, for
// CRLF or bare LF line ends), or nullopt while it is incomplete.
std::optional<std::size_t> requestHeadEnd(std::string_view received);

// `head` is the request's bytes up to its blank line. Refuses anything but
// "<method> <origin-form target> HTTP/1.0|1.1".
std::optional<RequestHead> parseRequestHead(std::string_view head);

// The target without its query and fragment.
std::string_view requestPath(std::string_view target);

}  // namespace vemo::host
