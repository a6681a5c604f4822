// The text seam on ICU.
#include "core/text/unicode_platform.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <memory>

namespace vemo::text {
namespace {

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The length goes along explicitly because a string_view need not end in NUL and may contain one.
icu::UnicodeString fromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

}  // namespace

std::string decomposeCanonical(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);  // ICU data missing: the text stays composed
  icu::UnicodeString out = nfd->normalize(fromUtf8(utf8), status);
  return U_FAILURE(status) ? std::string(utf8) : toUtf8(out);
}

std::string lowerCase(std::string_view utf8) {
  icu::UnicodeString text = fromUtf8(utf8);
  text.toLower(icu::Locale::getRoot());
  return toUtf8(text);
}

int collateSlovenian(std::string_view a, std::string_view b) {
  // A collator is not safe to share between threads; each thread keeps its own.
  thread_local std::unique_ptr<icu::Collator> collator = [] {
    // Runs once per thread, on its first comparison. A failure is remembered as null, so that
    // thread stays on the fallback order below and does not try again.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("sl"), status));
    return U_FAILURE(status) ? nullptr : std::move(c);
  }();
  // Without a collator the order is by bytes: still consistent, but "Čebula" then sorts after
  // "Dom", because its lead byte 0xC4 is greater than 'D'.
  if (!collator) return a < b ? -1 : (a == b ? 0 : 1);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = collator->compareUTF8(
      icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace vemo::text
