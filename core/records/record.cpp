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
  if (jsonText.empty()) jsonText = boost::json::serialize(boost::json::string_view(text));
  return jsonText;
}

BodyPtr makeBody(std::string text, std::string etag, std::string jsonText) {
  return std::make_shared<const Body>(Body{std::move(text), std::move(etag), std::move(jsonText)});
}

BodyPtr makeBody(std::string text) {
  std::string etag = bodyEtag(text);
  return std::make_shared<const Body>(Body{std::move(text), std::move(etag), {}});
}

}  // namespace vemo
