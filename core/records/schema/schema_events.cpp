/*
 * Checks a record from parser events as they arrive, without a JSON value to look at. start puts
 * the root table on a stack of frames, key picks the rule for the value that follows, and the
 * value events test it. A nested object or array gets its own frame, whose end event tests
 * required keys, entry counts and the two modelled rules. Containers with nothing to check are
 * only counted in skipped_. There are no messages: a misfit, or a case not followed here, calls
 * unsure, and once sure_ is false later events do nothing until start.
 */
#include "core/records/schema/schema_events.hpp"

namespace vemo::schema {
namespace {

// Bits of a frame's `seen`; a table with more rules is followed key by key up to here.
constexpr std::size_t kMaxSeen = 128;

constexpr std::uint8_t kStatusKey = 1;
constexpr std::uint8_t kDoneKey = 2;
constexpr std::uint8_t kPrefKey = 4;

}  // namespace

void EventCheck::start(std::span<const Field> fields) {
  frames_.clear();
  skipped_ = 0;
  sure_ = true;
  started_ = true;
  Frame root;
  root.fields = fields;
  root.index = indexOf(fields);
  push(root);
}

const Compiled::KeyIndex* EventCheck::indexOf(std::span<const Field> fields) {
  if (compiled_ == nullptr) return nullptr;
  std::uint64_t address = reinterpret_cast<std::uintptr_t>(fields.data());
  CachedIndex& cached = indexCache_[((address * 0x9E3779B97F4A7C15ull) >> 40) % indexCache_.size()];
  // A table without an index is cached as null too, so it isn't looked up again while it holds the
  // slot. Two tables sharing a slot just replace each other.
  if (cached.fields != fields.data() || cached.size != fields.size()) {
    cached = {fields.data(), fields.size(), compiled_->find(fields)};
  }
  return cached.index;
}

void EventCheck::push(Frame frame) { frames_.push_back(frame); }

EventCheck::Model EventCheck::modelOf(Rule rule) {
  if (rule == nullptr) return Model::None;
  if (rule == models_.doneRule) return Model::Done;
  if (rule == models_.onePrimary) return Model::OnePrimary;
  // Any other rule needs a whole value, which isn't there. The None returned next has no effect,
  // since beginContainer tests sure_ before it pushes the frame.
  sure_ = false;
  return Model::None;
}

const Shape* EventCheck::expected() const {
  const Frame& top = frames_.back();
  return top.list != nullptr ? top.list->element : top.next;
}

void EventCheck::key(std::string_view key) {
  if (!sure_ || skipped_ > 0) return;
  Frame& f = frames_.back();
  std::size_t at = f.fields.size();
  // The shortcut doesn't look at next, so tables with a repeated key can't use it. After a match
  // at position 2 the hint is 3; after the last rule it equals the size, hence the range test.
  if (f.index != nullptr && !f.index->repeats && f.hint < f.fields.size() &&
      f.index->matches(f.fields, f.hint, key, Compiled::KeyIndex::head(key))) {
    // Stored records mostly list their keys in the table's order: try the rule after the last.
    at = f.hint;
  } else if (f.index != nullptr) {
    std::uint16_t i = f.index->find(f.fields, key);
    if (i != Compiled::KeyIndex::kNone) {
      // A key two rules name is checked against both by the value interpreter.
      if (f.index->next[i] != Compiled::KeyIndex::kNone) return unsure();
      at = i;
    }
  } else {
    for (std::size_t i = 0; i < f.fields.size(); ++i) {
      if (f.fields[i].key != key) continue;
      if (at != f.fields.size()) return unsure();
      at = i;
    }
  }
  // Without this reset, the value of a key no rule names would be tested against the previous
  // key's shape.
  f.next = nullptr;
  named_ = at < f.fields.size();
  if (named_) {
    if (at >= kMaxSeen) return unsure();
    std::uint64_t bit = std::uint64_t{1} << (at % 64);
    // A key written twice: which value a parser keeps is not this checker's to guess.
    if ((f.seen[at / 64] & bit) != 0) return unsure();
    f.seen[at / 64] |= bit;
    f.next = f.fields[at].shape;
    f.hint = static_cast<std::uint32_t>(at + 1);
  }
  std::uint8_t ruleKey = 0;
  if (f.model == Model::Done) {
    ruleKey = key == "status" ? kStatusKey : key == "done" ? kDoneKey : 0;
  } else if (f.model == Model::PrimaryEntry) {
    ruleKey = key == "pref" ? kPrefKey : 0;
  }
  if (ruleKey != 0) {
    // seen covers only keys in the table, so a repeated status, done or pref that the table
    // doesn't name is caught here.
    if ((f.ruleKeys & ruleKey) != 0) return unsure();
    f.ruleKeys |= ruleKey;
  }
  f.current = ruleKey;
}

void EventCheck::noteValue(bool isString, std::string_view text, bool isTrue, bool isNull) {
  Frame& f = frames_.back();
  if (f.list != nullptr) {
    ++f.entries;
    return;
  }
  switch (f.current) {
    case kStatusKey:
      f.statusText = isString;
      f.statusDone = isString && text == "done";
      break;
    // Anything but null counts as set, even false.
    case kDoneKey: f.doneSet = !isNull; break;
    case kPrefKey: f.primary = isTrue; break;
    default: break;
  }
  f.current = 0;
}

bool EventCheck::fitsScalar(const Shape& shape, const Scalar& v) const {
  if (v.isNull && shape.nullable) return true;
  switch (shape.kind) {
    case Kind::Any: return true;
    case Kind::String: return v.text != nullptr && stringFault(*v.text, shape) == Fault::None;
    case Kind::Boolean: return v.isBool;
    case Kind::True: return v.isBool && v.b;
    case Kind::Integer:
    case Kind::Number: return v.isNumber && numberFault(v.n, shape) == Fault::None;
    case Kind::Object:
    case Kind::List: return false;
    case Kind::OneOf:
      for (const Shape* option : shape.anyOf) {
        if (fitsScalar(*option, v)) return true;
      }
      return false;
  }
  return false;
}

void EventCheck::scalar(const Scalar& v) {
  if (!sure_ || skipped_ > 0) return;
  const Shape* shape = expected();
  if (shape != nullptr && !fitsScalar(*shape, v)) return unsure();
  noteValue(v.text != nullptr, v.text != nullptr ? *v.text : std::string_view(), v.isBool && v.b, v.isNull);
}

void EventCheck::string(std::string_view text) {
  if (!sure_ || skipped_ > 0) return;
  // Most values are strings checked as strings: that case skips the general fit.
  const Shape* shape = expected();
  if (shape != nullptr && (shape->kind == Kind::String ? stringFault(text, *shape) != Fault::None
                                                        : !fitsScalar(*shape, Scalar{.text = &text}))) {
    return unsure();
  }
  noteValue(true, text, false, false);
}
void EventCheck::number(double n) { scalar(Scalar{.isNumber = true, .n = n}); }
void EventCheck::boolean(bool b) { scalar(Scalar{.isBool = true, .b = b}); }
void EventCheck::null() { scalar(Scalar{.isNull = true}); }

bool EventCheck::beginContainer(Kind kind) {
  if (!sure_) return false;
  if (skipped_ > 0) {
    ++skipped_;
    return false;
  }
  const Shape* shape = expected();
  bool entryOfPrimaryList = frames_.back().model == Model::OnePrimary;
  // A container is neither a string `status` nor a true `pref`, and is a `done` that is set.
  noteValue(false, {}, false, false);
  if (shape == nullptr || shape->kind == Kind::Any) {
    // The rule counts entries it would not see.
    if (entryOfPrimaryList && kind == Kind::Object) unsure();
    ++skipped_;
    return false;
  }
  // A container under a OneOf also ends here, since that kind is neither Object nor List; no
  // option is tried.
  if (shape->kind != kind) {
    unsure();
    return false;
  }
  Frame f;
  f.model = modelOf(shape->rule);
  if (kind == Kind::Object) {
    f.fields = shape->fields;
    f.index = indexOf(shape->fields);
    // OnePrimary counts list entries and Done reads object keys, so neither is followed on the
    // other kind. Nor is an entry with a rule of its own, as a frame holds one model.
    if (f.model == Model::OnePrimary) unsure();
    if (entryOfPrimaryList) {
      if (f.model != Model::None) unsure();
      f.model = Model::PrimaryEntry;
    }
  } else {
    f.list = shape;
    if (f.model == Model::Done) unsure();
  }
  if (!sure_) return false;
  push(f);
  return true;
}

void EventCheck::beginObject() { beginContainer(Kind::Object); }
void EventCheck::beginArray() { beginContainer(Kind::List); }

bool EventCheck::closesFrame() {
  if (!sure_) return false;
  if (skipped_ > 0) {
    // This end belongs to a container that got no frame, so the stack stays as it is.
    --skipped_;
    return false;
  }
  return true;
}

void EventCheck::endObject() {
  if (!closesFrame()) return;
  const Frame& f = frames_.back();
  // With required bits 101 and seen bits 001 the masked result is 001, so a key is missing. A key
  // holding null counts as seen.
  if (f.index != nullptr) {
    const auto& required = f.index->required;
    if (f.index->requiredBeyond || (f.seen[0] & required[0]) != required[0] || (f.seen[1] & required[1]) != required[1]) {
      return unsure();
    }
  } else {
    for (std::size_t i = 0; i < f.fields.size(); ++i) {
      if (!f.fields[i].required) continue;
      if (i >= kMaxSeen || (f.seen[i / 64] & (std::uint64_t{1} << (i % 64))) == 0) return unsure();
    }
  }
  // A string status must be "done" exactly when done is set: "done" with a null done calls unsure,
  // "open" with a null done passes.
  if (f.model == Model::Done && f.statusText && f.statusDone != f.doneSet) return unsure();
  // Copied out first, because f refers to the frame that pop_back destroys.
  bool primary = f.model == Model::PrimaryEntry && f.primary;
  frames_.pop_back();
  if (primary && !frames_.empty()) ++frames_.back().primaries;
}

void EventCheck::endArray() {
  if (!closesFrame()) return;
  const Frame& f = frames_.back();
  // The count is complete only now; noteValue counted nested containers as well as scalars.
  if (f.entries < f.list->minLength || f.entries > f.list->maxLength) return unsure();
  if (f.model == Model::OnePrimary && f.primaries > 1) return unsure();
  frames_.pop_back();
}

}  // namespace vemo::schema
