/*
 * Pins the exact embedded policy, then its limits on script, then the joining of lines on small
 * inputs. A deliberate change to the policy text has to be repeated in the first test.
 */
#include "host/policy/content_security_policy.hpp"

#include <gtest/gtest.h>

namespace vemo::host {
namespace {

TEST(ContentSecurityPolicy, HeaderValueIsTheDirectivesJoined) {
  EXPECT_EQ(contentSecurityPolicy(),
            "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
            "img-src 'self' data:; font-src 'self'; connect-src ipc: http://ipc.localhost; "
            "object-src 'none'; base-uri 'none'; form-action 'none'; frame-src 'none'");
}

TEST(ContentSecurityPolicy, AllowsWebAssemblyAndNothingLooser) {
  const std::string policy = contentSecurityPolicy();
  EXPECT_NE(policy.find("'wasm-unsafe-eval'"), std::string::npos);
  // The opening quote matters: 'wasm-unsafe-eval' contains unsafe-eval, but not directly after a
  // quote, so the allowed keyword does not match here.
  EXPECT_EQ(policy.find("'unsafe-eval'"), std::string::npos);
  EXPECT_EQ(policy.find("'unsafe-inline'"), std::string::npos);
  EXPECT_EQ(policy.find_first_of("\r\n"), std::string::npos);  // one header line
}

TEST(ContentSecurityPolicy, JoinsLinesIgnoringBlanks) {
  // Covers a final newline, Windows line ends with a blank line between, blank lines alone, and a
  // single line without a newline.
  const struct {
    std::string_view source;
    std::string_view joined;
  } cases[] = {
      {"default-src 'none'\nimg-src 'self'\n", "default-src 'none'; img-src 'self'"},
      {"default-src 'none'\r\n\r\n  img-src 'self'  \r\n", "default-src 'none'; img-src 'self'"},
      {"\n\n", ""},
      {"frame-src 'none'", "frame-src 'none'"},
  };
  for (const auto& c : cases) EXPECT_EQ(joinPolicyDirectives(c.source), c.joined);
}

}  // namespace
}  // namespace vemo::host
