#pragma once
// The one place where the host meets library versions: the minimum versions it is written for,
// and small shims where the API it uses moved between versions.
//
// WebKitGTK 6.0 (2.40 and later) gives network sessions, script message handlers with a reply
// and `webkit_web_view_evaluate_javascript`; GTK 4.8 gives `gdk_toplevel_begin_move` with a
// device and `gtk_event_controller_get_current_event_*`.
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

static_assert(WEBKIT_CHECK_VERSION(2, 40, 0), "the host needs WebKitGTK 6.0 (2.40 or later)");
static_assert(GTK_CHECK_VERSION(4, 8, 0), "the host needs GTK 4.8 or later");

namespace vemo::host::compat {

// Names the window class on X11 after the identifier, so the desktop entry's StartupWMClass
// matches. GTK derives the class from the program name capitalised otherwise.
inline void setWindowClass(GdkDisplay* display, const char* windowClass) {
#ifdef GDK_WINDOWING_X11
  if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_set_program_class(display, windowClass);
#else
  (void)display;
  (void)windowClass;
#endif
}

}  // namespace vemo::host::compat
