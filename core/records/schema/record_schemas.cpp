/*
 * Holds the field tables for the stored record types and the lookups that hand them out. Small
 * shapes are built first, gathered into field arrays, wrapped as object or list shapes, and joined
 * onto the common fields; kTypes then ties each result to its type name. The tables are
 * compile-time constants that refer to each other by address, so a shape must be declared above
 * the table that uses it and must live at namespace scope. Rules spanning several fields are plain
 * functions: some hang on a shape, one on a whole record type. compiledSchemas builds its indexes
 * from the same kTypes rows that schemaFor searches.
 */
#include "core/records/schema/record_schemas.hpp"
#include "core/time/event_source.hpp"

#include <boost/json.hpp>

#include <array>

namespace vemo {

using schema::Field;
using schema::Format;
using schema::Kind;
using schema::Shape;
using namespace schema;  // the builders

namespace {

// Copies a first and then b into one array at compile time, which fixes the field order: common
// fields lead, a type's own follow. Names aren't compared, so a key present in both inputs would
// end up in the table twice. The sizes are deduced, so adding a field to an own-fields table needs
// no count changed.
template <std::size_t N, std::size_t M>
constexpr std::array<Field, N + M> join(const std::array<Field, N>& a, const Field (&b)[M]) {
  std::array<Field, N + M> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

// ---- Shared value shapes -------------------------------------------------------------------

constexpr Shape kAny{};
constexpr Shape kString = text();
constexpr Shape kNonEmpty = text(1);
constexpr Shape kBool{.kind = Kind::Boolean};
// The fields with this shape are all optional, so such a flag is turned off by leaving its key
// out. Fields that must be able to say false use kBool.
constexpr Shape kTrue{.kind = Kind::True};
constexpr Shape kInteger = integer();
// Starts at 1, so a duration of 0 is refused; kNonNegative is the one to use where 0 has a
// meaning.
constexpr Shape kPositive = integer(1);
constexpr Shape kNonNegative = integer(0);
constexpr Shape kNumber = number();
constexpr Shape kObject{.kind = Kind::Object};
constexpr Shape kTimestamp = formatted(Format::Timestamp);
// Null and absent are different things here. A required field of this shape, such as archived,
// must have its key written even when there is no time to give, and null then says so.
constexpr Shape kTimestampOrNull = orNull(formatted(Format::Timestamp));
constexpr Shape kDay = formatted(Format::Day);
constexpr Shape kDayOrNull = orNull(formatted(Format::Day));
constexpr Shape kFlexibleDate = formatted(Format::FlexibleDate);
constexpr Shape kMonth = formatted(Format::Month);
constexpr Shape kClock = formatted(Format::Clock);
constexpr Shape kId = formatted(Format::RecordId);
constexpr Shape kIdOrNull = orNull(formatted(Format::RecordId));
constexpr Shape kAboutId = formatted(Format::AboutId);
constexpr Shape kPlacement = orNull(formatted(Format::Placement));
constexpr Shape kHandle = formatted(Format::Handle);
constexpr Shape kTag = formatted(Format::Tag);
constexpr Shape kGroupKey = formatted(Format::GroupKey);
constexpr Shape kRank = formatted(Format::Rank);
constexpr Shape kStrings = listOf(&kString);
constexpr Shape kIds = listOf(&kId);
constexpr Shape kGroupKeys = listOf(&kGroupKey);
constexpr Shape kUpTo40 = text(0, 40);
constexpr Shape kUpTo160 = text(0, 160);
constexpr Shape kUpTo200 = text(0, 200);
constexpr Shape kUpTo500 = text(0, 500);
constexpr Shape kUpTo5000 = text(0, 5000);
// Used by person and org. The settings record has a field of the same name but gives it kInteger,
// so these bounds don't apply there.
constexpr Shape kPaymentTerms = integer(0, 365);

constexpr std::string_view kColours[] = {"blue", "plum", "crimson", "brown", "teal",
                                         "orange", "amber", "green", "gray"};
constexpr Shape kColour = oneOf(kColours);
// checkDoneRule compares against the literal "done", so renaming that entry means changing the
// rule as well.
constexpr std::string_view kTaskStatuses[] = {"todo", "doing", "waiting", "done"};
constexpr Shape kTaskStatus = oneOf(kTaskStatuses);

// ---- Fields of every record ----------------------------------------------------------------

constexpr Shape kReminderKey = text(1);
constexpr Field kReminderFields[] = {{"key", &kReminderKey, true}};
constexpr Shape kReminder = objectOf(kReminderFields);
constexpr Shape kReminders = listOf(&kReminder);

constexpr Shape kSlug = text(1, 200);
// A page must carry the title key, but its value may be null or an empty string. An item is
// stricter: kItemTitle needs at least one character and doesn't take null.
constexpr Shape kPageTitle = orNull(text(0, 300));
constexpr Shape kItemTitle = text(1, 2000);

// Title and reminders are parameters because they are the two common fields whose shape depends on
// the record type. The returned fields keep the pointers, so pass only shapes with static storage.
// The count of 14 must match the rows: a larger number would compile and leave blank fields at the
// end.
constexpr std::array<Field, 14> baseFields(const Shape* title, const Shape* reminders) {
  return {{{"id", &kId, true},
           {"type", &kString, true},
           {"slug", &kSlug, true},
           {"title", title, true},
           {"aliases", &kStrings, true},
           {"archived", &kTimestampOrNull, true},
           {"created", &kTimestamp, true},
           {"updated", &kTimestamp, true},
           {"createdBy", &kString, true},
           {"updatedBy", &kString, true},
           {"demo", &kTrue, false},
           {"ids", &kIds, false},
           {"reminders", reminders, false},
           {"seeded", &kTrue, false}}};
}

// Also serves as the whole schema of the types in kTypes that have no fields of their own, such as
// "txn", so a change here reaches them too.
constexpr auto kBase = baseFields(&kPageTitle, &kReminders);
constexpr Field kFolder[] = {{"folder", &kPlacement, true}};
// Puts folder right after the 14 common fields, giving 15. The key is required, though its
// placement may be null.
constexpr auto kPageBase = join(kBase, kFolder);

// ---- item ----------------------------------------------------------------------------------

constexpr Field kTaskFields[] = {
    {"status", &kTaskStatus, true},  {"done", &kTimestampOrNull, true}, {"day", &kDay},
    {"deadline", &kDay},             {"duration", &kPositive},          {"rank", &kRank},
    {"repeat", &kAny},
};
// kLocalSource comes from the event source header, so the value accepted here can't drift from the
// constant used elsewhere.
constexpr std::string_view kEventSources[] = {"seed", "ical", "google", kLocalSource};
constexpr Shape kEventSource = oneOf(kEventSources);
constexpr Shape kCalendarId = text(1, 200);
// Start and end are full timestamps even when allDay is true. The shape checks each field by
// itself and has no rule comparing the two.
constexpr Field kTimeFields[] = {
    {"start", &kTimestamp, true}, {"end", &kTimestamp, true}, {"allDay", &kBool, true},
    {"source", &kEventSource, true}, {"calendar", &kCalendarId}, {"location", &kString},
    {"description", &kString}, {"uid", &kString}, {"recurrence", &kString}, {"gone", &kTimestamp},
};
constexpr Field kBodyFields[] = {
    {"folder", &kPlacement, true}, {"date", &kDay}, {"title", &kItemTitle}, {"slug", &kSlug},
    {"outside", &kTrue},
};
// The relation table reads people, project, place and about by these names under "links.", so
// renaming a key here also means changing its row there.
constexpr Field kLinkFields[] = {
    {"people", &kIds}, {"project", &kId}, {"place", &kId}, {"about", &kAboutId},
    {"aboutAt", &kNonNegative},
};
// Declared early because kTask needs the function's address in a constant expression, while the
// body comes later in the file.
void checkTaskDone(const boost::json::value& task, Path& path, Issues& issues);
// The rule is stored as this exact function pointer, and taskDoneRule returns the same one.
// Wrapping it in another function here would stop a comparison between the two from matching.
constexpr Shape kTask = objectOf(kTaskFields, checkTaskDone);
constexpr Shape kTime = objectOf(kTimeFields);
constexpr Shape kBody = objectOf(kBodyFields);
constexpr Shape kLinks = objectOf(kLinkFields);
constexpr Field kItemOwn[] = {
    {"task", &kTask}, {"time", &kTime}, {"body", &kBody}, {"links", &kLinks},
};
// Built on the common fields without a top-level folder, because an item's folder sits inside its
// body. That makes 14 + 4 = 18 fields. The four own fields are optional here; checkItemInvariants
// is what demands that at least one facet is present.
constexpr auto kItem = join(baseFields(&kItemTitle, &kReminders), kItemOwn);

// ---- person and org ------------------------------------------------------------------------

constexpr Shape kContactValue = text(1, 500);
constexpr Field kContactFields[] = {{"value", &kContactValue, true}, {"label", &kUpTo40}, {"pref", &kTrue}};
constexpr Shape kContact = objectOf(kContactFields);
// Takes the maximum before the minimum, the reverse of text and integer: up to 20 entries, and
// none is fine. The primary rule runs on one list at a time, so a person may have both a primary
// email and a primary phone.
constexpr Shape kContacts = listOf(&kContact, 20, 0, checkOnePrimary);

constexpr std::string_view kChannels[] = {"WhatsApp", "Viber", "Email", "SMS"};
constexpr Shape kChannel = oneOf(kChannels);
constexpr std::string_view kSources[] = {"manual", "import", "mail"};
constexpr Shape kSource = oneOf(kSources);
constexpr Field kImportFilledFields[] = {{"importId", &kString, true}, {"fields", &kStrings, true}};
constexpr Shape kImportFilled = objectOf(kImportFilledFields);
constexpr Field kOtherOrgFields[] = {{"org", &kId, true}, {"role", &kString}};
constexpr Shape kOtherOrg = objectOf(kOtherOrgFields);
constexpr std::string_view kDateKinds[] = {"anniversary", "nameday", "other"};
constexpr Shape kDateKind = oneOf(kDateKinds);
// The date is flexible so that a yearly occasion can be kept without its year, for example
// --05-14.
constexpr Field kDateFields[] = {{"kind", &kDateKind, true}, {"label", &kUpTo40}, {"date", &kFlexibleDate, true}};
constexpr Shape kDateEntry = objectOf(kDateFields);
constexpr std::string_view kRelationKinds[] = {"partner",   "parent",  "child",  "sibling",
                                               "relative",  "friend",  "colleague", "manager",
                                               "report",    "introducedBy", "introduced", "other"};
constexpr Shape kRelationKind = oneOf(kRelationKinds);
// Only kind is required. The other person can be given as a record id in to, as plain text in
// name, or both, and this shape accepts an entry with neither.
constexpr Field kRelationFields[] = {
    {"to", &kId}, {"name", &kUpTo200}, {"kind", &kRelationKind, true}, {"label", &kUpTo40}};
constexpr Shape kRelation = objectOf(kRelationFields);
constexpr std::string_view kKeepInTouch[] = {"2w", "1m", "3m", "6m", "1y"};
constexpr Shape kKeepInTouchShape = oneOf(kKeepInTouch);

constexpr Shape kOtherOrgs = listOf(&kOtherOrg, 20);
constexpr Shape kDates = listOf(&kDateEntry, 20);
constexpr Shape kRelations = listOf(&kRelation, 50);

// Only handle and tags are required, so a person without tags still stores an empty list. The rest
// may be left out.
constexpr Field kPersonOwn[] = {
    {"handle", &kHandle, true},
    {"org", &kId},
    {"role", &kString},
    {"language", &kString},
    {"country", &kString},
    {"channel", &kChannel},
    {"tags", &kStrings, true},
    {"isYou", &kTrue},
    {"emails", &kContacts},
    {"phones", &kContacts},
    {"addresses", &kContacts},
    {"urls", &kContacts},
    {"groups", &kGroupKeys},
    {"groupsOff", &kGroupKeys},
    {"iban", &kUpTo40},
    {"source", &kSource},
    {"importId", &kString},
    {"importFilled", &kImportFilled},
    {"firstName", &kUpTo200},
    {"lastName", &kUpTo200},
    {"nickname", &kUpTo200},
    {"pronouns", &kUpTo40},
    {"otherOrgs", &kOtherOrgs},
    {"birthday", &kFlexibleDate},
    {"metOn", &kFlexibleDate},
    {"dates", &kDates},
    {"relations", &kRelations},
    {"howWeMet", &kUpTo500},
    {"keepInTouch", &kKeepInTouchShape},
    {"lastTouch", &kDay},
    {"billingAddress", &kUpTo500},
    {"rate", &kInteger},
    {"paymentTerms", &kPaymentTerms},
    {"importNote", &kUpTo5000},
};
// Comes to 15 page fields plus 34 own fields, 49 in all, with handle at index 15.
constexpr auto kPerson = join(kPageBase, kPersonOwn);

constexpr std::string_view kOrgKinds[] = {"Company", "Sole proprietor", "Public body", "Own company"};
constexpr Shape kOrgKind = oneOf(kOrgKinds);
constexpr Field kOrgOwn[] = {
    {"handle", &kHandle, true},
    {"short", &kString},
    {"kind", &kOrgKind},
    {"taxId", &kString},
    {"website", &kString},
    {"emails", &kContacts},
    {"phones", &kContacts},
    {"addresses", &kContacts},
    {"groups", &kGroupKeys},
    {"groupsOff", &kGroupKeys},
    {"iban", &kUpTo40},
    {"source", &kSource},
    {"importId", &kString},
    {"importFilled", &kImportFilled},
    {"paymentTerms", &kPaymentTerms},
    {"defaultCategory", &kString},
    {"related", &kId},
};
constexpr auto kOrg = join(kPageBase, kOrgOwn);

// ---- place, project, topic -----------------------------------------------------------------

constexpr std::string_view kPlaceKinds[] = {"Short-term rental", "Long-term rental", "Home", "Other"};
constexpr Shape kPlaceKind = oneOf(kPlaceKinds);
constexpr Field kUnitFields[] = {{"unit", &kString, true}, {"person", &kId, true}};
constexpr Shape kUnit = objectOf(kUnitFields);
constexpr Shape kUnits = listOf(&kUnit);
// A number and not an integer, so a reading may have a fraction; the lower bound of 0 keeps out
// negative ones.
constexpr Shape kLiters = number(0);
constexpr Field kReadingFields[] = {
    {"id", &kString, true}, {"unit", &kString, true}, {"date", &kDay, true}, {"liters", &kLiters, true}};
constexpr Shape kReading = objectOf(kReadingFields);
constexpr Shape kReadings = listOf(&kReading);
constexpr Field kTouristTaxFields[] = {{"adult", &kInteger, true}, {"child", &kInteger, true}};
constexpr Shape kTouristTax = objectOf(kTouristTaxFields);
// Everything but touristTax is required, so code that creates a place has to write the empty lists
// and the false flags too.
constexpr Field kPlaceOwn[] = {
    {"tag", &kTag, true},
    {"kind", &kPlaceKind, true},
    {"address", &kString, true},
    {"color", &kColour, true},
    {"sharedMeters", &kBool, true},
    {"units", &kUnits, true},
    {"readings", &kReadings, true},
    {"utilitiesToTenant", &kBool, true},
    {"monthlyBills", &kStrings, true},
    {"touristTax", &kTouristTax},
};
constexpr auto kPlace = join(kPageBase, kPlaceOwn);

// Capitalised, unlike kTaskStatuses: "Done" for a project and "done" for a task are different
// values, and checkDoneRule plays no part here.
constexpr std::string_view kProjectStatuses[] = {"Active", "Paused", "Done"};
constexpr Shape kProjectStatus = oneOf(kProjectStatuses);
constexpr Field kProjectOwn[] = {
    {"tag", &kTag, true}, {"client", &kId}, {"status", &kProjectStatus, true},
    {"repo", &kString}, {"rate", &kInteger}, {"color", &kColour},
};
constexpr auto kProject = join(kPageBase, kProjectOwn);

constexpr std::string_view kMaintainers[] = {"claude"};
constexpr Shape kMaintainer = oneOf(kMaintainers);
constexpr std::string_view kTopicKinds[] = {"topic", "analysis", "source", "overview", "index", "log"};
constexpr Shape kTopicKind = oneOf(kTopicKinds);
constexpr Field kTopicOwn[] = {
    {"sources", &kIds, true}, {"maintainedBy", &kMaintainer}, {"kind", &kTopicKind}, {"tags", &kStrings},
};
constexpr auto kTopic = join(kPageBase, kTopicOwn);

// ---- folder, settings, proposal, mark ------------------------------------------------------

constexpr std::string_view kTrees[] = {"notes", "wiki"};
constexpr Shape kTree = oneOf(kTrees);
constexpr std::string_view kRoles[] = {"daily",  "inbox",  "meetings",    "places",        "projects",
                                       "people", "orgs",   "wiki-places", "wiki-projects", "topics",
                                       "corrections"};
constexpr Shape kRole = oneOf(kRoles);
constexpr Field kFolderOwn[] = {
    {"tree", &kTree, true}, {"parent", &kIdOrNull, true}, {"dir", &kNonEmpty, true},
    {"locked", &kBool, true}, {"bind", &kId}, {"role", &kRole},
};
// Starts from kBase and not kPageBase because a folder is positioned by its own parent field. That
// key is required, and null is accepted for a folder with no parent.
constexpr auto kFolderType = join(kBase, kFolderOwn);

// All nine are required but may be empty strings, so an unset detail is stored as "" and not by
// dropping the key.
constexpr Field kBusinessFields[] = {
    {"name", &kString, true},  {"owner", &kString, true}, {"address", &kString, true},
    {"email", &kString, true}, {"phone", &kString, true}, {"iban", &kString, true},
    {"bic", &kString, true},   {"taxNo", &kString, true}, {"regNo", &kString, true},
};
constexpr Shape kBusiness = objectOf(kBusinessFields);
constexpr Field kDdvFields[] = {{"threshold", &kInteger, true}, {"countRent", &kBool, true}};
constexpr Shape kDdv = objectOf(kDdvFields);
constexpr Field kReminderSettingsFields[] = {{"lockScreenSafe", &kBool}};
constexpr Shape kReminderSettings = objectOf(kReminderSettingsFields);
constexpr std::string_view kGroupAutos[] = {"invoice", "stay", "lease", "bill", "ownCompany"};
// The field using this is required, so a group with no auto value must write null explicitly.
constexpr Shape kGroupAuto = orNull(oneOf(kGroupAutos));
constexpr Shape kGroupLabel = text(1, 40);
constexpr Field kGroupFields[] = {
    {"key", &kGroupKey, true}, {"label", &kGroupLabel, true}, {"rank", &kString, true},
    {"auto", &kGroupAuto, true}, {"hidden", &kTrue},
};
constexpr Shape kGroup = objectOf(kGroupFields);
constexpr Shape kGroups = listOf(&kGroup);
constexpr Field kImportFields[] = {
    {"id", &kString, true},      {"at", &kString, true},      {"actor", &kString, true},
    {"created", &kInteger, true}, {"merged", &kInteger, true}, {"undone", &kString},
};
constexpr Shape kImport = objectOf(kImportFields);
constexpr Shape kImports = listOf(&kImport);
// The settings record's `reminders` is its reminder settings, not a list of reminder entries.
constexpr Field kSettingsOwn[] = {
    {"business", &kBusiness, true},
    {"vatNote", &kString, true},
    {"paymentTerms", &kInteger, true},
    {"ddv", &kDdv, true},
    {"categories", &kStrings, true},
    {"groups", &kGroups},
    {"imports", &kImports},
    {"touristTaxPayment", &kObject},
    {"templates", &kAny},
    {"plumeCalendar", &kAny},
    {"plumeMeetings", &kAny},
};
// Calls baseFields again instead of joining onto kBase, because kBase already has the list form of
// reminders and a joined field would add a second entry, not replace the first.
constexpr auto kSettings = join(baseFields(&kPageTitle, &kReminderSettings), kSettingsOwn);

constexpr std::string_view kProposalSources[] = {"import", "agent"};
constexpr Shape kProposalSource = oneOf(kProposalSources);
constexpr std::string_view kProposalStatuses[] = {"open", "approved", "rejected"};
constexpr Shape kProposalStatus = oneOf(kProposalStatuses);
// Checks only that op is non-empty text. Whether the operation exists and whether args suit it
// isn't decided by this shape.
constexpr Field kOpCallFields[] = {{"op", &kNonEmpty, true}, {"args", &kAny}};
constexpr Shape kOpCall = objectOf(kOpCallFields);
constexpr Shape kOpCalls = listOf(&kOpCall);
// The amount is a whole number from 1 up, so a line of 0 or a negative one is refused.
constexpr Field kBankLineFields[] = {
    {"date", &kDay, true}, {"amount", &kPositive, true}, {"payee", &kUpTo160}, {"reference", &kUpTo160}};
constexpr Shape kBankLine = objectOf(kBankLineFields);
constexpr Field kProposalOwn[] = {
    {"source", &kProposalSource, true}, {"summary", &kString, true}, {"ops", &kOpCalls, true},
    {"status", &kProposalStatus, true}, {"file", &kAny},            {"rationale", &kString},
    {"line", &kBankLine},               {"decided", &kTimestamp},
};
constexpr auto kProposal = join(kBase, kProposalOwn);

constexpr Field kMarkOwn[] = {{"rowKey", &kString, true}};
constexpr auto kMark = join(kBase, kMarkOwn);

// ---- types that are only accepted and kept -------------------------------------------------

constexpr Field kOldNoteOwn[] = {{"folder", &kPlacement, true}, {"date", &kDay}, {"event", &kId}};
constexpr auto kOldNote = join(kBase, kOldNoteOwn);

constexpr Field kOldReminderFields[] = {{"at", &kTimestamp}, {"offset", &kInteger}};
constexpr Shape kOldReminder = objectOf(kOldReminderFields);
constexpr Field kOldTodoOwn[] = {
    {"text", &kItemTitle, true}, {"done", &kTimestampOrNull, true}, {"day", &kDay},
    {"time", &kClock},           {"duration", &kPositive},         {"people", &kIds},
    {"reminder", &kOldReminder}, {"context", &kString},            {"about", &kAboutId},
    {"status", &kTaskStatus},    {"rank", &kRank},                 {"project", &kId},
};
constexpr auto kOldTodo = join(kBase, kOldTodoOwn);

constexpr Field kOldEventOwn[] = {
    {"start", &kTimestamp, true}, {"end", &kTimestamp, true}, {"allDay", &kBool},
    {"calendar", &kCalendarId},   {"attendees", &kIds},       {"source", &kString},
};
constexpr auto kOldEvent = join(kBase, kOldEventOwn);

// The date key must be present but may be null. The amount has no lower bound, so negative values
// are accepted.
constexpr Field kPaymentFields[] = {
    {"id", &kString, true}, {"date", &kDayOrNull, true}, {"amount", &kInteger, true},
    {"reference", &kString}, {"imported", &kTrue},       {"note", &kString},
};
constexpr Shape kPayment = objectOf(kPaymentFields);
constexpr Shape kPayments = listOf(&kPayment);

constexpr std::string_view kInvoiceStatuses[] = {"draft", "scheduled", "issued", "void"};
constexpr Shape kInvoiceStatus = oneOf(kInvoiceStatuses);
// Numbers start at 1. Since the field is optional as well as nullable, readers must treat a
// missing number and a null one alike.
constexpr Shape kInvoiceNumber = orNull(integer(1));
constexpr Shape kYear = integer(2000, 2100);
constexpr Field kInvoiceLineFields[] = {
    {"desc", &kString, true}, {"sub", &kString, true},   {"unit", &kString, true},
    {"qty", &kNumber, true},  {"price", &kInteger, true},
};
constexpr Shape kInvoiceLine = objectOf(kInvoiceLineFields);
// The maximum is spelled out as the largest 32-bit value only to reach the minimum after it. In
// effect the list has no practical upper limit but can't be empty.
constexpr Shape kInvoiceLines = listOf(&kInvoiceLine, std::numeric_limits<std::uint32_t>::max(), 1);
constexpr Field kPartyFields[] = {{"name", &kString, true}, {"address", &kString, true}};
constexpr Shape kParty = orNull(objectOf(kPartyFields));
constexpr Field kInvoiceOwn[] = {
    {"number", &kInvoiceNumber}, {"year", &kYear},      {"status", &kInvoiceStatus, true},
    {"issueDate", &kDay},        {"dueDate", &kDay},    {"lines", &kInvoiceLines, true},
    {"category", &kString},      {"billTo", &kIdOrNull}, {"project", &kId},
    {"place", &kId},             {"stay", &kId},        {"printedParty", &kParty},
    {"payments", &kPayments},    {"reminded", &kTimestampOrNull},
};
constexpr auto kInvoice = join(kBase, kInvoiceOwn);

constexpr std::string_view kBillKinds[] = {"Water", "Electricity", "Trash", "Heating", "Tourist tax", "Other"};
constexpr Shape kBillKind = oneOf(kBillKinds);
constexpr std::string_view kBillStatuses[] = {"missing", "unpaid", "paid", "none"};
constexpr Shape kBillStatus = oneOf(kBillStatuses);
constexpr std::string_view kBillSplits[] = {"none", "tenant", "readings"};
constexpr Shape kBillSplit = oneOf(kBillSplits);
// Only the end is required, so a range may be open at its start.
constexpr Field kPeriodRangeFields[] = {{"from", &kDay}, {"to", &kDay, true}};
constexpr Shape kPeriodRange = objectOf(kPeriodRangeFields);
// Lists the alternatives a period may take: a month as text or an object with a range. Code that
// reads a bill's period has to handle both kinds.
constexpr const Shape* kPeriodForms[] = {&kMonth, &kPeriodRange};
constexpr Shape kPeriod{.kind = Kind::OneOf, .anyOf = kPeriodForms};
constexpr Shape kAmountOrNull = orNull(integer());
// The relation table follows person in each share to find the people a bill concerns. The field is
// optional, and a share without one adds no link.
constexpr Field kShareFields[] = {
    {"person", &kId}, {"basis", &kAny}, {"value", &kAny}, {"amount", &kAmountOrNull},
    {"payments", &kPayments}, {"requested", &kAny},
};
constexpr Shape kShare = objectOf(kShareFields);
constexpr Shape kShares = listOf(&kShare);
constexpr Field kBillOwn[] = {
    {"kind", &kBillKind, true}, {"place", &kId},     {"issuer", &kId},          {"period", &kPeriod},
    {"amount", &kAmountOrNull}, {"dueDate", &kDay}, {"status", &kBillStatus, true}, {"split", &kBillSplit},
    {"shares", &kShares},       {"payments", &kPayments},
};
constexpr auto kBill = join(kBase, kBillOwn);

constexpr std::string_view kStayKinds[] = {"airbnb", "direct", "lease"};
constexpr Shape kStayKind = oneOf(kStayKinds);
constexpr Field kStayOwn[] = {
    {"kind", &kStayKind, true}, {"place", &kId},   {"guest", &kId},  {"start", &kDay, true},
    {"end", &kDay, true},       {"gross", &kInteger}, {"net", &kInteger}, {"rent", &kInteger},
};
constexpr auto kStay = join(kBase, kStayOwn);

// ---- the table -----------------------------------------------------------------------------

void checkOldTodoDone(const boost::json::object& record, Path& path, Issues& issues) {
  // The stand-alone todo keeps the done rule only when it states a status.
  if (record.contains("status")) checkDoneRule(record, path, issues);
}

// Adapts the done rule to the signature a shape expects. as_object fails on any other kind of
// value, so this may run only once the task is known to be an object.
void checkTaskDone(const boost::json::value& task, Path& path, Issues& issues) {
  checkDoneRule(task.as_object(), path, issues);
}

// The order here is the order typeSchemas reports and the order in which compiledSchemas receives
// its roots. Names must stay unique, because schemaFor stops at the first match and a second row
// would never be found. A record type that isn't listed has no schema at all.
constexpr TypeSchema kTypes[] = {
    {"item", kItem},
    {"folder", kFolderType},
    {"person", kPerson},
    {"org", kOrg},
    {"place", kPlace},
    {"project", kProject},
    {"topic", kTopic},
    {"settings", kSettings},
    {"proposal", kProposal},
    {"mark", kMark},
    {"note", kOldNote},
    {"todo", kOldTodo, checkOldTodoDone},
    {"event", kOldEvent},
    {"invoice", kInvoice},
    {"bill", kBill},
    {"stay", kStay},
    {"security", kBase},
    {"txn", kBase},
    {"series", kBase},
    {"timeentry", kBase},
    {"transcript", kBase},
};

}  // namespace

// Compares names exactly, including case. The result points into the static table, so callers may
// keep it and must not free it, but they do have to handle null for an unknown type.
const TypeSchema* schemaFor(std::string_view type) {
  for (const TypeSchema& t : kTypes) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

std::span<const TypeSchema> typeSchemas() { return kTypes; }

// The static local is initialised once, even if several threads make the first call together, and
// the same object is returned afterwards. The spans gathered in roots point at static arrays, so
// they stay valid when the vector goes away.
const schema::Compiled& compiledSchemas() {
  static const schema::Compiled compiled = [] {
    std::vector<std::span<const Field>> roots;
    for (const TypeSchema& t : kTypes) roots.push_back(t.fields);
    return schema::Compiled(roots);
  }();
  return compiled;
}

schema::Rule taskDoneRule() { return checkTaskDone; }

bool isFlexibleDate(std::string_view text) { return matchesFormat(text, Format::FlexibleDate); }

// Reduces both fields to a yes or no and reports when they differ. Status "doing" with a timestamp
// in done gives no against yes, an issue; "done" with a timestamp gives yes on both sides and
// passes. A missing done counts the same as null.
void checkDoneRule(const boost::json::object& object, Path& path, Issues& issues) {
  const auto* status = object.if_contains("status");
  if (status == nullptr || !status->is_string()) return;  // reported by the fields
  const auto* done = object.if_contains("done");
  bool isDone = status->get_string() == "done";
  bool hasDone = done != nullptr && !done->is_null();
  if (isDone != hasDone) {
    // The path is shared with the caller, so the pop has to undo the push; otherwise later issues
    // would be placed under status.
    path.push("status");
    issues.add(path, "status done must match done");
    path.pop();
  }
}

// Needs an array, since as_array fails on anything else. Entries that aren't objects, and a pref
// that isn't a boolean, are passed over without an issue of their own.
void checkOnePrimary(const boost::json::value& value, Path& path, Issues& issues) {
  std::size_t primary = 0;
  for (const auto& entry : value.as_array()) {
    const auto* o = entry.if_object();
    const auto* pref = o == nullptr ? nullptr : o->if_contains("pref");
    if (pref != nullptr && pref->is_bool() && pref->get_bool()) ++primary;
  }
  // The issue sits on the list and not on an entry, as no single entry is the wrong one. Three
  // entries with pref true, absent and true count 2 and give one issue; an empty list counts 0.
  if (primary > 1) issues.add(path, "only one entry can be primary");
}

}  // namespace vemo
