/*
 * Compares the complete header list for documents and for other files, so an added, dropped or
 * reordered header fails.
 */
#include "host/policy/response_headers.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "host/policy/content_security_policy.hpp"

namespace vemo::host {
namespace {

// Copies the span into a vector, because std::span has no equality operator.
std::vector<ResponseHeader> headersFor(std::string_view contentType) {
  const auto span = responseHeadersFor(contentType);
  return {span.begin(), span.end()};
}

TEST(ResponseHeaders, DocumentsGetThePolicyAndIsolation) {
  // Named and not a temporary, since `expected` holds only a view of it.
  const std::string policy = contentSecurityPolicy();
  const std::vector<ResponseHeader> expected{
      {"Content-Security-Policy", policy},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cross-Origin-Opener-Policy", "same-origin"},
  };
  EXPECT_EQ(headersFor("text/html; charset=utf-8"), expected);
  EXPECT_EQ(headersFor("text/html"), expected);
}

TEST(ResponseHeaders, OtherFilesGetNosniffOnly) {
  const std::vector<ResponseHeader> nosniff{{"X-Content-Type-Options", "nosniff"}};
  // "text/htmlx" shares the document prefix without being that type, and the empty type must still
  // get nosniff.
  for (std::string_view type : {"text/javascript; charset=utf-8", "image/png", "font/woff2",
                                "text/htmlx", "text/plain; charset=utf-8", ""}) {
    EXPECT_EQ(headersFor(type), nosniff) << type;
  }
}

}  // namespace
}  // namespace vemo::host
