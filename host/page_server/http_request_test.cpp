/*
 * Pins down which request lines are accepted, where a head ends and what is cut from a target. The
 * parser cases run from a table that pairs input with the expected head, nullopt meaning refused.
 * The inputs are literals, so no socket or server is involved.
 */
#include "host/page_server/http_request.hpp"

#include <gtest/gtest.h>

namespace vemo::host {
namespace {

TEST(HttpRequest, ParsesRequestLines) {
  const struct {
    // The case with a NUL byte passes its length, 19, because a view made from the bare literal
    // would stop at the NUL.
    std::string_view head;
    std::optional<RequestHead> parsed;
  } cases[] = {
      {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n", RequestHead{"GET", "/index.html"}},
      {"HEAD /a.js?v=2 HTTP/1.0\n", RequestHead{"HEAD", "/a.js?v=2"}},
      {"DELETE / HTTP/1.1", RequestHead{"DELETE", "/"}},
      {"", std::nullopt},
      {"GET\r\n", std::nullopt},
      {"GET /index.html\r\n", std::nullopt},
      {"GET /index.html HTTP/2\r\n", std::nullopt},
      {"GET index.html HTTP/1.1\r\n", std::nullopt},
      {"GET http://evil.example/ HTTP/1.1\r\n", std::nullopt},
      {"GET * HTTP/1.1\r\n", std::nullopt},
      {"GET /a b HTTP/1.1\r\n", std::nullopt},
      {"GET  /index.html HTTP/1.1\r\n", std::nullopt},
      {"G(T /index.html HTTP/1.1\r\n", std::nullopt},
      {std::string_view("GET /a\0b HTTP/1.1\r\n", 19), std::nullopt},
      {"GET /caf\xc3\xa9 HTTP/1.1\r\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseRequestHead(c.head), c.parsed) << c.head;
}

TEST(HttpRequest, FindsTheEndOfTheHead) {
  EXPECT_EQ(requestHeadEnd("GET / HTTP/1.1\r\nHost: x\r\n\r\nbody"), 27u);
  EXPECT_EQ(requestHeadEnd("GET / HTTP/1.1\nHost: x\n\nbody"), 24u);
  // One line end after the last header is not a blank line, so more bytes are awaited.
  EXPECT_EQ(requestHeadEnd("GET / HTTP/1.1\r\nHost: x\r\n"), std::nullopt);
  EXPECT_EQ(requestHeadEnd(""), std::nullopt);
}

TEST(HttpRequest, PathDropsQueryAndFragment) {
  EXPECT_EQ(requestPath("/index.html?x=1#top"), "/index.html");
  // A '?' after '#' belongs to the fragment; cutting at whichever comes first handles both orders.
  EXPECT_EQ(requestPath("/index.html#a?b"), "/index.html");
  EXPECT_EQ(requestPath("/brand/icon-32.png"), "/brand/icon-32.png");
}

}  // namespace
}  // namespace vemo::host
