/*
 * Fills the caches of records and bodies on first use. For a record, fields() parses the text and
 * json() serialises the fields, each needing the other's form only when its own is missing.
 */
#include "core/records/state/record.hpp"

#include "core/records/state/etag.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <stdexcept>

namespace vemo {

const boost::json::object& Record::fields() const {
  if (!parsed_) {
    boost::json::parse_options options;
    options.max_depth = kMaxRecordDepth;
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(json(), ec, {}, options);
    // The text passed the document check, so it is an object; anything else is a broken caller.
    if (ec || !parsed.is_object()) throw std::logic_error("a record's text is not a JSON object");
    // The flag is set only after a good parse, so a failed one throws again on the next call.
    fields_ = std::move(parsed.get_object());
    parsed_ = true;
  }
  return fields_;
}

std::string_view Record::stringField(std::string_view key) const {
  const auto* v = fields().if_contains(key);
  if (v == nullptr || !v->is_string()) return {};
  return v->get_string();
}

std::string_view Record::json() const {
  // Must come first: a record read from a document may not be parsed yet, and fields() itself
  // calls json() for the text.
  if (source_) return text_;
  if (!serialised_) {
    json_ = boost::json::serialize(fields());
    serialised_ = true;
  }
  return json_;
}

const std::string& Body::json() const {
  // Empty can mean "not computed" because even an empty text serialises to two quote characters.
  if (json_.empty()) json_ = boost::json::serialize(boost::json::string_view(text));
  return json_;
}

const std::string& Body::etag() const {
  // A hex digest is never empty, so empty marks an etag not yet computed.
  if (etag_.empty()) etag_ = bodyEtag(text);
  return etag_;
}

BodyPtr makeBody(std::string text) { return std::make_shared<const Body>(std::move(text)); }

}  // namespace vemo
