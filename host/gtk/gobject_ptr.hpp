#pragma once
// Owning handles for reference-counted GLib, GObject and WebKit values.
//
//   GObjectPtr<WebKitWebContext> context = adopt(webkit_web_context_new());   // owns the ref
//   GObjectPtr<GtkWidget> view = retain(someWidget);                           // adds a ref
//   GErrorPtr error;  some_call(..., error.out());
//   SignalConnection closed(notification, "closed", G_CALLBACK(&onClosed), this);  // until it goes
//
// One template, `RefHandle`, for every kind of reference; each kind names its release
// function. Handles move, never copy: a second owner takes its own reference with `retain`.
#include <glib-object.h>

#include <utility>

namespace vemo::host {

template <class T, void (*Release)(T*)>
class RefHandle {
 public:
  RefHandle() = default;
  explicit RefHandle(T* owned) : ptr_(owned) {}
  RefHandle(RefHandle&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  RefHandle& operator=(RefHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.ptr_, nullptr));
    return *this;
  }
  RefHandle(const RefHandle&) = delete;
  RefHandle& operator=(const RefHandle&) = delete;
  ~RefHandle() { reset(); }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  void reset(T* owned = nullptr) {
    if (T* old = std::exchange(ptr_, owned)) Release(old);
  }
  // For C functions that hand out a new reference through an out-parameter.
  T** out() {
    reset();
    return &ptr_;
  }
  [[nodiscard]] T* release() { return std::exchange(ptr_, nullptr); }

 private:
  T* ptr_ = nullptr;
};

namespace detail {
template <class T>
void unrefObject(T* object) {
  g_object_unref(object);
}
inline void freeError(GError* error) { g_error_free(error); }
inline void unrefBytes(GBytes* bytes) { g_bytes_unref(bytes); }
}  // namespace detail

template <class T>
using GObjectPtr = RefHandle<T, &detail::unrefObject<T>>;
using GErrorPtr = RefHandle<GError, &detail::freeError>;
using GBytesPtr = RefHandle<GBytes, &detail::unrefBytes>;

// Takes over a reference the caller already owns (a `_new` result).
template <class T>
GObjectPtr<T> adopt(T* owned) {
  return GObjectPtr<T>(owned);
}

// Takes a reference of its own, for objects owned elsewhere (sinks floating references).
template <class T>
GObjectPtr<T> retain(T* borrowed) {
  return GObjectPtr<T>(borrowed ? static_cast<T*>(g_object_ref_sink(borrowed)) : nullptr);
}

// One signal handler, connected for the life of the handle. It keeps the instance alive, so
// the disconnect always finds it.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer data)
      : instance_(static_cast<GObject*>(g_object_ref(instance))),
        id_(g_signal_connect(instance, signal, handler, data)) {}
  SignalConnection(SignalConnection&& other) noexcept
      : instance_(std::exchange(other.instance_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      instance_ = std::exchange(other.instance_, nullptr);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() { disconnect(); }

  void disconnect() {
    if (GObject* instance = std::exchange(instance_, nullptr)) {
      g_signal_handler_disconnect(instance, std::exchange(id_, 0));
      g_object_unref(instance);
    }
  }

 private:
  GObject* instance_ = nullptr;
  gulong id_ = 0;
};

}  // namespace vemo::host
