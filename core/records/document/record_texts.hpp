#pragma once
// Where each entry of a vault document's `recs` list lies in the document's bytes, found from a
// JSON parser's events (the document scan feeds them here beside its checks).
//
// Parsers report no positions, but an unescaped key arrives as a view into the input, so a
// record's first key places its opening brace, and the next anchor (the next record's brace,
// the key after `recs`, or the document's end) places its closing one:
//
//   R"({"recs":[{"id":"item:1"},{"id":"item:2"}]})"
//   spans[0] == {9, 24}, spans[1] == {25, 40}
//
// Every call takes the depth the event happens at: the containers open around it before it
// (the document's members sit at 1, the entries of `recs` at 2, a record's members at 3).
#include <boost/json/string_view.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

class RecordTexts {
 public:
  static constexpr std::size_t kUnknown = std::string_view::npos;
  struct Span {
    std::size_t begin = kUnknown;
    std::size_t end = kUnknown;
  };

  explicit RecordTexts(std::string_view input) : input_(input) {}

  std::vector<Span> spans;  // one per entry of `recs`, in document order
  bool lost = false;        // `recs` was written twice: no entry has a text

  void objectBegin(std::size_t depth) {
    if (inRecs_ && depth == 2) {
      spans.emplace_back();
      firstKey_ = true;
    }
  }
  // The document's own closing brace.
  void documentEnd() {
    if (lastOpen_) closeLast(input_.size(), '}');
  }
  void arrayBegin(std::size_t depth) {
    element(depth);
    if (depth == 1 && keyIsRecs_) {
      if (recsSeen_) lost = true;
      recsSeen_ = inRecs_ = true;
    }
  }
  void arrayEnd(std::size_t depth) {
    if (inRecs_ && depth == 1) {
      inRecs_ = false;
      lastOpen_ = !spans.empty();
    }
  }
  // A scalar, a string or a list inside `recs` is an entry without a text of its own.
  void element(std::size_t depth) {
    if (inRecs_ && depth == 2) spans.emplace_back();
  }
  // A key's text, whole or a piece of it (`whole` on its last piece).
  void keyPiece(boost::json::string_view piece, bool whole, std::size_t depth) {
    if (!inKey_) {
      inKey_ = true;
      if (firstKey_ && inRecs_ && depth == 3) {
        firstKey_ = false;
        std::size_t quote = keyStart(piece);
        std::size_t brace = quote == kUnknown ? quote : back(quote - 1, '{');
        spans.back().begin = brace;
        closePrevious(brace, spans.size() - 1);
      } else if (depth == 1 && lastOpen_) {
        std::size_t quote = keyStart(piece);
        closeLast(quote == kUnknown ? quote : quote - 1, ',');
      }
    }
    if (depth == 1) key_.append(piece.data(), piece.size());
    if (whole) {
      inKey_ = false;
      if (depth == 1) {
        keyIsRecs_ = key_ == "recs";
        key_.clear();
      }
    }
  }
  // Whether a whole key deep in a record changes nothing here (it is not a record's first).
  bool passesOver() const { return !inKey_ && !firstKey_; }

 private:
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  // The position of `expected` found by stepping back over white space from just before `at`.
  std::size_t back(std::size_t at, char expected) const {
    while (at > 0 && space(input_[at - 1])) --at;
    return at > 0 && input_[at - 1] == expected ? at - 1 : kUnknown;
  }

  // Where in the input a key's text starts (just after its quote), if the piece is the input's.
  std::size_t keyStart(boost::json::string_view piece) const {
    if (piece.data() <= input_.data() || piece.data() > input_.data() + input_.size()) return kUnknown;
    std::size_t at = static_cast<std::size_t>(piece.data() - input_.data());
    return input_[at - 1] == '"' ? at : kUnknown;
  }

  // The previous record ends at the '}' found stepping back from `anchor` over a comma.
  void closePrevious(std::size_t anchor, std::size_t index) {
    if (index == 0) return;
    Span& previous = spans[index - 1];
    std::size_t comma = anchor == kUnknown ? anchor : back(anchor, ',');
    std::size_t brace = comma == kUnknown ? comma : back(comma, '}');
    if (brace != kUnknown && previous.begin != kUnknown) previous.end = brace + 1;
  }

  // The last record ends at the '}' before the list's ']', found stepping back from `anchor`
  // over `before`.
  void closeLast(std::size_t anchor, char before) {
    lastOpen_ = false;
    std::size_t close = anchor == kUnknown ? anchor : back(anchor, before);
    std::size_t bracket = close == kUnknown ? close : back(close, ']');
    std::size_t brace = bracket == kUnknown ? bracket : back(bracket, '}');
    Span& last = spans.back();
    if (brace != kUnknown && last.begin != kUnknown) last.end = brace + 1;
  }

  std::string_view input_;
  std::string key_;         // the top-level key being read
  bool keyIsRecs_ = false;  // the last top-level key was `recs`
  bool recsSeen_ = false;
  bool inRecs_ = false;     // inside the top-level `recs` list
  bool firstKey_ = false;   // a record just opened; its first key places it
  bool inKey_ = false;
  bool lastOpen_ = false;   // `recs` closed; the next anchor places its last record's end
};

}  // namespace vemo
