#include "core/records/record.hpp"

#include "core/records/etag.hpp"

#include <boost/json/serialize.hpp>

namespace vemo {

std::string_view Record::stringField(std::string_view key) const {
  const auto* v = fields_.if_contains(key);
  if (v == nullptr || !v->is_string()) return {};
  return v->get_string();
}

const std::string& Record::json() const {
  if (!serialised_) {
    json_ = boost::json::serialize(fields_);
    serialised_ = true;
  }
  return json_;
}

const std::string& Body::json() const {
  if (json_.empty()) json_ = boost::json::serialize(boost::json::string_view(text));
  return json_;
}

const std::string& Body::etag() const {
  if (etag_.empty()) etag_ = bodyEtag(text);
  return etag_;
}

BodyPtr makeBody(std::string text) { return std::make_shared<const Body>(std::move(text)); }

}  // namespace vemo
