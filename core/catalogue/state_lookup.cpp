#include "core/catalogue/state_lookup.hpp"

namespace vemo {

void StateLookup::forEachRecord(const std::function<void(const boost::json::object&)>& fn) const {
  state_.recs().forEach([&](std::string_view, const RecordPtr& r) { fn(r->fields()); });
}

const boost::json::object* StateLookup::findById(std::string_view id) const {
  RecordPtr r = state_.record(id);
  return r ? &r->fields() : nullptr;
}

}  // namespace vemo
