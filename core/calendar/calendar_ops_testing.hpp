/*
 * Builds JSON records and a live vault session for tests of calendar operations. item() and
 * event() produce record texts, which CalendarVault parses and adds to the records of a new vault
 * before opening a session on the serialized document. run() prepares a call and commits it if it
 * was applied, so each call works on the state left by the previous one. The readers get(),
 * field() and timeField() look at that current state.
 */
#pragma once
// A vault session for the calendar operation tests: the baseline vault plus given records,
// calls run and committed the way the page runs them (the document check included).
#include "core/records/document/baseline.hpp"
#include "core/vault/vault_session.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo::testing_calendar_ops {

// An item record with the base fields a stored record carries, then `members` (a JSON object
// text without braces, e.g. R"("time":{…})").
inline std::string item(std::string_view id, std::string_view title, std::string_view members) {
  // "item:g1" gives the slug "g1". Without a colon, npos + 1 wraps to 0 and the whole id is used.
  // Texts are inserted unescaped, so a title with a quote would break the JSON.
  std::string slug(id.substr(id.find(':') + 1));
  return R"({"id":")" + std::string(id) + R"(","type":"item","slug":")" + slug + R"(","title":")" + std::string(title) +
         R"(","aliases":[],"archived":null,"created":"2026-01-01T00:00:00","updated":"2026-01-01T00:00:00",)"
         R"("createdBy":"manual","updatedBy":"manual",)" + std::string(members) + "}";
}

// A timed or all-day local event in `calendar`.
inline std::string event(std::string_view id, std::string_view title, std::string_view start, std::string_view end,
                         std::string_view extra = "", std::string_view calendar = "Personal") {
  // Ten characters are a bare day such as "2026-02-03", so the form of the start decides whether
  // the event is all-day.
  const bool allDay = start.size() == 10;
  std::string members = R"("time":{"start":")" + std::string(start) + R"(","end":")" + std::string(end) +
                        R"(","allDay":)" + (allDay ? "true" : "false") + R"(,"source":"atrium","calendar":")" +
                        std::string(calendar) + "\"}";
  // The extra members go beside "time" in the record, not inside it.
  if (!extra.empty()) members += "," + std::string(extra);
  return item(id, title, members);
}

// Owns one session for the length of a test. A vault that cannot be opened throws from the
// constructor, so a test never runs on a half-built one.
class CalendarVault {
 public:
  explicit CalendarVault(std::vector<std::string> records = {},
                         std::vector<std::pair<std::string, std::string>> bodies = {},
                         std::string_view settingsExtra = "") {
    boost::json::array recs;
    for (auto& r : newVault()) {
      // The extra members replace equal keys of the baseline settings record and leave its other
      // members alone. They are given without outer braces, as in "plumeCalendar":{…}.
      if (r["id"] == "settings:main" && !settingsExtra.empty()) {
        const boost::json::value extra = boost::json::parse("{" + std::string(settingsExtra) + "}");
        for (const auto& [k, v] : extra.as_object()) r[k] = v;
      }
      recs.push_back(std::move(r));
    }
    for (const auto& r : records) recs.push_back(boost::json::parse(r));
    boost::json::array bodyList;
    for (const auto& [id, text] : bodies) bodyList.push_back(boost::json::array{boost::json::string(id), boost::json::string(text)});
    boost::json::object doc{{"version", 2}, {"recs", recs}, {"bodies", bodyList}, {"activity", boost::json::array()},
                            {"meta", {{"schemaVersion", 4}}}, {"prefs", boost::json::object()}};
    auto opened = VaultSession::open(boost::json::serialize(doc));
    if (!opened) throw std::runtime_error(opened.error().message);
    session_.emplace(std::move(opened.value()));
  }

  // A refused call returns its error before commit(), so the state stays as it was. The counter
  // gives each call its own transaction id, starting with tx1, even when the call is refused.
  OrError<OpResult> run(std::string_view op, std::string_view args, std::string at = "2026-02-02T09:00:00") {
    OpCall call{"tx" + std::to_string(++n_), std::string(op), boost::json::parse(args), at, Actor{"kalo", "mac"}};
    const Prepared& p = session_->prepare(call);
    if (!p.outcome.applied()) return *p.outcome.error;
    // Copied because p is a reference obtained from the session, and commit() then changes that
    // session.
    OpResult result = *p.outcome.result;
    session_->commit();
    return result;
  }

  // Runs a call that must succeed.
  OpResult ok(std::string_view op, std::string_view args) {
    auto r = run(op, args);
    if (!r) throw std::runtime_error(std::string(op) + ": " + r.error().message);
    return *r;
  }

  // Undo is an ordinary call with a transaction id of its own; the id of the call to take back
  // travels in the arguments.
  OpResult undo(const OpResult& r) { return ok("undo", R"({"txId":")" + r.txId + R"("})"); }

  RecordPtr get(std::string_view id) const { return session_->state()->record(id); }
  const VaultState& state() const { return *session_->state(); }
  // A member of a record as JSON text ("" when absent).
  std::string field(std::string_view id, std::string_view key) const {
    RecordPtr r = get(id);
    const auto* v = r ? r->field(key) : nullptr;
    return v ? boost::json::serialize(*v) : std::string();
  }
  // Strings come back without quotes here, unlike in field(), which returns them as JSON text.
  // Other values are serialized in both.
  std::string timeField(std::string_view id, std::string_view key) const {
    RecordPtr r = get(id);
    const auto* t = r ? r->field("time") : nullptr;
    const auto* v = t && t->is_object() ? t->get_object().if_contains(key) : nullptr;
    if (v == nullptr) return {};
    return v->is_string() ? std::string(v->get_string()) : boost::json::serialize(*v);
  }

 private:
  // Optional because the session can be opened only after the constructor has put the document
  // together.
  std::optional<VaultSession> session_;
  int n_ = 0;
};

}  // namespace vemo::testing_calendar_ops
