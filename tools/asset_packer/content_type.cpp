/*
 * Judges a packed file by the text of its path alone: which content type its extension gives, and
 * whether a browser would request that path byte for byte.
 */
#include "tools/asset_packer/content_type.hpp"

#include <array>
#include <utility>

namespace vemo {
namespace {

// The count has to match the rows. A count that is too high leaves rows with an empty extension,
// which would match a name such as "inter.".
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"png", "image/png"},
    {"ico", "image/x-icon"},
    {"svg", "image/svg+xml"},
    {"woff2", "font/woff2"},
    {"txt", "text/plain; charset=utf-8"},
    {"json", "application/json"},
    {"wasm", "application/wasm"},
}};

bool isPathChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> contentTypeFor(std::string_view path) {
  // Without a '/', `rfind` gives npos and adding 1 wraps to 0, so the whole path is the name.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  // A dot at position 0, as in ".woff2", starts a hidden name and not an extension.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  for (const auto& [ext, type] : kTypes) {
    if (ext == extension) return type;
  }
  return std::nullopt;
}

bool isServablePath(std::string_view key) {
  if (key.size() < 2 || key.front() != '/') return false;
  std::size_t start = 1;
  // The `<=` catches a trailing slash: in "/assets/", of size 8, the second round starts at 8 and
  // finds an empty segment.
  while (start <= key.size()) {
    std::size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view segment = key.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      if (!isPathChar(c)) return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace vemo
