// vemo-asset-packer: packs a folder of page files into generated sources.
//
//   vemo-asset-packer --folder build/page --out-dir build/host/assets/gen --name page
//                     --function pageAssets [--depfile build/host/assets/gen/page.d]
//
// writes <name>_blob.bin (the compressed bytes), <name>_blob.S (embeds them with .incbin in
// read-only data) and <name>_table.cpp (the table and its perfect hash). The depfile lists
// every packed file and every folder, so an added, changed or removed file repacks.
// Exit status: 0 packed, 1 refused (the reason on stderr), 2 usage error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/asset_packer/pack.hpp"

namespace fs = std::filesystem;

namespace {

// An empty field means the flag was not given; all but `depfile` are required.
struct Options {
  fs::path folder;
  fs::path outDir;
  std::string name;
  std::string function;
  std::optional<fs::path> depfile;
};

// Reads the arguments as pairs of flag and value; a repeated flag keeps its last value. The
// program name counts too, so whole pairs make `argc` odd: four flags give 9. A flag without a
// value makes it even and is refused, since the loop stops before it.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--folder") {
      options.folder = value;
    } else if (flag == "--out-dir") {
      options.outDir = value;
    } else if (flag == "--name") {
      options.name = value;
    } else if (flag == "--function") {
      options.function = value;
    } else if (flag == "--depfile") {
      options.depfile = fs::path(value);
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 != 1 || options.folder.empty() || options.outDir.empty() || options.name.empty() ||
      options.function.empty()) {
    return std::nullopt;
  }
  for (char c : options.name) {
    const bool identifier = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_';
    if (!identifier) return std::nullopt;  // it becomes part of an assembler symbol
  }
  return options;
}

// An empty file gives an empty string, while nullopt means it could not be read. Binary mode keeps
// line ends from being translated.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush comes before the check because a full disk may show only when the buffered bytes are
  // written out. A failed open ends up here as well.
  return static_cast<bool>(out.flush());
}

std::string depfilePath(const fs::path& path) {
  std::string out;
  for (char c : path.string()) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

int fail(const std::string& message) {
  std::cerr << "vemo-asset-packer: " << message << "\n";
  return 1;
}

}  // namespace

// Nothing is written until the whole folder has been read and packed, so a refused folder leaves
// the earlier outputs untouched.
int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: vemo-asset-packer --folder DIR --out-dir DIR --name NAME "
                 "--function NAME [--depfile FILE]\n";
    return 2;
  }

  std::error_code error;
  // The paths found below inherit this absolute form, so the depfile does not depend on the
  // directory the tool ran in.
  const fs::path folder = fs::absolute(options->folder);
  if (!fs::is_directory(folder, error)) return fail("not a folder: " + folder.string());

  std::vector<vemo::PackInput> files;
  // The folder itself is watched, because a newly added file changes its folder and none of the
  // files already listed.
  std::vector<fs::path> watched{folder};
  fs::recursive_directory_iterator it(folder, error);
  if (error) return fail("cannot read " + folder.string() + ": " + error.message());
  for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) return fail("cannot read " + folder.string() + ": " + error.message());
    const fs::directory_entry& entry = *it;
    // Dot files are build bookkeeping (such as a bundler's manifest), not page files.
    if (entry.path().filename().string().starts_with('.')) {
      // Skipping the entry alone would still descend into a dot folder and pack the files in it
      // whose own names have no leading dot.
      if (entry.is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (entry.is_directory()) {
      watched.push_back(entry.path());
      continue;
    }
    // A socket, a pipe or a dangling link stops the packing instead of being left out silently.
    if (!entry.is_regular_file()) return fail("not a regular file: " + entry.path().string());
    std::optional<std::string> bytes = readFile(entry.path());
    if (!bytes) return fail("cannot read " + entry.path().string());
    // The key is the path below the folder with '/' on every platform: with the folder build/page,
    // the file build/page/assets/a.js becomes "/assets/a.js".
    files.push_back({"/" + entry.path().lexically_relative(folder).generic_string(),
                     std::move(*bytes)});
    watched.push_back(entry.path());
  }

  vemo::PackResult result = vemo::packFiles(std::move(files));
  if (!result.pack) return fail(result.error + " (in " + folder.string() + ")");

  // The error is not looked at here: if the folder cannot be made, the first `writeFile` fails and
  // reports it.
  fs::create_directories(options->outDir, error);
  // The blob's path is written into the assembly source, and an absolute one is found whatever
  // directory the assembler runs in.
  const fs::path outDir = fs::absolute(options->outDir);
  const fs::path blobPath = outDir / (options->name + "_blob.bin");
  const fs::path asmPath = outDir / (options->name + "_blob.S");
  const fs::path tablePath = outDir / (options->name + "_table.cpp");
  const std::string symbol = options->name + "_blob";

  if (!writeFile(blobPath, result.pack->blob) ||
      !writeFile(asmPath, vemo::blobAssembly(blobPath.string(), symbol)) ||
      !writeFile(tablePath, vemo::tableSource(*result.pack, {options->function, symbol,
                                                             folder.string()}))) {
    return fail("cannot write into " + outDir.string());
  }
  // Comes last, so a depfile is written only after all three outputs succeeded. The table is the
  // rule's only target, and each watched path follows on its own continued line.
  if (options->depfile) {
    std::string deps = depfilePath(tablePath) + ":";
    for (const fs::path& path : watched) deps += " \\\n  " + depfilePath(path);
    deps += "\n";
    if (!writeFile(*options->depfile, deps)) return fail("cannot write the depfile");
  }
  return 0;
}
