/*
 * Fills the context only after the first document has been found and decoded; otherwise the text
 * of the failure is returned in its place.
 */
#include "host/shell/app_context.hpp"

namespace vemo::host {

std::variant<AppContext, std::string> buildAppContext(const AssetTable& assets) {
  const Asset* document = assets.find(kFirstDocumentPath);
  if (document == nullptr) {
    return "building the application context failed: the page has no " +
           std::string(kFirstDocumentPath);
  }
  // Decoded only as a check; the result is dropped.
  if (!decompress(*document)) {
    return "building the application context failed: " + std::string(kFirstDocumentPath) +
           " is damaged";
  }
  AppContext context;
  context.window = mainWindowConfig();
  // Only the address is kept, so the table must outlive the context.
  context.assets = &assets;
  return context;
}

}  // namespace vemo::host
