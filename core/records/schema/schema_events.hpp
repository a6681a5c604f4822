#pragma once
// The schema tables checked over a JSON parser's events, with no value built.
//
// The value interpreter (`check`, schema.hpp) needs a whole value in memory. Loading a vault of
// thousands of records only needs to know that every record fits, so the document check feeds
// a record's events here and asks one question at the end: does it surely fit?
//
//   EventCheck c(&compiledSchemas(), {.doneRule = taskDoneRule(), .onePrimary = checkOnePrimary});
//   c.start(schemaFor("item")->fields);   // the record's '{' has been read
//   c.key("id");  c.string("item:1");  …  c.endObject();
//   c.sure()   // true: validateRecord would find no issue
//
// The answer is only ever "surely fits" or "not sure": anything the checker does not follow
// exactly (a rule other than the two it knows, a value that must fit one of several forms, a
// key named twice in an object or in a table) ends in "not sure", and the caller asks the value
// interpreter instead, which also words the issues. So it is sound by construction: it never
// says "fits" where `check` would report an issue, whichever of two duplicate keys a parser keeps.
#include "core/records/schema/schema.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vemo::schema {

// The rules the checker follows on events; any other rule makes it unsure.
struct RuleModels {
  Rule doneRule = nullptr;    // over an object's `status` and `done`
  Rule onePrimary = nullptr;  // at most one object entry of a list with `pref` true
};

class EventCheck {
 public:
  EventCheck(const Compiled* compiled, RuleModels models) : compiled_(compiled), models_(models) {}

  // Starts over with an object (whose '{' has been read) checked against `fields`.
  void start(std::span<const Field> fields);
  void key(std::string_view key);
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void string(std::string_view text);
  void number(double n);
  void boolean(bool b);
  void null();
  // Whether the last key is one a rule names (false for a key the object's rules leave open).
  bool named() const { return named_; }
  // Gives up: the value is not surely valid.
  void unsure() { sure_ = false; }

  // Whether every event so far fits. After the started object's `endObject`, the whole answer.
  bool sure() const { return sure_; }
  // Whether the started object has been closed.
  bool done() const { return started_ && frames_.empty() && skipped_ == 0; }

 private:
  enum class Model : std::uint8_t { None, Done, OnePrimary, PrimaryEntry };
  struct Frame {
    const Shape* list = nullptr;      // a list's shape; null for an object
    std::span<const Field> fields{};  // an object's rules
    const Compiled::KeyIndex* index = nullptr;
    const Shape* next = nullptr;      // the shape of the value after the last key; null: unchecked
    std::uint64_t seen[2] = {0, 0};   // the rules whose key has come
    std::uint32_t entries = 0;        // a list's entries so far
    std::uint32_t primaries = 0;      // OnePrimary: entries with `pref` true
    std::uint32_t hint = 0;           // the rule after the last one matched
    Model model = Model::None;
    std::uint8_t ruleKeys = 0;        // the rule's keys (`status`, `done`, `pref`) seen so far
    std::uint8_t current = 0;         // the rule's key the next value belongs to, or 0
    bool statusText = false;          // Done: `status` is a string
    bool statusDone = false;          // Done: `status` is the string "done"
    bool doneSet = false;             // Done: `done` is there and not null
    bool primary = false;             // PrimaryEntry: `pref` is true
  };
  struct Scalar {
    const std::string_view* text = nullptr;
    bool isNull = false;
    bool isBool = false;
    bool b = false;
    bool isNumber = false;
    double n = 0;
  };

  // The shape the next value must fit, or null when nothing checks it.
  const Shape* expected() const;
  // Counts a list entry, or notes a member value for the rule of its object.
  void noteValue(bool isString, std::string_view text, bool isTrue, bool isNull);
  void push(Frame frame);
  Model modelOf(Rule rule);
  bool fitsScalar(const Shape& shape, const Scalar& v) const;
  void scalar(const Scalar& v);
  // Opens a frame for a checked object or list; false when it is skipped or does not fit.
  bool beginContainer(Kind kind);
  // Whether a closing bracket closes a checked frame (not one inside a skipped value).
  bool closesFrame();

  // The key index of a rule table, through a small cache: a vault's records are mostly of one
  // type, so the same few tables come back for every record.
  const Compiled::KeyIndex* indexOf(std::span<const Field> fields);
  struct CachedIndex {
    const Field* fields = nullptr;
    std::size_t size = 0;
    const Compiled::KeyIndex* index = nullptr;
  };

  const Compiled* compiled_;
  std::array<CachedIndex, 8> indexCache_{};
  RuleModels models_;
  std::vector<Frame> frames_;
  std::size_t skipped_ = 0;  // open containers inside an unchecked value
  bool sure_ = true;
  bool started_ = false;
  bool named_ = false;
};

}  // namespace vemo::schema
