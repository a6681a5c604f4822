#pragma once
// Test helper: how the event reading of a document differs from the whole-value reading.
//
// Shared by the differential test and the document fuzz target. Empty when the two agree: the
// same refusal message, or the same members, bodies, and records with equal fields and the same
// JSON text (so the document serialises to the same bytes).
//
//   EXPECT_EQ(readingDifference(bytes), "");
#include "core/records/document/vault_document.hpp"

#include <boost/json/serialize.hpp>

#include <string>
#include <string_view>

namespace vemo {

inline std::string readingDifference(std::string_view bytes) {
  const bool vouched = vaultDocumentPasses(bytes);
  auto whole = readVaultDocumentWhole(bytes);
  auto read = readVaultDocument(bytes);
  if (vouched && !whole) return "vouched for a document the whole check refuses: " + whole.error().message;
  if (!read || !whole) {
    std::string a = read ? std::string("ok") : read.error().message;
    std::string b = whole ? std::string("ok") : whole.error().message;
    return a == b ? std::string() : "answers " + a + " against " + b;
  }
  if (read->document != whole->document) return "members differ";
  if (read->bodies != whole->bodies) return "bodies differ";
  if (read->recs.size() != whole->recs.size()) return "record counts differ";
  for (std::size_t i = 0; i < read->recs.size(); ++i) {
    const Record& a = *read->recs[i];
    const Record& b = *whole->recs[i];
    if (a.id() != b.id() || a.type() != b.type()) return "record " + std::to_string(i) + ": id or type differs";
    if (a.json() != b.json()) return "record " + std::to_string(i) + ": text differs";
    if (a.fields() != b.fields()) return "record " + std::to_string(i) + ": fields differ";
  }
  return {};
}

}  // namespace vemo
