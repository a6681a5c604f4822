/*
 * Checks both path rules with tables of accepted and refused paths, where most refused rows differ
 * from a good path in one detail.
 */
#include "tools/asset_packer/content_type.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vemo {
namespace {

// Matching is case-sensitive and looks only at the last extension of the last segment: "ICON.PNG"
// is unknown, "index.js.map" counts as "map", and the dot in "/assets.v2/LICENSE" belongs to a
// folder.
TEST(ContentType, ByExtension) {
  const struct {
    std::string_view path;
    std::optional<std::string_view> type;
  } cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-AbCd1234.js", "text/javascript; charset=utf-8"},
      {"/assets/worker-AbCd1234.mjs", "text/javascript; charset=utf-8"},
      {"/assets/index-Xy_9-8aB.css", "text/css; charset=utf-8"},
      {"/brand/icon-32.png", "image/png"},
      {"/brand/favicon.ico", "image/x-icon"},
      {"/brand/stamp.svg", "image/svg+xml"},
      {"/fonts/inter-latin.woff2", "font/woff2"},
      {"/fonts/OFL-Inter.txt", "text/plain; charset=utf-8"},
      {"/manifest.json", "application/json"},
      {"/assets/core.wasm", "application/wasm"},
      // No guessing: anything else stops the build.
      {"/notes.md", std::nullopt},
      {"/brand/ICON.PNG", std::nullopt},
      {"/assets/index.js.map", std::nullopt},
      {"/LICENSE", std::nullopt},
      {"/assets.v2/LICENSE", std::nullopt},
      {"/fonts/.woff2", std::nullopt},
      {"/fonts/inter.", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.path), c.type) << c.path;
}

// '?' and '#' end the path in a URL, so a request for "/a?b.js" would ask for "/a". A blank and
// the two bytes of the accented letter would arrive percent-encoded and no longer equal the key.
TEST(ContentType, ServablePaths) {
  const struct {
    std::string_view key;
    bool servable;
  } cases[] = {
      {"/index.html", true},
      {"/assets/index-Xy_9-8aB.css", true},
      {"/a/b/c~d@e.js", true},
      {"", false},
      {"/", false},
      {"index.html", false},
      {"//index.html", false},
      {"/assets/", false},
      {"/../secret.txt", false},
      {"/./index.html", false},
      {"/my file.txt", false},
      {"/100%.txt", false},
      {"/a?b.js", false},
      {"/a#b.js", false},
      {"/caf\xc3\xa9.txt", false},
      {"/back\\slash.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isServablePath(c.key), c.servable) << c.key;
}

}  // namespace
}  // namespace vemo
