/*
 * Checks responses as values against a fixture table, without opening a socket. The tests build a
 * RequestHead directly, pass it to respondToRequest and look at the status, body and headers; two
 * of them go on to the serialized bytes. Expected bodies and types come from the table's own
 * entries, so they follow the fixture when it changes.
 */
#include "host/page_server/page_response.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/assets/testdata/fixture_assets.hpp"
#include "host/policy/content_security_policy.hpp"

namespace vemo::host {
namespace {

// Gives the first header whose name matches exactly, case included, or nullopt, which lets a test
// assert that a header is absent.
std::optional<std::string> header(const HttpResponse& response, std::string_view name) {
  for (const auto& [n, v] : response.headers) {
    if (n == name) return v;
  }
  return std::nullopt;
}

TEST(PageResponse, ServesFilesDecompressedWithTheirTypes) {
  const struct {
    RequestHead request;
    std::string_view asset;
  } cases[] = {
      {{"GET", "/index.html"}, "/index.html"},
      {{"GET", "/"}, "/index.html"},
      {{"GET", "/index.html?session=1"}, "/index.html"},
      {{"GET", "/assets/index-AbCd1234.js"}, "/assets/index-AbCd1234.js"},
      {{"GET", "/brand/icon-32.png"}, "/brand/icon-32.png"},
      {{"GET", "/assets/empty.json"}, "/assets/empty.json"},
  };
  for (const auto& c : cases) {
    // The entry is looked up by its own path, not the request's, so "/" and the query case prove
    // that they lead to "/index.html".
    const Asset* asset = fixtureAssets().find(c.asset);
    ASSERT_NE(asset, nullptr);
    const HttpResponse response = respondToRequest(fixtureAssets(), c.request);
    EXPECT_EQ(response.status, 200) << c.request.target;
    // decompress yields nullopt on failure, which equals no string, so an entry that cannot be
    // unpacked fails here instead of matching an empty body.
    EXPECT_EQ(response.body, decompress(*asset));
    EXPECT_EQ(header(response, "Content-Type"), asset->contentType);
    EXPECT_EQ(header(response, "Content-Length"), std::to_string(asset->plainSize));
    EXPECT_EQ(header(response, "Content-Encoding"), std::nullopt);
    EXPECT_EQ(header(response, "X-Content-Type-Options"), "nosniff");
  }
}

TEST(PageResponse, OnlyTheDocumentCarriesThePolicy) {
  const HttpResponse html = respondToRequest(fixtureAssets(), {"GET", "/index.html"});
  EXPECT_EQ(header(html, "Content-Security-Policy"), contentSecurityPolicy());
  EXPECT_EQ(header(html, "Referrer-Policy"), "no-referrer");
  EXPECT_EQ(header(html, "Cross-Origin-Opener-Policy"), "same-origin");
  // The script goes through the same code as the document; the header set differs because it is
  // chosen by content type.
  const HttpResponse script = respondToRequest(fixtureAssets(), {"GET", "/assets/index-AbCd1234.js"});
  EXPECT_EQ(header(script, "Content-Security-Policy"), std::nullopt);
}

TEST(PageResponse, HeadDescribesTheBodyWithoutSendingIt) {
  const HttpResponse response = respondToRequest(fixtureAssets(), {"HEAD", "/index.html"});
  EXPECT_EQ(response.status, 200);
  EXPECT_FALSE(response.sendBody);
  const std::string wire = serializeResponse(response);
  // Ending on the blank line shows that no body byte follows the headers.
  EXPECT_TRUE(wire.ends_with("\r\n\r\n"));
  // The response still holds the full body in memory, so its size can be compared with the
  // announced one. The trailing CRLF stops a longer number from matching by its first digits.
  EXPECT_NE(wire.find("Content-Length: " + std::to_string(response.body.size()) + "\r\n"),
            std::string::npos);
}

// Covers both ways to a 404: paths without an exact table entry, where a trailing slash is enough
// to miss, and methods other than GET and HEAD on a path that does exist.
TEST(PageResponse, NotFound) {
  for (const RequestHead& request : {RequestHead{"GET", "/missing.js"},
                                     RequestHead{"GET", "/index.html/"},
                                     RequestHead{"GET", "/.vite/manifest.json"},
                                     RequestHead{"POST", "/index.html"},
                                     RequestHead{"PUT", "/index.html"},
                                     RequestHead{"get", "/index.html"}}) {
    const HttpResponse response = respondToRequest(fixtureAssets(), request);
    EXPECT_EQ(response.status, 404) << request.method << " " << request.target;
    EXPECT_EQ(header(response, "Content-Type"), "text/plain; charset=utf-8");
  }
}

TEST(PageResponse, SerializesStatusHeadersAndBody) {
  // Comparing the whole text fixes the header order as well as the values.
  EXPECT_EQ(serializeResponse(errorResponse(404)),
            "HTTP/1.1 404 Not Found\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n"
            "Content-Length: 10\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Connection: close\r\n"
            "\r\n"
            "Not Found\n");
}

}  // namespace
}  // namespace vemo::host
