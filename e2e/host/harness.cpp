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
  std::string scripts;
  for (const std::string_view file : {std::string_view("page_wait.js"), name}) {
    const std::string path = std::string(VEMO_SOURCE_DIR) + "/e2e/host/" + std::string(file);
    const std::string script = readFile(path);
    if (script.empty()) return PageResult{false, "cannot read " + path, ""};
    scripts += script + "\n";
  }
  // The script's last value is its helper object, which does not cross back: end on `true`.
  return page.evaluate(scripts + "true;");
}

}  // namespace vemo::host::e2e
