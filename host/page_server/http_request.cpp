/*
 * Reads the raw bytes of a request in steps that share no state. A caller repeats requestHeadEnd
 * on its growing buffer until it gives an index, then hands the bytes before it to
 * parseRequestHead. The target from that goes through requestPath, whose result is a view and so
 * lasts only as long as the target's own characters.
 */
#include "host/page_server/http_request.hpp"

namespace vemo::host {
namespace {

bool isTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isTargetChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7f;
}

}  // namespace

std::optional<std::size_t> requestHeadEnd(std::string_view received) {
  const auto crlf = received.find("\r\n\r\n");
  const auto lf = received.find("\n\n");
  if (crlf == std::string_view::npos && lf == std::string_view::npos) return std::nullopt;
  // The earlier blank line wins, so one inside a body cannot move the end: a CRLF pair found at 23
  // gives 27.
  if (lf == std::string_view::npos || (crlf != std::string_view::npos && crlf < lf)) {
    return crlf + 4;
  }
  return lf + 2;
}

std::optional<RequestHead> parseRequestHead(std::string_view head) {
  std::string_view line = head.substr(0, head.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);

  // Cutting at the outermost spaces leaves a stray space inside the target, where the checks below
  // refuse it: "GET /a b HTTP/1.1" yields "/a b".
  const auto firstSpace = line.find(' ');
  const auto lastSpace = line.rfind(' ');
  if (firstSpace == std::string_view::npos || firstSpace == lastSpace) return std::nullopt;
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const std::string_view version = line.substr(lastSpace + 1);

  if (method.empty()) return std::nullopt;
  for (char c : method) {
    if (!isTokenChar(c)) return std::nullopt;
  }
  if (target.empty() || target.front() != '/') return std::nullopt;
  for (char c : target) {
    if (!isTargetChar(c)) return std::nullopt;
  }
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return std::nullopt;
  return RequestHead{std::string(method), std::string(target)};
}

std::string_view requestPath(std::string_view target) {
  return target.substr(0, target.find_first_of("?#"));
}

}  // namespace vemo::host
