/*
 * Computes a body's etag with one SHA-1 pass over a length header and then the text.
 */
#include "core/records/state/etag.hpp"

#include "core/base/sha1.hpp"

namespace vemo {

std::string bodyEtag(std::string_view text) {
  Sha1 h;
  std::string header = "blob " + std::to_string(text.size());
  // Appended separately because a "\0" inside the literal would end the C string early.
  header.push_back('\0');
  h.update(header);
  h.update(text);
  return h.hexDigest();
}

}  // namespace vemo
