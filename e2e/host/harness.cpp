#include "e2e/host/harness.hpp"

#include <fstream>
#include <sstream>

namespace vemo::host::e2e {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

PageResult loadPageScript(PageDriver& page, std::string_view name) {
  const std::string path = std::string(VEMO_SOURCE_DIR) + "/e2e/host/" + std::string(name);
  const std::string script = readFile(path);
  if (script.empty()) return PageResult{false, "cannot read " + path, ""};
  return page.evaluate(script + "\ntrue;");
}

}  // namespace vemo::host::e2e
