/*
 * Runs parseQuickAdd on whole typed lines and compares the resulting fields, chips and suggestion
 * with exact values. Every call uses the same fixed today, so weekdays and relative phrases
 * resolve to known dates. The tests that need tags, handles or suggestions pass a shared in-memory
 * lookup; the others pass none, which leaves context, people and suggestion empty.
 */
#include "core/time/quick_add.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vemo {
namespace {

// A vault with a project tagged "site", a person "bobby" and a few persons to suggest.
class FakeVault : public QuickAddLookup {
 public:
  std::optional<std::string> contextByTag(std::string_view tag) const override {
    auto it = tags.find(std::string(tag));
    return it == tags.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<std::string> personByHandle(std::string_view handle) const override {
    auto it = handles.find(std::string(handle));
    return it == handles.end() ? std::nullopt : std::optional(it->second);
  }
  std::vector<QuickAddPerson> suggestablePersons() const override { return persons; }

  // Keys are lower case because the parser lowers a tag or handle before looking it up, so @Bobby
  // finds bobby.
  std::map<std::string, std::string> tags{{"site", "project:site"}, {"home", "place:home"}};
  std::map<std::string, std::string> handles{{"bobby", "person:bobby"}, {"ana", "person:ana"}};
  std::vector<QuickAddPerson> persons{{"person:ana", "Ana Novak", "ana"},
                                      {"person:bobby", "Bob Kranjc", "bobby"},
                                      {"person:zoe", "Žoe", "zoe"},
                                      {"person:mila1", "Mila Horvat", "mila"},
                                      {"person:mila2", "Mila Zupan", "mila-2"},
                                      {"person:smiths", "Smith family", "smiths"}};
};

const FakeVault kVault;
constexpr std::string_view kToday = "2026-02-03";  // Tuesday

// Keeps the chip order, so comparing the kinds also checks that the chips come in text order.
std::vector<std::string> chipKinds(const QuickAdd& q) {
  std::vector<std::string> kinds;
  for (const auto& c : q.chips) kinds.push_back(c.kind);
  return kinds;
}

TEST(QuickAdd, ReadsEveryPhraseOfATodo) {
  const std::string text = "Call Ana tomorrow 14:00 for 1h #site @bobby remind 15 min before";
  QuickAdd q = parseQuickAdd(text, kToday, &kVault);
  EXPECT_EQ(q.kind, "todo");
  // @bobby stays because a mention is marked but not consumed, unlike the other phrases.
  EXPECT_EQ(q.title, "Call Ana @bobby");
  EXPECT_EQ(q.day, "2026-02-04");
  EXPECT_EQ(q.time, "14:00");
  EXPECT_EQ(q.duration, 60);
  EXPECT_EQ(q.context, "project:site");
  EXPECT_EQ(q.people, std::vector<std::string>{"person:bobby"});
  EXPECT_EQ(q.reminder, (QuickAddReminder{std::nullopt, -15}));
  EXPECT_EQ(chipKinds(q), (std::vector<std::string>{"day", "time", "duration", "context", "person",
                                                    "reminder"}));
  // Positions are UTF-16 units while substr counts bytes; the two agree here because the text is
  // ASCII.
  for (const auto& c : q.chips) EXPECT_EQ(text.substr(c.start, c.end - c.start), c.raw) << c.kind;
  EXPECT_EQ(q.chips[2].raw, "for 1h");
  EXPECT_EQ(q.chips[2].value, "60");
  EXPECT_EQ(q.chips[5].raw, "remind 15 min before");
  EXPECT_EQ(q.chips[5].value, "-15");
  // Ana is named but not mentioned, so linking her is offered.
  ASSERT_TRUE(q.suggestion);
  EXPECT_EQ(q.suggestion->id, "person:ana");
  EXPECT_EQ(q.suggestion->label, "Link @Ana?");
  EXPECT_EQ(q.suggestion->insert, "@ana");
  // Call and the blank take positions 0 to 4, so Ana runs from 5 up to but not including 8.
  EXPECT_EQ(q.suggestion->start, 5u);
  EXPECT_EQ(q.suggestion->end, 8u);
}

TEST(QuickAdd, SecondClockStaysInTitle) {
  QuickAdd q = parseQuickAdd("walk 9:00 9:30", kToday);
  EXPECT_EQ(q.title, "walk 9:30");
  EXPECT_EQ(q.time, "09:00");
  // No duration or day was typed; a time alone brings 30 minutes and today.
  EXPECT_EQ(q.duration, 30);
  EXPECT_EQ(q.day, kToday);
}

TEST(QuickAdd, TagsAndNotes) {
  QuickAdd q = parseQuickAdd("read #nosuchtag #site #site", kToday, &kVault);
  // Only the first #site is consumed. The unknown tag gets a chip but stays, and the second #site
  // stays without one.
  EXPECT_EQ(q.title, "read #nosuchtag #site");
  EXPECT_EQ(q.context, "project:site");
  EXPECT_EQ(chipKinds(q), (std::vector<std::string>{"unknown-tag", "context"}));
  EXPECT_EQ(q.chips[0].value, "nosuchtag");

  QuickAdd note = parseQuickAdd("note: hello tomorrow #site", kToday, &kVault);
  EXPECT_EQ(note.kind, "note");
  // In a note only the prefix is removed; tomorrow and #site remain text.
  EXPECT_EQ(note.title, "hello tomorrow #site");
  EXPECT_TRUE(note.chips.empty());
  EXPECT_FALSE(note.day);

  // Offsets count the prefix; persons are still found in notes.
  QuickAdd mention = parseQuickAdd("  NOTE :  ask @Bobby", kToday, &kVault);
  EXPECT_EQ(mention.kind, "note");
  ASSERT_EQ(mention.chips.size(), 1u);
  // The prefix with its blanks takes 10 units and ask with its blank 4 more, which gives 14.
  EXPECT_EQ(mention.chips[0].start, 14u);
  EXPECT_EQ(mention.chips[0].value, "bobby");
}

TEST(QuickAdd, Reminders) {
  QuickAdd q = parseQuickAdd("meet remind at 9.30", kToday);
  EXPECT_EQ(q.title, "meet");
  // The clock gets today's date, but a reminder alone leaves day empty.
  EXPECT_EQ(q.reminder, (QuickAddReminder{"2026-02-03T09:30", std::nullopt}));
  EXPECT_FALSE(q.day);
  // A clock given before the day takes the day found later.
  q = parseQuickAdd("opomni ob 8:00 pay rent fri", kToday);
  // The reminder is completed after the walk, so fri, three days after the Tuesday, supplies its
  // date.
  EXPECT_EQ(q.reminder->at, "2026-02-06T08:00");
  q = parseQuickAdd("⏰ 2h prej call", kToday);
  // 2h is 120 minutes, stored as a negative offset; prej is consumed with the phrase.
  EXPECT_EQ(q.reminder->offset, -120);
  EXPECT_EQ(q.title, "call");
  // The word me is neither a clock nor a duration, so the keyword is not consumed either.
  q = parseQuickAdd("remind me later", kToday);
  EXPECT_EQ(q.title, "remind me later");
  EXPECT_FALSE(q.reminder);
}

TEST(QuickAdd, DurationsDeadlinesRepeatsAndDays) {
  struct Case {
    const char* text;
    const char* title;
    std::optional<std::string> day, deadline, repeat;
    std::optional<long long> duration;
  };
  for (const Case& c : {
           // 1,5 h is 1.5 times 60, or 90 minutes, read from two words. A keyword whose next words
           // do not parse, as in swim for ever, stays in the title.
           Case{"swim za 1,5 h", "swim", {}, {}, {}, 90},
           Case{"swim for 45min", "swim", {}, {}, {}, 45},
           Case{"swim for 2 days", "swim", {}, {}, {}, 2880},
           Case{"swim for ever", "swim for ever", {}, {}, {}, {}},
           Case{"tax due 5. 3. 2027", "tax", {}, "2027-03-05", {}, {}},
           Case{"tax rok 7.2.", "tax", {}, "2026-02-07", {}, {}},
           Case{"tax due someday", "tax due someday", {}, {}, {}, {}},
           Case{"plants every week", "plants", {}, {}, "weekly", {}},
           Case{"plants vsak dan", "plants", {}, {}, "daily", {}},
           Case{"plants every blue moon", "plants every blue moon", {}, {}, {}, {}},
           Case{"gym next week", "gym", "2026-02-09", {}, {}, {}},
           Case{"gym +2w", "gym", "2026-02-17", {}, {}, {}},
           Case{"gym 2026-03-01 tomorrow", "gym tomorrow", "2026-03-01", {}, {}, {}},
           Case{"gym 2026-02-30", "gym 2026-02-30", {}, {}, {}, {}},
           Case{"gym 5. 3.", "gym", "2026-03-05", {}, {}, {}},
           Case{"gym jutri yesterday", "gym yesterday", "2026-02-04", {}, {}, {}},
           Case{"buy milk tomorrow !", "buy milk!", "2026-02-04", {}, {}, {}},
       }) {
    // Fields given as {} in a row are checked to be empty, so a phrase read as the wrong kind
    // fails too.
    QuickAdd q = parseQuickAdd(c.text, kToday);
    EXPECT_EQ(q.title, c.title) << c.text;
    EXPECT_EQ(q.day, c.day) << c.text;
    EXPECT_EQ(q.deadline, c.deadline) << c.text;
    EXPECT_EQ(q.repeat, c.repeat) << c.text;
    EXPECT_EQ(q.duration, c.duration) << c.text;
  }
}

TEST(QuickAdd, Suggestions) {
  // Turns a missing suggestion into the word none, so each check compares plain strings.
  auto suggested = [](std::string_view text) {
    auto q = parseQuickAdd(text, kToday, &kVault);
    return q.suggestion ? q.suggestion->id : std::string("none");
  };
  EXPECT_EQ(suggested("lunch with zoe."), "person:zoe");   // folded, punctuation dropped
  EXPECT_EQ(suggested("lunch with mila"), "none");         // two Milas: no offer
  EXPECT_EQ(suggested("lunch with mila ana"), "person:ana");
  EXPECT_EQ(suggested("lunch with @ana ana"), "none");     // already linked
  EXPECT_EQ(suggested("visit the smiths"), "person:smiths");
  EXPECT_EQ(suggested("visit smith"), "none");             // a family keeps its whole title
  EXPECT_EQ(suggested("note: ana"), "none");
  // Positions count UTF-16 units, so an emoji before the word counts two.
  auto q = parseQuickAdd("😀 zoe", kToday, &kVault);
  ASSERT_TRUE(q.suggestion);
  // The emoji takes two UTF-16 units and the blank one, so zoe starts at 3, though it sits at byte
  // 5.
  EXPECT_EQ(q.suggestion->start, 3u);
}

}  // namespace
}  // namespace vemo
