#include "host/shell/local_url.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vemo::host {
namespace {

struct UrlCase {
  const char* url;
  bool local;
  bool appOrigin;
};

class LocalUrlTest : public testing::TestWithParam<UrlCase> {};

// The table holds the answers where the web view serves the virtual host (WebView2's mapping).
TEST_P(LocalUrlTest, FollowsTheGuardAndCallerRules) {
  const UrlCase& c = GetParam();
  constexpr OriginForms kMapped{.virtualHost = true};
  EXPECT_EQ(is_local_url(c.url, kMapped), c.local) << c.url;
  EXPECT_EQ(isAppOrigin(c.url, kMapped), c.appOrigin) << c.url;
}

// Without that mapping (WebKitGTK) an address on the virtual host is someone else's.
TEST_P(LocalUrlTest, RefusesTheVirtualHostWhereNothingServesIt) {
  const UrlCase& c = GetParam();
  std::string url = c.url;
  for (char& ch : url) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const bool virtualHost = url.find("vemo.localhost") != std::string::npos ||
                           url.find("vemo-asset.localhost") != std::string::npos;
  EXPECT_EQ(is_local_url(c.url), c.local && !virtualHost) << c.url;
  EXPECT_EQ(isAppOrigin(c.url), c.appOrigin && !virtualHost) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalUrlTest,
    testing::Values(
        // The app scheme on the loopback host, in any case, with or without a path.
        UrlCase{"vemo://localhost/index.html", true, true},
        UrlCase{"vemo://localhost", true, true},
        UrlCase{"vemo://localhost/#/calendar/week/2025-03-03?sheet=x", true, true},
        UrlCase{"VEMO://LocalHost/index.html", true, true},
        // The asset scheme: local for the guard, but never a caller of the frame command.
        UrlCase{"vemo-asset://localhost/brand/icon-32.png", true, false},
        UrlCase{"vemo-asset://example.com/brand/icon-32.png", false, false},
        // The same path on any other host is refused.
        UrlCase{"vemo://example.com/index.html", false, false},
        UrlCase{"vemo://localhost.evil.com/index.html", false, false},
        UrlCase{"vemo://127.0.0.1/index.html", false, false},
        UrlCase{"vemo:///index.html", false, false},
        UrlCase{"vemo:localhost/index.html", false, false},
        // The HTTP(S) virtual-host forms; the default port is the same origin, others are not.
        UrlCase{"https://vemo.localhost/index.html", true, true},
        UrlCase{"http://vemo.localhost/index.html", true, true},
        UrlCase{"HTTPS://VEMO.LOCALHOST/", true, true},
        UrlCase{"https://vemo.localhost:443/", true, true},
        UrlCase{"http://vemo.localhost:80/", true, true},
        UrlCase{"https://vemo.localhost:80/", false, false},
        UrlCase{"https://vemo.localhost:8443/", false, false},
        UrlCase{"https://vemo-asset.localhost/x.png", true, false},
        UrlCase{"https://localhost/index.html", false, false},
        UrlCase{"https://vemo.localhost.evil.com/", false, false},
        UrlCase{"ftp://vemo.localhost/", false, false},
        // Ports on the custom schemes name another origin.
        UrlCase{"vemo://localhost:8080/index.html", false, false},
        UrlCase{"vemo://localhost:/index.html", true, true},
        UrlCase{"vemo://localhost:x/index.html", false, false},
        // Credentials: the host is what follows the last @, and any credentials are refused.
        UrlCase{"vemo://localhost@evil.com/index.html", false, false},
        UrlCase{"https://vemo.localhost@evil.com/", false, false},
        UrlCase{"https://evil.com@vemo.localhost/", false, false},
        UrlCase{"vemo://user:pass@localhost/", false, false},
        // Text a browser would repair before loading: refused rather than guessed.
        UrlCase{"https://evil.com\\@vemo.localhost/", false, false},
        UrlCase{"https://vemo.localhost\\.evil.com/", false, false},
        UrlCase{" vemo://localhost/", false, false},
        UrlCase{"vemo://local\thost/", false, false},
        UrlCase{"https://vemo%2elocalhost/", false, false},
        UrlCase{"https://[::1]/", false, false},
        // blob: URLs of the app origin, in its three forms, are local (downloads of backups).
        UrlCase{"blob:vemo://localhost/5b1e0c9a-7d0e-4a57-9f61-2b4f0f7a1c3d", true, false},
        UrlCase{"blob:http://vemo.localhost/5b1e0c9a", true, false},
        UrlCase{"blob:https://vemo.localhost/5b1e0c9a", true, false},
        UrlCase{"BLOB:VEMO://LOCALHOST/5b1e0c9a", true, false},
        // ... blob: URLs of any other origin, or without the slash after the origin, are not.
        UrlCase{"blob:https://example.com/5b1e0c9a", false, false},
        UrlCase{"blob:vemo-asset://localhost/5b1e0c9a", false, false},
        UrlCase{"blob:vemo://localhost.evil.com/5b1e0c9a", false, false},
        UrlCase{"blob:vemo://localhost@evil.com/5b1e0c9a", false, false},
        UrlCase{"blob:https://vemo.localhost:8443/5b1e0c9a", false, false},
        UrlCase{"blob:vemo://localhost", false, false},
        // Everything else.
        UrlCase{"https://example.com/", false, false},
        UrlCase{"file:///etc/passwd", false, false},
        UrlCase{"about:blank", false, false},
        UrlCase{"data:text/html,<p>x</p>", false, false},
        UrlCase{"javascript:alert(1)", false, false},
        UrlCase{"mailto:someone@example.com", false, false},
        UrlCase{"", false, false},
        UrlCase{"vemo", false, false}),
    [](const testing::TestParamInfo<UrlCase>& row) { return "Url" + std::to_string(row.index); });

TEST(ParseUrlOrigin, ReadsSchemeHostAndPortLowerCased) {
  EXPECT_EQ(parseUrlOrigin("HTTPS://Vemo.LocalHost:0443/a?b#c"),
            (UrlOrigin{"https", "vemo.localhost", 443}));
  EXPECT_EQ(parseUrlOrigin("vemo://localhost?x"), (UrlOrigin{"vemo", "localhost", std::nullopt}));
  EXPECT_EQ(parseUrlOrigin("https://vemo.localhost:65536/"), std::nullopt);
}

}  // namespace
}  // namespace vemo::host
