#pragma once
// A stored record: an immutable JSON object that carries its own serialised text.
//
// States share records by pointer; a change builds a new record and never edits one in place.
// Because a record never changes, its JSON text can travel with it: a record read from a
// document keeps the exact bytes it arrived with, and writing the document back copies those
// bytes for every record the change did not touch.
//
//   RecordPtr r = makeRecord(boost::json::parse(R"({"id":"item:1","type":"item"})").as_object());
//   r->id() == "item:1";  r->json() == R"({"id":"item:1","type":"item"})"
//
// A record read from a checked document may also start as its text alone, with the `id` and
// `type` the check read; its fields are parsed on first use (loading a vault of thousands of
// records then parses none of them).
#include <boost/json/object.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vemo {

// The nesting a record's text may have when parsed alone (a document allows its records this
// much and two levels more).
inline constexpr std::size_t kMaxRecordDepth = 64;

class Record {
 public:
  explicit Record(boost::json::object fields) : fields_(std::move(fields)), parsed_(true) {}
  // `text` must be a JSON text of `fields` (the bytes a document held for it).
  Record(boost::json::object fields, std::string text)
      : fields_(std::move(fields)), json_(std::move(text)), serialised_(true), parsed_(true) {}
  // A record as a checked document held it: `text` is its JSON text and `id` and `type` the
  // string values of those members, all views into `source` (the document's bytes, shared by
  // every record read from it). Its fields are parsed from the text when first asked for.
  Record(std::shared_ptr<const std::string> source, std::string_view text, std::string_view id,
         std::string_view type)
      : source_(std::move(source)), text_(text), id_(id), type_(type), serialised_(true) {}

  const boost::json::object& fields() const;
  // Neither parses a record read from a document.
  std::string_view id() const { return source_ ? id_ : stringField("id"); }
  std::string_view type() const { return source_ ? type_ : stringField("type"); }
  // The string value of a top-level field, or empty when absent or not a string.
  std::string_view stringField(std::string_view key) const;
  const boost::json::value* field(std::string_view key) const { return fields().if_contains(key); }

  // The record's JSON text; computed on first use and kept (records are immutable).
  std::string_view json() const;
  // The document bytes `json()` is a view into, or null when the record holds its own text.
  const std::string* source() const { return source_.get(); }

 private:
  // Records are immutable values, so the parsed fields and the serialised text are caches of
  // the same value. The core is single-threaded, so filling them on first use needs no lock.
  mutable boost::json::object fields_;
  mutable std::string json_;
  std::shared_ptr<const std::string> source_;  // set for a record read lazily from a document
  std::string_view text_, id_, type_;          // views into *source_
  mutable bool serialised_ = false;
  mutable bool parsed_ = false;
};

using RecordPtr = std::shared_ptr<const Record>;

inline RecordPtr makeRecord(boost::json::object fields) {
  return std::make_shared<const Record>(std::move(fields));
}

// A body text with its etag, shared between states like a record, so moving a body between
// states (or back, on undo) never recomputes its etag. The etag is computed synchronously on
// first use and kept: loading a vault does not hash bodies nobody asks about.
class Body {
 public:
  explicit Body(std::string content, std::string etag = {}, std::string json = {})
      : text(std::move(content)), etag_(std::move(etag)), json_(std::move(json)) {}

  const std::string text;
  const std::string& etag() const;
  // The text as a JSON string literal: the bytes it arrived with, or computed on first use.
  const std::string& json() const;

 private:
  mutable std::string etag_;
  mutable std::string json_;
};
using BodyPtr = std::shared_ptr<const Body>;

BodyPtr makeBody(std::string text);

}  // namespace vemo
