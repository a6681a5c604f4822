/*
 * Serves the application's page from an in-memory asset table over its own URI schemes.
 * `registerPageSchemes` ties each scheme to a handler; WebKit then calls `answerAppRequest` per
 * request, which checks method, host and path, unpacks the asset and answers through `finishWith`.
 * Refusals and errors take that same route, so every response carries the headers chosen for its
 * content type.
 */
#include "host/gtk/scheme_handler.hpp"

#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <string_view>

#include "host/gtk/gobject_ptr.hpp"
#include "host/policy/response_headers.hpp"
#include "host/shell/app_identity.hpp"

namespace vemo::host {
namespace {

// A `string_view` need not end in a null byte, which the C calls below require, so the text is
// copied.
std::string nullTerminated(std::string_view text) { return std::string(text); }

// The MIME type without parameters ("text/html; charset=utf-8" -> "text/html"); the full type
// travels in the Content-Type header.
std::string mimeType(std::string_view contentType) {
  // Without a semicolon `find` returns npos and the whole text is kept; "text/html ;
  // charset=utf-8" first gives "text/html " and the loop then removes the trailing space.
  std::string_view mime = contentType.substr(0, contentType.find(';'));
  while (!mime.empty() && mime.back() == ' ') mime.remove_suffix(1);
  return std::string(mime);
}

void finishWith(WebKitURISchemeRequest* request, unsigned status, const char* reason,
                std::string body, std::string_view contentType) {
  // The length must be read before the body is moved away.
  const auto size = static_cast<gint64>(body.size());
  // The stream reads straight from this string, possibly after this function has returned. It
  // therefore lives on the heap and is deleted when the last reference to the bytes goes.
  auto* owned = new std::string(std::move(body));
  GBytesPtr bytes(g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer text) { delete static_cast<std::string*>(text); },
      owned));
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), status, reason);
  webkit_uri_scheme_response_set_content_type(response.get(), mimeType(contentType).c_str());

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", nullTerminated(contentType).c_str());
  for (const ResponseHeader& header : responseHeadersFor(contentType)) {
    // Append, unlike replace, keeps earlier values, so a header name may occur more than once.
    soup_message_headers_append(headers, nullTerminated(header.name).c_str(),
                                nullTerminated(header.value).c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void finishNotFound(WebKitURISchemeRequest* request) {
  finishWith(request, 404, "Not Found", "Not found", "text/plain; charset=utf-8");
}

bool onLoopbackHost(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (parsed == nullptr) return false;
  const char* host = g_uri_get_host(parsed);
  const bool loopback = host != nullptr && g_ascii_strcasecmp(host, kLoopbackHost.data()) == 0 &&
                        g_uri_get_port(parsed) == -1 && g_uri_get_userinfo(parsed) == nullptr;
  // `host` points into the parsed URI, so the comparison has to be finished before this release.
  g_uri_unref(parsed);
  return loopback;
}

void answerAppRequest(WebKitURISchemeRequest* request, gpointer table) {
  const auto& assets = *static_cast<const AssetTable*>(table);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // A missing method counts as a read. Other methods, such as POST, get the same 404 as an unknown
  // path.
  const bool readOnly = method == nullptr || g_str_equal(method, "GET") || g_str_equal(method, "HEAD");
  const char* path = webkit_uri_scheme_request_get_path(request);
  const Asset* asset = (readOnly && onLoopbackHost(request) && path != nullptr)
                           ? assets.find(path)
                           : nullptr;
  if (asset == nullptr) {
    finishNotFound(request);
    return;
  }
  // An empty result means the stored data could not be unpacked; it is reported as 500, to tell it
  // from a path that does not exist.
  std::optional<std::string> body = decompress(*asset);
  if (!body) {
    finishWith(request, 500, "Internal Server Error", "Damaged page file",
               "text/plain; charset=utf-8");
    return;
  }
  finishWith(request, 200, "OK", std::move(*body), asset->contentType);
}

// Reserved so that nothing else can claim the name; it serves no file.
void answerAssetRequest(WebKitURISchemeRequest* request, gpointer) { finishNotFound(request); }

}  // namespace

// Only the address of `assets` is handed over, with no destroy callback, so the table must outlive
// every request on this context. The cast drops const just to fit the untyped pointer;
// `answerAppRequest` puts it back.
void registerPageSchemes(WebKitWebContext* context, const AssetTable& assets) {
  const std::string app(kAppScheme);
  const std::string asset(kAssetScheme);
  webkit_web_context_register_uri_scheme(context, app.c_str(), answerAppRequest,
                                         const_cast<AssetTable*>(&assets), nullptr);
  webkit_web_context_register_uri_scheme(context, asset.c_str(), answerAssetRequest, nullptr,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const std::string& scheme : {app, asset}) {
    // Secure lets pages from the scheme count as secure content; CORS-enabled lets cross-origin
    // requests be made to it.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  }
}

}  // namespace vemo::host
