/*
 * Keeps records and bodies in whichever form they arrived and derives the other on first use. A
 * record built from text parses it only when `fields()` is called, and `json()` serialises only
 * when no text is held. Bodies cache their JSON and etag in the same way.
 */
#include "core/records/record.hpp"

#include "core/records/etag.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <stdexcept>

namespace vemo {

Record::Record(std::string_view text, std::string_view id, std::string_view type)
    : json_(text), serialised_(true) {
  keys_.lazy = true;
  auto inside = [&](std::string_view part) {
    return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
  };
  if (inside(id) && inside(type)) {
    keys_.idAt = static_cast<std::uint32_t>(id.data() - text.data());
    keys_.typeAt = static_cast<std::uint32_t>(type.data() - text.data());
  } else {
    keys_.inText = false;
    keys_.owned.append(id).append(type);
    keys_.typeAt = static_cast<std::uint32_t>(id.size());
  }
  keys_.idSize = static_cast<std::uint32_t>(id.size());
  keys_.typeSize = static_cast<std::uint32_t>(type.size());
}

const boost::json::object& Record::fields() const {
  if (!parsed_) {
    boost::json::parse_options options;
    options.max_depth = kMaxRecordDepth;
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(json_, ec, {}, options);
    // The text passed the document check, so it is an object; anything else is a broken caller.
    if (ec || !parsed.is_object()) throw std::logic_error("a record's text is not a JSON object");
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

const std::string& Record::json() const {
  if (!serialised_) {
    json_ = boost::json::serialize(fields());
    serialised_ = true;
  }
  return json_;
}

const std::string& Body::json() const {
  // Empty can mark "not yet made", since even an empty text serialises to two quotes.
  if (json_.empty()) json_ = boost::json::serialize(boost::json::string_view(text));
  return json_;
}

const std::string& Body::etag() const {
  if (etag_.empty()) etag_ = bodyEtag(text);
  return etag_;
}

BodyPtr makeBody(std::string text) { return std::make_shared<const Body>(std::move(text)); }

}  // namespace vemo
