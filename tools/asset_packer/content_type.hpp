#pragma once
// The content type a packed file is served with, chosen by its extension at build time.
//
//   contentTypeFor("/assets/index-AbCd1234.js")  == "text/javascript; charset=utf-8"
//   contentTypeFor("/brand/icon-32.png")         == "image/png"
//   contentTypeFor("/notes.md")                  == std::nullopt   (the build stops)
//
// There is no fallback type: a file the table does not know is a build error, so a new kind
// of file is added here on purpose instead of being served as something a browser may sniff.
#include <optional>
#include <string_view>

namespace vemo {

std::optional<std::string_view> contentTypeFor(std::string_view path);

// Whether `key` can be a packed path: it starts with '/', has no empty, "." or ".." segment,
// and uses only characters a browser sends unescaped in a URL path (letters, digits and
// -._~!$&'()*+,;=:@), so the request for a file matches its key byte for byte.
bool isServablePath(std::string_view key);

}  // namespace vemo
