#pragma once
// The page's content security policy as a response header value.
//
// host/policy/content_security_policy.txt is the one source, one directive a line; the page
// build writes the same text into the document's meta element, and the build embeds it here:
//
//   contentSecurityPolicy()
//     == "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; …"
//
// The host's injected scripts are WebKit user scripts, which the page policy does not govern,
// so script-src carries no hash sources.
#include <string>
#include <string_view>

namespace vemo::host {

// The directives of `source` (one a line; surrounding blanks and blank lines ignored) joined
// by "; ".
std::string joinPolicyDirectives(std::string_view source);

// The embedded policy, joined.
std::string contentSecurityPolicy();

}  // namespace vemo::host
