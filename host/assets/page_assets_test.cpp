// The real page as packed into the executable: every file found at its own path and
// decompressed to its full size, and the one document the window loads first.
#include <gtest/gtest.h>

#include "host/assets/asset_table.hpp"

namespace vemo::host {
namespace {

TEST(PageAssets, EveryFileRoundTrips) {
  ASSERT_FALSE(pageAssets().all().empty());
  for (const Asset& asset : pageAssets().all()) {
    EXPECT_EQ(pageAssets().find(asset.path), &asset) << asset.path;
    const std::optional<std::string> plain = decompress(asset);
    ASSERT_TRUE(plain) << asset.path;
    EXPECT_EQ(plain->size(), asset.plainSize) << asset.path;
  }
}

TEST(PageAssets, HasTheDocumentAndItsScriptsAsModules) {
  const Asset* document = pageAssets().find("/index.html");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->contentType, "text/html; charset=utf-8");
  const std::string html = decompress(*document).value_or("");
  for (const Asset& asset : pageAssets().all()) {
    if (asset.path.ends_with(".js")) {
      EXPECT_EQ(asset.contentType, "text/javascript; charset=utf-8") << asset.path;
    }
  }
  EXPECT_NE(html.find("id=\"app\""), std::string::npos);
}

}  // namespace
}  // namespace vemo::host
