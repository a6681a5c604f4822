#pragma once
// The `vemo` tool's subcommand table. A subcommand is named by its leading words
// ("parse event", "backup open") and registers itself next to its implementation:
//
//   int parseDay(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err);
//   VEMO_COMMAND("parse day", "TEXT --today YYYY-MM-DD [--near YYYY-MM-DD]", parseDay);
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::cli {

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;

using CommandFn = int (*)(std::span<const std::string_view> rest, std::ostream& out,
                          std::ostream& err);

struct CommandRegistrar {
  CommandRegistrar(std::string_view words, std::string_view usage, CommandFn fn);
};

int runCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// The whole file as bytes; nullopt when it cannot be opened.
std::optional<std::string> readFile(std::string_view path);

// Reads `--name VALUE` options after positional arguments. Unknown options, a missing value or
// a repeated option are usage errors.
class Options {
 public:
  // Returns nullopt (and writes the one-line message to err) on a usage error.
  static std::optional<Options> parse(std::span<const std::string_view> rest,
                                      std::span<const std::string_view> known, std::ostream& err);
  std::optional<std::string_view> get(std::string_view name) const;
  const std::vector<std::string_view>& positional() const { return positional_; }

 private:
  std::vector<std::pair<std::string_view, std::string_view>> named_;
  std::vector<std::string_view> positional_;
};

}  // namespace vemo::cli

#define VEMO_COMMAND_CONCAT2(a, b) a##b
#define VEMO_COMMAND_CONCAT(a, b) VEMO_COMMAND_CONCAT2(a, b)
#define VEMO_COMMAND(words, usage, fn)                                                   \
  static const ::vemo::cli::CommandRegistrar VEMO_COMMAND_CONCAT(vemo_command_, __LINE__)( \
      words, usage, fn)
