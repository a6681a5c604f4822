/*
 * Prints the product name and version as one line of JSON, and treats any argument as a usage
 * error.
 */
#include "core/cli/command.hpp"

namespace vemo::cli {
namespace {

int version(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  if (!rest.empty()) {
    err << "vemo: version takes no arguments\n";
    return kUsage;
  }
  out << "{\"product\":\"Vemo Calendar\",\"version\":\"0.2.0\"}\n";
  return kDone;
}

}  // namespace

VEMO_COMMAND("version", "", version);

}  // namespace vemo::cli
