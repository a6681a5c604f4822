#pragma once
// Body etags: the Git blob id of a body text, so a body can be compared with Git's own ids.
//
//   bodyEtag("") == "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391"   // git hash-object /dev/null
//
// The digest covers "blob {byte length}\0" followed by the UTF-8 bytes of the text.
#include <string>
#include <string_view>

namespace vemo {

std::string bodyEtag(std::string_view text);

}  // namespace vemo
