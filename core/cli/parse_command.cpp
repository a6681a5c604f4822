// `vemo parse …`: the typed-date parsers on the command line, printing what the page would get.
//
//   vemo parse event "drinks in 2 days at 7pm" --today 2026-02-03 --now 2026-02-03T10:17:00
//   vemo parse quick "Call Ana tomorrow 14:00" --today 2026-02-03
//   vemo parse day "3. 2." --today 2026-02-03 [--near 2026-01-20]
//   vemo parse month "may" --today 2026-03-10
//   vemo parse clock "9.30"
#include "core/cli/command.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_text.hpp"
#include "core/time/parse_day.hpp"
#include "core/time/quick_add.hpp"
#include "core/time/time_json.hpp"

#include <boost/json.hpp>

#include <array>

namespace vemo::cli {
namespace {

// Reads the options and the one TEXT argument; nullopt after a usage error.
std::optional<Options> readArgs(std::span<const std::string_view> rest,
                                std::span<const std::string_view> known,
                                std::span<const std::string_view> required, std::ostream& err) {
  auto options = Options::parse(rest, known, err);
  if (!options) return std::nullopt;
  // A text with spaces must arrive as one argument, so it needs quoting in the shell: an unquoted
  // "Call Ana" counts as two and ends here.
  if (options->positional().size() != 1) {
    err << "vemo: give exactly one TEXT argument\n";
    return std::nullopt;
  }
  for (std::string_view name : required) {
    if (!options->get(name)) {
      err << "vemo: missing --" << name << '\n';
      return std::nullopt;
    }
  }
  // These checks serve every parse command. An option that a command does not know was already
  // refused by Options::parse, so get gives nullopt for it here and its check is skipped.
  for (std::string_view name : {std::string_view("today"), std::string_view("near")}) {
    if (auto day = options->get(name); day && !isValidDay(*day)) {
      err << "vemo: --" << name << " must be a day YYYY-MM-DD\n";
      return std::nullopt;
    }
  }
  // The one value is passed as both ends of the range, which lets the range check test a single
  // moment. The length must be 19: ten characters for the day, one for the T and eight for
  // HH:MM:SS.
  if (auto now = options->get("now"); now && (now->size() != 19 || !isValidRange(*now, *now))) {
    err << "vemo: --now must be a date-time YYYY-MM-DDTHH:MM:SS\n";
    return std::nullopt;
  }
  return options;
}

// The value goes through the JSON serializer so that it comes out quoted and escaped. No value
// prints as a bare null, and the callers still return kDone: a text that gives no result is an
// answer, not a refusal.
void printStringOrNull(const std::optional<std::string>& value, std::ostream& out) {
  out << (value ? boost::json::serialize(boost::json::value(*value)) : std::string("null")) << '\n';
}

// Unlike the other parse commands, this one can return kRefused: a failed parse prints its message
// as a JSON error on standard output.
int parseEvent(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  constexpr std::array<std::string_view, 2> known{"today", "now"};
  // The known list is passed as the required list too, which makes both options mandatory. The
  // dereferences of get below depend on that.
  auto args = readArgs(rest, known, known, err);
  if (!args) return kUsage;
  const std::string_view today = *args->get("today");
  auto result = parseEventText(args->positional()[0], today, today, *args->get("now"));
  if (!result.ok()) {
    out << boost::json::serialize(boost::json::object{{"error", result.message()}}) << '\n';
    return kRefused;
  }
  out << boost::json::serialize(toJson(result.value())) << '\n';
  return kDone;
}

int parseQuick(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  constexpr std::array<std::string_view, 1> known{"today"};
  auto args = readArgs(rest, known, known, err);
  if (!args) return kUsage;
  // No lookup is given to the parser, so this command works without any vault's tags or people.
  out << boost::json::serialize(toJson(parseQuickAdd(args->positional()[0], *args->get("today"))))
      << '\n';
  return kDone;
}

// A function named parseDay in this namespace would hide vemo::parseDay from the unqualified call
// below, so the Command suffix has to stay. The same holds for the month and clock commands.
int parseDayCommand(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  constexpr std::array<std::string_view, 2> known{"today", "near"};
  constexpr std::array<std::string_view, 1> required{"today"};
  auto args = readArgs(rest, known, required, err);
  if (!args) return kUsage;
  // near goes through as an optional, so leaving out --near reaches parseDay as nullopt.
  printStringOrNull(parseDay(args->positional()[0], *args->get("today"), args->get("near")), out);
  return kDone;
}

int parseMonthCommand(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  constexpr std::array<std::string_view, 1> known{"today"};
  auto args = readArgs(rest, known, known, err);
  if (!args) return kUsage;
  printStringOrNull(parseMonth(args->positional()[0], *args->get("today")), out);
  return kDone;
}

int parseClockCommand(std::span<const std::string_view> rest, std::ostream& out, std::ostream& err) {
  // With an empty known list every option is a usage error, --today included.
  auto args = readArgs(rest, {}, {}, err);
  if (!args) return kUsage;
  printStringOrNull(parseClock(args->positional()[0]), out);
  return kDone;
}

}  // namespace

// The usage text is only printed; readArgs enforces the options, so a change to either needs the
// other changed too.
VEMO_COMMAND("parse event", "TEXT --today YYYY-MM-DD --now YYYY-MM-DDTHH:MM:SS", parseEvent);
VEMO_COMMAND("parse quick", "TEXT --today YYYY-MM-DD", parseQuick);
VEMO_COMMAND("parse day", "TEXT --today YYYY-MM-DD [--near YYYY-MM-DD]", parseDayCommand);
VEMO_COMMAND("parse month", "TEXT --today YYYY-MM-DD", parseMonthCommand);
VEMO_COMMAND("parse clock", "TEXT", parseClockCommand);

}  // namespace vemo::cli
