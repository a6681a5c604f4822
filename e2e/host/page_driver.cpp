/*
 * Makes WebKitGTK's asynchronous JavaScript calls look blocking. run and evaluate start a call and
 * then spin the main loop until its callback has marked a shared Pending as done, or the time is
 * up. Both callbacks pass through collect, which turns the value or the error into a PageResult.
 * waitFor is a polling loop on top of run.
 */
#include "e2e/host/page_driver.hpp"

#include <memory>

namespace vemo::host::e2e {
namespace {

struct Pending {
  bool done = false;
  PageResult result;
};

// Owns whichever of value and error the finish call gave, and releases it once its text is copied
// into the result.
void collect(JSCValue* value, GError* error, Pending& pending) {
  pending.done = true;
  if (error != nullptr) {
    pending.result = {false, error->message, ""};
    g_error_free(error);
    return;
  }
  // undefined has no JSON form, so it is named here; g_strdup lets the one g_free below serve both
  // branches.
  gchar* json = jsc_value_is_undefined(value) ? g_strdup("undefined") : jsc_value_to_json(value, 0);
  pending.result = {true, json != nullptr ? json : "null", ""};
  g_free(json);
  if (jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    pending.result.text = text;
    g_free(text);
  }
  g_object_unref(value);
}

}  // namespace

PageResult PageDriver::run(std::string_view body, std::chrono::milliseconds timeout) {
  auto pending = std::make_shared<Pending>();
  // A string_view need not end in NUL, but the length -1 below makes WebKit read up to one.
  const std::string text(body);
  // The callback keeps its own reference, so a timed-out call finishing later is harmless.
  auto* keep = new std::shared_ptr<Pending>(pending);
  webkit_web_view_call_async_javascript_function(
      view_, text.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::shared_ptr<Pending>> owner(static_cast<std::shared_ptr<Pending>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &error);
        collect(value, error, **owner);
      },
      keep);
  if (!spinUntil([&] { return pending->done; }, timeout)) return {false, "timed out", ""};
  return pending->result;
}

PageResult PageDriver::evaluate(std::string_view script, std::chrono::milliseconds timeout) {
  auto pending = std::make_shared<Pending>();
  auto* keep = new std::shared_ptr<Pending>(pending);
  webkit_web_view_evaluate_javascript(
      view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::shared_ptr<Pending>> owner(static_cast<std::shared_ptr<Pending>*>(data));
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
        collect(value, error, **owner);
      },
      keep);
  if (!spinUntil([&] { return pending->done; }, timeout)) return {false, "timed out", ""};
  return pending->result;
}

bool PageDriver::waitFor(std::string_view condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The !! makes any truthy value come back as exactly "true", the text compared below.
  const std::string body = "return !!(" + std::string(condition) + ");";
  while (std::chrono::steady_clock::now() < deadline) {
    // The deadline is checked only between polls, so a stuck page can delay the return by about
    // five seconds.
    const PageResult r = run(body, std::chrono::seconds(5));
    // A failed run counts as not yet true, so polling carries on through a page reload.
    if (r.ok && r.value == "true") return true;
    // A pause that keeps the main loop turning, which a plain sleep would not.
    spinUntil([] { return false; }, std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace vemo::host::e2e
