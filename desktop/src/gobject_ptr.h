// Ownership of GLib objects and errors by RAII, so every early return releases what it holds.
#pragma once

#include <glib-object.h>

#include <memory>

namespace varnok::desktop {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// Owns one reference to a GObject of type T.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Adds a reference and owns it (for objects handed out with "transfer none").
template <typename T>
GObjectPtr<T> take_ref(T* object) {
  return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

}  // namespace varnok::desktop
