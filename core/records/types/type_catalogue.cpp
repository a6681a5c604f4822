/*
 * Describes the record types as compile-time tables: option lists feed the field tables, and these
 * and the row-key lists feed one row per type in kTypes, which small functions search or expose. A
 * lookup such as fieldDef("person", "birthday") goes through typeDef to the type's row and then
 * along its fields. The tables are constant and have static storage, so pointers and spans into
 * them stay valid for the whole run and need no locking. Keys, options and relation names are
 * plain strings that must agree with the schemas and the relation table, so a rename has to be
 * made on both sides.
 */
#include "core/records/types/type_catalogue.hpp"

namespace vemo {
namespace {

using K = FieldKind;

// ---- shared option lists -------------------------------------------------------------------

constexpr std::string_view kColours[] = {"blue", "plum", "crimson", "brown", "teal",
                                         "orange", "amber", "green", "gray"};
// Options are stored as spelled, and field_def_test compares this list in order with the person
// schema's, so an added or moved entry has to change in both places.
constexpr std::string_view kChannels[] = {"WhatsApp", "Viber", "Email", "SMS"};
// FieldDef has no separate label for an option, so a code like "2w" is the whole entry; any longer
// wording has to come from elsewhere.
constexpr std::string_view kKeepInTouch[] = {"2w", "1m", "3m", "6m", "1y"};
// Case and spaces count: "Sole proprietor" and "sole proprietor" would be two different values in
// the comparison with the schema.
constexpr std::string_view kOrgKinds[] = {"Company", "Sole proprietor", "Public body", "Own company"};
constexpr std::string_view kPlaceKinds[] = {"Short-term rental", "Long-term rental", "Home", "Other"};
constexpr std::string_view kProjectStatuses[] = {"Active", "Paused", "Done"};
constexpr std::string_view kTopicKinds[] = {"topic", "analysis", "source", "overview", "index", "log"};
// The schema comparison in field_def_test skips types stored as items, so a change to this list or
// to kRepeats has to be matched with the item's own data by hand.
constexpr std::string_view kTaskStatuses[] = {"todo", "doing", "waiting", "done"};
constexpr std::string_view kRepeats[] = {"daily", "weekly", "monthly", "yearly"};
constexpr std::string_view kInvoiceStatuses[] = {"draft", "scheduled", "issued", "void"};
constexpr std::string_view kBillKinds[] = {"Water", "Electricity", "Trash", "Heating", "Tourist tax", "Other"};
// "none" is an ordinary option here and in kBillSplits, stored as text like the others.
constexpr std::string_view kBillStatuses[] = {"missing", "unpaid", "paid", "none"};
constexpr std::string_view kBillSplits[] = {"none", "tenant", "readings"};
constexpr std::string_view kStayKinds[] = {"airbnb", "direct", "lease"};

// Placeholders are example input that the field would take: this one passes looksLikeEmail, and
// the phone one passes looksLikePhone because spaces are allowed after the "+".
constexpr std::string_view kEmailHint = "ana@example.com";
constexpr std::string_view kPhoneHint = "+386 40 000 000";
// A hint does not limit the input: `metOn` shows this full date yet is yearOptional, so "--03-14"
// is accepted there too.
constexpr std::string_view kDayHint = "2026-03-14";
// A unit is text beside the value and does not scale it: a `rate` of 45 €/h is still stored as
// 4500 cents.
constexpr std::string_view kPerHour = "€/h";

// ---- pages ---------------------------------------------------------------------------------

constexpr FieldDef kPersonFields[] = {
    {.key = "handle", .label = "Handle", .readOnly = true},
    {.key = "firstName", .label = "First name"},
    {.key = "lastName", .label = "Last name"},
    {.key = "nickname", .label = "Nickname"},
    {.key = "pronouns", .label = "Pronouns"},
    {.key = "email", .label = "Email", .kind = K::email, .placeholder = kEmailHint, .contactList = "emails"},
    {.key = "phone", .label = "Phone", .kind = K::phone, .placeholder = kPhoneHint, .contactList = "phones"},
    {.key = "address", .label = "Address", .kind = K::longtext, .contactList = "addresses"},
    {.key = "org", .label = "Organization", .kind = K::relation, .relation = "person.org"},
    {.key = "role", .label = "Role"},
    {.key = "birthday", .label = "Birthday", .kind = K::date, .placeholder = "--03-14", .yearOptional = true},
    {.key = "metOn", .label = "Met on", .kind = K::date, .placeholder = kDayHint, .yearOptional = true},
    {.key = "howWeMet", .label = "How we met", .kind = K::longtext},
    {.key = "channel", .label = "Preferred channel", .kind = K::select, .options = kChannels},
    {.key = "keepInTouch", .label = "Keep in touch", .kind = K::select, .options = kKeepInTouch},
    {.key = "lastTouch", .label = "Last in touch", .kind = K::date, .placeholder = kDayHint},
    {.key = "language", .label = "Language"},
    {.key = "country", .label = "Country"},
    {.key = "tags", .label = "Tags", .kind = K::tags},
    {.key = "iban", .label = "IBAN"},
    {.key = "billingAddress", .label = "Billing address", .kind = K::longtext},
    {.key = "rate", .label = "Rate", .kind = K::money, .unit = kPerHour},
    {.key = "paymentTerms", .label = "Payment terms", .kind = K::number, .unit = "days"},
};
// Row keys must name fields of the same type, which field_def_test checks. Their order is their
// own: "org" leads here although it comes after "email" and "phone" in kPersonFields.
constexpr std::string_view kPersonRows[] = {"org", "email", "phone", "tags"};

// Members left out take FieldDef's defaults, so `taxId` is editable text. Those given must keep
// the order in which the struct declares them, or the table does not compile. For the three
// contact fields it is `contactList`, not `key`, that has to exist in the schema: "email" is
// looked up there as "emails".
constexpr FieldDef kOrgFields[] = {
    {.key = "handle", .label = "Handle", .readOnly = true},
    {.key = "short", .label = "Short name"},
    {.key = "kind", .label = "Kind", .kind = K::select, .options = kOrgKinds},
    {.key = "email", .label = "Email", .kind = K::email, .placeholder = kEmailHint, .contactList = "emails"},
    {.key = "phone", .label = "Phone", .kind = K::phone, .placeholder = kPhoneHint, .contactList = "phones"},
    {.key = "address", .label = "Address", .kind = K::longtext, .contactList = "addresses"},
    {.key = "website", .label = "Website", .kind = K::url, .placeholder = "https://example.com"},
    {.key = "taxId", .label = "Tax ID"},
    {.key = "iban", .label = "IBAN"},
    {.key = "paymentTerms", .label = "Payment terms", .kind = K::number, .unit = "days"},
    {.key = "defaultCategory", .label = "Default category"},
    {.key = "related", .label = "Related organization", .kind = K::relation, .relation = "org.related"},
};
constexpr std::string_view kOrgRows[] = {"kind", "email", "phone"};

// `address` has no contactList here, unlike that of people and organisations, so it is plain long
// text under its own schema key. `color` takes its options from the list that recordColours()
// returns, so a new colour reaches both.
constexpr FieldDef kPlaceFields[] = {
    {.key = "tag", .label = "Tag", .readOnly = true},
    {.key = "kind", .label = "Kind", .kind = K::select, .options = kPlaceKinds},
    {.key = "address", .label = "Address", .kind = K::longtext},
    {.key = "color", .label = "Color", .kind = K::select, .options = kColours},
    {.key = "sharedMeters", .label = "Shared meters", .kind = K::boolean},
    {.key = "utilitiesToTenant", .label = "Utilities paid by tenant", .kind = K::boolean},
    {.key = "monthlyBills", .label = "Monthly bills", .kind = K::tags},
};
constexpr std::string_view kPlaceRows[] = {"kind", "address"};

// `client` holds just the name of its relation; relationOf finds the "project.client" row, and
// that row, not this table, says which types may be linked. Its `from` must be "project".
constexpr FieldDef kProjectFields[] = {
    {.key = "tag", .label = "Tag", .readOnly = true},
    {.key = "status", .label = "Status", .kind = K::select, .options = kProjectStatuses},
    {.key = "client", .label = "Client", .kind = K::relation, .relation = "project.client"},
    {.key = "repo", .label = "Repository", .kind = K::url},
    {.key = "rate", .label = "Rate", .kind = K::money, .unit = kPerHour},
    {.key = "color", .label = "Color", .kind = K::select, .options = kColours},
};
constexpr std::string_view kProjectRows[] = {"status", "client"};

// Whether `sources` holds one link or a list is decided by the "topic.sources" row in the relation
// table. `maintainedBy` is text by default, and readOnly is what marks it as not editable.
constexpr FieldDef kTopicFields[] = {
    {.key = "kind", .label = "Kind", .kind = K::select, .options = kTopicKinds},
    {.key = "tags", .label = "Tags", .kind = K::tags},
    {.key = "sources", .label = "Sources", .kind = K::relation, .relation = "topic.sources"},
    {.key = "maintainedBy", .label = "Maintained by", .readOnly = true},
};
constexpr std::string_view kTopicRows[] = {"kind", "tags"};

// ---- items and their view types ------------------------------------------------------------
// An item's links are edited through the item's own relation rows.

constexpr FieldDef kNoteFields[] = {
    {.key = "date", .label = "Date", .kind = K::date, .placeholder = kDayHint},
    {.key = "event", .label = "Event", .kind = K::relation, .relation = "item.about"},
    {.key = "people", .label = "People", .kind = K::relation, .relation = "item.people"},
};
// The note's `event` field is stored through "item.about", so its key and its relation name
// differ; a row key has to use the field key.
constexpr std::string_view kNoteRows[] = {"date", "people"};

constexpr FieldDef kTodoFields[] = {
    {.key = "text", .label = "Todo"},
    {.key = "status", .label = "Status", .kind = K::select, .options = kTaskStatuses},
    {.key = "day", .label = "Day", .kind = K::date, .placeholder = kDayHint},
    {.key = "time", .label = "Time", .kind = K::time, .placeholder = "14:30"},
    {.key = "duration", .label = "Duration", .kind = K::number, .unit = "min"},
    {.key = "deadline", .label = "Deadline", .kind = K::date, .placeholder = kDayHint},
    {.key = "repeat", .label = "Repeat", .kind = K::select, .options = kRepeats},
    {.key = "context", .label = "Context", .placeholder = "#tag"},
    {.key = "people", .label = "People", .kind = K::relation, .relation = "item.people"},
    {.key = "about", .label = "About", .kind = K::relation, .relation = "item.about"},
    {.key = "notes", .label = "Notes", .kind = K::longtext},
};
constexpr std::string_view kTodoRows[] = {"status", "day", "deadline", "context"};

// `start` and `end` are computed here and so are shown but never entered, whereas the fields with
// the same keys on a stay are editable dates. Code that handles these keys has to look at the kind
// as well as the name.
constexpr FieldDef kEventFields[] = {
    {.key = "title", .label = "Title"},
    {.key = "start", .label = "Starts", .kind = K::computed, .readOnly = true},
    {.key = "end", .label = "Ends", .kind = K::computed, .readOnly = true},
    {.key = "location", .label = "Location"},
    {.key = "people", .label = "People", .kind = K::relation, .relation = "item.people"},
    {.key = "project", .label = "Project", .kind = K::relation, .relation = "item.project"},
    {.key = "place", .label = "Place", .kind = K::relation, .relation = "item.place"},
};
// A computed field may be a row key too, as "start" is; the key only has to exist among the type's
// fields.
constexpr std::string_view kEventRows[] = {"start", "location"};

constexpr FieldDef kItemFields[] = {
    {.key = "title", .label = "Title"},
    {.key = "people", .label = "People", .kind = K::relation, .relation = "item.people"},
    {.key = "about", .label = "About", .kind = K::relation, .relation = "item.about"},
};
constexpr std::string_view kItemRows[] = {"title"};

// ---- records nothing here creates ----------------------------------------------------------

constexpr FieldDef kInvoiceFields[] = {
    {.key = "number", .label = "Number", .kind = K::number, .readOnly = true},
    {.key = "status", .label = "Status", .kind = K::select, .options = kInvoiceStatuses},
    {.key = "billTo", .label = "Bill to", .kind = K::relation, .relation = "invoice.billTo"},
    {.key = "issueDate", .label = "Issued", .kind = K::date, .placeholder = kDayHint},
    {.key = "dueDate", .label = "Due", .kind = K::date, .placeholder = kDayHint},
    {.key = "year", .label = "Year", .kind = K::number},
    {.key = "category", .label = "Category"},
    {.key = "project", .label = "Project", .kind = K::relation, .relation = "invoice.project"},
    {.key = "place", .label = "Place", .kind = K::relation, .relation = "invoice.place"},
    {.key = "stay", .label = "Stay", .kind = K::relation, .relation = "invoice.stay"},
    {.key = "total", .label = "Total", .kind = K::computed, .unit = "€", .readOnly = true},
};
// "total" is computed and "number" is read-only, so neither is edited. "status" stands last here
// though it is second in kInvoiceFields.
constexpr std::string_view kInvoiceRows[] = {"number", "billTo", "dueDate", "total", "status"};

// `period` keeps both ends of the range in one field, entered as two full dates with a dash
// between them. `amount` is entered in euros and stored in cents, so 12,50 becomes 1250. `kind`,
// `status` and `split` must list the same options as the bill schema, in the same order.
constexpr FieldDef kBillFields[] = {
    {.key = "kind", .label = "Kind", .kind = K::select, .options = kBillKinds},
    {.key = "issuer", .label = "Issuer", .kind = K::relation, .relation = "bill.issuer"},
    {.key = "place", .label = "Place", .kind = K::relation, .relation = "bill.place"},
    {.key = "period", .label = "Period", .kind = K::daterange, .placeholder = "2026-03-01 – 2026-03-31"},
    {.key = "amount", .label = "Amount", .kind = K::money, .unit = "€"},
    {.key = "dueDate", .label = "Due", .kind = K::date, .placeholder = kDayHint},
    {.key = "status", .label = "Status", .kind = K::select, .options = kBillStatuses},
    {.key = "split", .label = "Split", .kind = K::select, .options = kBillSplits},
};
constexpr std::string_view kBillRows[] = {"kind", "period", "amount", "status"};

// `guest` and `guests` are two relations with their own rows, so setting one through its field
// does not name the other. `gross`, `net` and `rent` are separate money fields, and nothing in
// this table derives one from another.
constexpr FieldDef kStayFields[] = {
    {.key = "kind", .label = "Kind", .kind = K::select, .options = kStayKinds},
    {.key = "place", .label = "Place", .kind = K::relation, .relation = "stay.place"},
    {.key = "guest", .label = "Guest", .kind = K::relation, .relation = "stay.guest"},
    {.key = "guests", .label = "Guests", .kind = K::relation, .relation = "stay.guests"},
    {.key = "billedTo", .label = "Billed to", .kind = K::relation, .relation = "stay.billedTo"},
    {.key = "start", .label = "Check-in", .kind = K::date, .placeholder = kDayHint},
    {.key = "end", .label = "Check-out", .kind = K::date, .placeholder = kDayHint},
    {.key = "gross", .label = "Gross", .kind = K::money, .unit = "€"},
    {.key = "net", .label = "Net", .kind = K::money, .unit = "€"},
    {.key = "rent", .label = "Rent", .kind = K::money, .unit = "€"},
};
constexpr std::string_view kStayRows[] = {"guest", "start", "end", "gross"};

// `kind` is free text here, not a select as on the other types that have it, because no kind or
// options are given. The "%" on `ter` is a unit, so the number beside it is in percent.
// field_def_test does not look these keys up in the schema, so a misspelt one has to be caught by
// eye.
constexpr FieldDef kSecurityFields[] = {
    {.key = "symbol", .label = "Symbol"},
    {.key = "isin", .label = "ISIN"},
    {.key = "exchange", .label = "Exchange"},
    {.key = "ccy", .label = "Currency"},
    {.key = "kind", .label = "Kind"},
    {.key = "sleeve", .label = "Sleeve"},
    {.key = "ter", .label = "TER", .kind = K::number, .unit = "%"},
    {.key = "dist", .label = "Distribution"},
    {.key = "domicile", .label = "Domicile"},
    {.key = "sector", .label = "Sector"},
};
constexpr std::string_view kSecurityRows[] = {"symbol", "isin"};

// Types with no editable fields (system records, and ledgers whose fields are not known here).
constexpr std::span<const FieldDef> kNoFields{};
// With empty spans a loop over fields or row keys ends at once: typeDef("folder") finds a row,
// while fieldDef("folder", key) is null for any key.
constexpr std::span<const std::string_view> kNoRows{};

// Values are positional, so they must follow TypeDef's member order; swapping two neighbouring
// strings would still compile. The first one is the lookup key and has to be unique, since typeDef
// stops at the first match. The rows marked "page" are the same six types that isPageType lists,
// so adding or removing one means changing both. Callers of typeDefs() see the rows in this order.
constexpr TypeDef kTypes[] = {
    {"note", "page", "Note", "Notes", "note", "notes", "inbox", kNoteFields, kNoteRows},
    {"topic", "page", "Wiki page", "Wiki pages", "file", "wiki", "topics", kTopicFields, kTopicRows},
    {"person", "page", "Person", "People", "user", "wiki", "people", kPersonFields, kPersonRows},
    {"org", "page", "Organization", "Organizations", "building", "wiki", "orgs", kOrgFields, kOrgRows},
    {"place", "page", "Place", "Places", "house", "wiki", "wiki-places", kPlaceFields, kPlaceRows},
    {"project", "page", "Project", "Projects", "box", "wiki", "wiki-projects", kProjectFields, kProjectRows},
    {"todo", "record", "Todo", "Todos", "check", "", "", kTodoFields, kTodoRows},
    {"event", "record", "Event", "Events", "calendar", "", "", kEventFields, kEventRows},
    {"item", "record", "Item", "Items", "check", "", "", kItemFields, kItemRows},
    {"folder", "system", "Folder", "Folders", "folder", "", "", kNoFields, kNoRows},
    {"proposal", "system", "Proposed change", "Proposed changes", "upload", "", "", kNoFields, kNoRows},
    {"mark", "system", "Mark", "Marks", "flag", "", "", kNoFields, kNoRows},
    {"settings", "system", "Settings", "Settings", "settings", "", "", kNoFields, kNoRows},
    {"invoice", "record", "Invoice", "Invoices", "receipt", "", "", kInvoiceFields, kInvoiceRows},
    {"bill", "record", "Bill", "Bills", "file", "", "", kBillFields, kBillRows},
    {"stay", "record", "Stay", "Stays", "bed", "", "", kStayFields, kStayRows},
    {"security", "record", "Security", "Securities", "chart", "", "", kSecurityFields, kSecurityRows},
    {"txn", "record", "Transaction", "Transactions", "coins", "", "", kNoFields, kNoRows},
    {"series", "system", "Price series", "Price series", "chart", "", "", kNoFields, kNoRows},
    {"timeentry", "record", "Time entry", "Time entries", "timer", "", "", kNoFields, kNoRows},
    {"transcript", "record", "Transcript", "Transcripts", "mic", "", "", kNoFields, kNoRows},
};

// The third string is the key of the same link seen from the other side: if A has B as "parent", B
// has A as "child". It must itself be a key in this table and point back, as "manager" and
// "report" do; symmetric kinds such as "sibling" name themselves. A new one-way kind therefore
// needs two rows.
constexpr RelationKind kRelationKinds[] = {
    {"partner", "Partner", "partner"},       {"parent", "Parent", "child"},
    {"child", "Child", "parent"},            {"sibling", "Sibling", "sibling"},
    {"relative", "Relative", "relative"},    {"friend", "Friend", "friend"},
    {"colleague", "Colleague", "colleague"}, {"manager", "Manager", "report"},
    {"report", "Report", "manager"},         {"introducedBy", "Introduced by", "introduced"},
    {"introduced", "Introduced", "introducedBy"}, {"other", "Other", "other"},
};

}  // namespace

// Compares the key exactly, so "Note" is not "note". An unknown or empty type gives null, which
// callers must check before reading the row, as fieldDef does.
const TypeDef* typeDef(std::string_view type) {
  for (const TypeDef& t : kTypes) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

// The span takes its length from the array, so a new row is seen by those who walk it,
// field_def_test among them, without a count to update.
std::span<const TypeDef> typeDefs() { return kTypes; }

// Compares against literals instead of reading the table, so an unknown type is simply false and
// no null check is needed.
bool isPageType(std::string_view type) {
  return type == "note" || type == "topic" || type == "person" || type == "org" || type == "place" ||
         type == "project";
}

// The same array backs the `color` options of places and projects, so what is offered here is also
// what those fields list.
std::span<const std::string_view> recordColours() { return kColours; }

// Both directions of a pair are in the span, so a caller that shows it lists "Parent" and "Child"
// as separate choices.
std::span<const RelationKind> relationKinds() { return kRelationKinds; }

}  // namespace vemo
