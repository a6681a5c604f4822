#pragma once
// References written in text: wiki links, mentions, tags and invoice numbers.
//
// Records point at each other through relation fields and through words in their text. A text
// is scanned line by line; fenced code blocks and inline code spans hold no references:
//
//   findRefs("see [[Garden plan|the plan]] and @Ana-Marija- #Home 12/26")
//     → wikilink  raw "[[Garden plan|the plan]]"  key "page:garden plan"  label "the plan"
//       mention   raw "@Ana-Marija-"              key "person:ana-marija"
//       tag       raw "#Home"                     key "tag:home"
//       invoice   raw "12/26"                     key "invoice:12/2026"
//
// Positions (`start`, `end`) are UTF-16 offsets into the whole text, the unit the page slices
// its own copy of the text by. A line is scanned once, left to right: a reference found at a
// position is taken whole and scanning resumes after it, so the words inside a wiki link are
// part of its title and not references of their own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct TextRef {
  std::string kind;    // wikilink, mention, tag, invoice
  std::string raw;     // the matched text as written
  std::string key;     // page:{normalised title}, person:{handle}, tag:{tag}, invoice:{n}/{yyyy}
  std::string target;  // the trimmed title, the lower-cased handle or tag, or {n}/{yyyy}
  std::optional<std::string> label = std::nullopt;  // wiki links with `|label` only
  std::size_t start = 0, end = 0;
  bool operator==(const TextRef&) const = default;
};

// References in text order.
std::vector<TextRef> findRefs(std::string_view text);

// Each reference with the line it stands on (the byte range of that line in `text`), for
// snippets. Same order and contents as `findRefs`.
struct LocatedRef {
  TextRef ref;
  std::size_t lineBegin = 0, lineEnd = 0;
};
std::vector<LocatedRef> findRefsWithLines(std::string_view text);

}  // namespace vemo
