// Random sequences of catalogue and calendar operations over a small vault, each followed by its
// undo and redo. After every step the document passes its check; undoing the step gives back
// the records and bodies from before it exactly, and redoing it gives the step's own again
// (activity lines, `meta.rev` and the changed records' stamps move on, as they should). Each input byte picks an operation
// and its arguments among the identities made so far.
#include "core/records/document/vault_document.hpp"
#include "core/vault/vault_session.hpp"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using boost::json::object;
using boost::json::value;

// Records and bodies by identity, as text: what undo must restore. A record's `updated` and
// `updatedBy` are left out: undo and redo stamp the records they change, as any change does.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const vemo::VaultState& state) {
  Snapshot out;
  state.recs().forEach([&](std::string_view id, const vemo::RecordPtr& record) {
    object fields = record->fields();
    fields.erase("updated");
    fields.erase("updatedBy");
    out.emplace("rec " + std::string(id), boost::json::serialize(fields));
  });
  state.bodies().forEach([&](std::string_view id, const vemo::BodyPtr&) {
    if (const std::string* text = state.body(id)) out.emplace("body " + std::string(id), *text);
  });
  return out;
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[next() % from.size()];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string clock(int quarter) {
  const int minute = (quarter % 96) * 15;
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(minute / 60) + ":" + two(minute % 60) + ":00";
}

std::string day(int n) { return "2026-02-" + std::string(n % 28 < 9 ? "0" : "") + std::to_string(1 + n % 28); }

struct Pools {
  std::vector<std::string> events{"item:none"};
  std::vector<std::string> calendars{"Personal"};
  std::vector<std::string> pages{"person:none"};
  std::vector<std::string> titles{"Lunch", "Standup", " ", "Čez vikend", ""};
  int serial = 0;
};

// One operation and its arguments, chosen by the bytes.
std::pair<std::string, object> nextCall(Bytes& in, Pools& pools) {
  const std::string fresh = std::to_string(pools.serial++);
  const int when = in.next();
  const std::string start = day(when) + "T" + clock(in.next());
  const std::string end = day(when + in.next() % 2) + "T" + clock(in.next());
  switch (in.next() % 9) {
    case 0:
      pools.events.push_back("item:f" + fresh);
      return {"event.create",
              object{{"id", pools.events.back()},
                     {"fields", object{{"title", in.pick(pools.titles)}, {"start", start}, {"end", end},
                                       {"calendar", in.pick(pools.calendars)}}}}};
    case 1:
      return {"event.edit", object{{"id", in.pick(pools.events)},
                                   {"fields", object{{"title", in.pick(pools.titles)}, {"start", start}, {"end", end}}}}};
    case 2:
      return {"event.edit", object{{"id", in.pick(pools.events)},
                                   {"fields", object{{"allDay", in.next() % 2 == 0}, {"calendar", in.pick(pools.calendars)}}}}};
    case 3:
      pools.calendars.push_back("local-c" + fresh);
      return {"calendar.local.create", object{{"id", pools.calendars.back()}, {"name", "Calendar " + fresh}, {"color", "plum"}}};
    case 4:
      return {"calendar.local.edit", object{{"id", in.pick(pools.calendars)}, {"visible", in.next() % 2 == 0}}};
    case 5:
      return {"calendar.local.delete", object{{"id", in.pick(pools.calendars)}}};
    case 6:
      pools.pages.push_back("person:p" + fresh);
      return {"page.create", object{{"type", "person"}, {"id", pools.pages.back()}, {"title", "Ana " + fresh}}};
    case 7:
      return {"time.set", object{{"id", in.pick(pools.pages)}, {"start", start}, {"end", end}, {"allDay", false}}};
    default:
      return {"delete", object{{"id", in.next() % 2 == 0 ? in.pick(pools.events) : in.pick(pools.pages)}}};
  }
}

// Runs one call; the result when it applied (and was stored, as the page would).
std::optional<vemo::OpResult> run(vemo::VaultSession& session, const std::string& op, object args, int& serial) {
  vemo::OpCall call{"c" + std::to_string(serial++), op, value(std::move(args)), "2026-02-10T09:00:00", {"kalo", "mac"}};
  const vemo::Prepared& prepared = session.prepare(call);
  if (!prepared.outcome.applied()) {
    session.discard();
    return std::nullopt;
  }
  std::optional<vemo::OpResult> result = prepared.outcome.result;
  session.commit();
  return result;
}

void checkDocument(const vemo::VaultSession& session) {
  if (vemo::checkVaultDocument(boost::json::parse(session.document()))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  Pools pools;
  vemo::VaultSession session = vemo::VaultSession::openNew();
  int serial = 0;
  for (int step = 0; step < 40 && in.more(); ++step) {
    const Snapshot before = snapshot(*session.state());
    auto [op, args] = nextCall(in, pools);
    const std::optional<vemo::OpResult> done = run(session, op, std::move(args), serial);
    if (!done) {
      if (snapshot(*session.state()) != before) __builtin_trap();  // a refusal changes nothing
      continue;
    }
    checkDocument(session);
    if (!done->undoable) continue;
    const std::string txId = done->txId;
    const Snapshot after = snapshot(*session.state());
    if (!run(session, "undo", object{{"txId", txId}}, serial)) __builtin_trap();
    checkDocument(session);
    if (snapshot(*session.state()) != before) __builtin_trap();
    if (!run(session, "redo", object{{"txId", txId}}, serial)) __builtin_trap();
    checkDocument(session);
    if (snapshot(*session.state()) != after) __builtin_trap();
  }
  return 0;
}
