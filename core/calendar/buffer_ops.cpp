/*
 * Saves the before and after buffers of one event. setBufferOp refuses a missing, archived or feed
 * event, then a caller whose view of the buffers is out of date, then a malformed buffer, and only
 * after these checks patches the record and logs the change.
 */
#include "core/calendar/buffer_ops.hpp"

#include "core/calendar/calendar_checks.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/time/event_source.hpp"

#include <boost/json/serialize.hpp>

namespace vemo {
namespace {

namespace json = boost::json;
using calendar_json::stringMember;

ExecResult setBufferOp(ExecContext& ctx, const json::object& args) {
  RecordPtr event = ctx.get(stringMember(args, "id"));
  const json::object* time = event ? timeOf(*event) : nullptr;
  const json::value* archived = event ? event->field("archived") : nullptr;
  if (time == nullptr || isFeedTime(*time) || (archived != nullptr && !archived->is_null())) {
    return OpError::invalid("Choose an active local event.");
  }
  const json::value* current = event->field("plumeBuffer");
  // An event with no stored buffer counts as zero on both sides. The comparison is on exact text,
  // so the caller must send the same member order and spacing.
  const std::string currentText = current != nullptr ? json::serialize(*current) : R"({"before":0,"after":0})";
  if (stringMember(args, "expected") != currentText) return OpError::invalid("Buffers changed. Reopen the event.");
  const json::value* buffer = args.if_contains("buffer");
  if (buffer == nullptr || !isValidBuffer(*buffer)) return OpError::invalid(std::string(kInvalidBuffer));
  const json::object& b = buffer->get_object();
  // The dereferences rely on isValidBuffer having accepted the value. Building a new object drops
  // extra members and fixes the order as before, after, which the text comparison above depends on
  // next time.
  json::object stored{{"before", *calendar_json::wholeNumber(b.if_contains("before"))},
                      {"after", *calendar_json::wholeNumber(b.if_contains("after"))}};
  auto patched = ctx.patch(event->id(), FieldEdit().put("plumeBuffer", std::move(stored)));
  if (!patched) return patched.error();
  ctx.log("edited", std::string(event->id()), "Changed the buffers");
  return toastOutcome("Buffers saved for this event only \u00b7 Undo available");
}

}  // namespace

void registerBufferOps(OpRegistry& registry) {
  addCalendarOp(registry, "event.buffer.set", "Save event buffers", true, {"web"}, setBufferOp);
}

}  // namespace vemo
