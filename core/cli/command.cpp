/*
 * Keeps the subcommand table, picks the command that the arguments name, and splits the arguments
 * after that name into options and positional ones. Registrars fill the table during static
 * initialisation, so it is complete when main calls runCommand. The chosen command gets only what
 * follows its name, and usually hands that to Options::parse and its file paths to readFile.
 */
#include "core/cli/command.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <map>
#include <string>

namespace vemo::cli {
namespace {

struct Command {
  std::string usage;
  CommandFn fn;
};

// A function-local static is built on first use, so registrars in other source files can run
// before main in whatever order their initialisation takes.
std::map<std::string, Command, std::less<>>& commands() {
  static std::map<std::string, Command, std::less<>> table;
  return table;
}

void printUsage(std::ostream& err) {
  err << "usage:";
  for (const auto& [words, command] : commands()) err << " | vemo " << words << ' ' << command.usage;
  err << '\n';
}

}  // namespace

CommandRegistrar::CommandRegistrar(std::string_view words, std::string_view usage, CommandFn fn) {
  // emplace keeps the first entry when the same words are registered twice.
  commands().emplace(std::string(words), Command{std::string(usage), fn});
}

int runCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // The longest run of leading words that names a command wins.
  std::string words;
  const Command* match = nullptr;
  std::size_t used = 0;
  // Names longer than three words are never found. With the arguments parse, day, "3. 2.", the
  // match comes at i = 1, so used is 2 and the command's arguments begin at the text.
  for (std::size_t i = 0; i < args.size() && i < 3; ++i) {
    if (!words.empty()) words += ' ';
    words += args[i];
    if (auto it = commands().find(words); it != commands().end()) {
      match = &it->second;
      used = i + 1;
    }
  }
  if (match == nullptr) {
    printUsage(err);
    return kUsage;
  }
  return match->fn(args.subspan(used), out, err);
}

std::optional<Options> Options::parse(std::span<const std::string_view> rest,
                                      std::span<const std::string_view> known, std::ostream& err) {
  Options options;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    std::string_view arg = rest[i];
    if (!arg.starts_with("--")) {
      options.positional_.push_back(arg);
      continue;
    }
    std::string_view name = arg.substr(2);
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      err << "vemo: unknown option " << arg << '\n';
      return std::nullopt;
    }
    if (options.get(name)) {
      err << "vemo: option " << arg << " given twice\n";
      return std::nullopt;
    }
    if (i + 1 >= rest.size()) {
      err << "vemo: option " << arg << " needs a value\n";
      return std::nullopt;
    }
    // The value is taken unexamined, even when it begins with "--"; ++i keeps it from being read
    // again as an argument.
    options.named_.emplace_back(name, rest[++i]);
  }
  return options;
}

std::optional<std::string_view> Options::get(std::string_view name) const {
  for (const auto& [key, value] : named_)
    if (key == name) return value;
  return std::nullopt;
}

std::optional<std::string> readFile(std::string_view path) {
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vemo::cli
