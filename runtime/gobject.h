// Small owners for GLib references, so every reference has exactly one place that drops it.
#pragma once

#include <glib-object.h>

#include <memory>
#include <string>

namespace paxolune {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

/** Owns one reference to a GObject. */
template <class T>
using GRef = std::unique_ptr<T, GObjectUnref>;

/** Takes over a reference the caller already owns (a "transfer full" return value). */
template <class T>
GRef<T> adopt(T* object) {
  return GRef<T>(object);
}

/** Adds a reference of our own to a borrowed object. */
template <class T>
GRef<T> retain(T* object) {
  return GRef<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

struct GErrorFree {
  void operator()(GError* error) const {
    if (error) g_error_free(error);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

/** A GError out-parameter that frees itself: `g_call(..., error.out())`. */
class GErrorSlot {
 public:
  GError** out() { return &error_; }
  explicit operator bool() const { return error_ != nullptr; }
  std::string message() const { return error_ ? error_->message : "unknown error"; }
  const GError* get() const { return error_; }
  ~GErrorSlot() {
    if (error_) g_error_free(error_);
  }

 private:
  GError* error_ = nullptr;
};

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

inline std::string take_string(char* text) {
  GCharPtr owner(text);
  return owner ? std::string(owner.get()) : std::string();
}

struct GBytesUnref {
  void operator()(GBytes* bytes) const {
    if (bytes) g_bytes_unref(bytes);
  }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

}  // namespace paxolune
