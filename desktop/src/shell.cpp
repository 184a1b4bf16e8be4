#include "shell.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "asset_scheme.h"
#include "asset_table.h"
#include "gobject_ptr.h"
#include "sidecar_process.h"
#include "trace.h"

namespace varnok::desktop {

namespace {

constexpr const char* APPLICATION_ID = "org.varnok.Simulator";
constexpr const char* PROGRAM_NAME = "varnok-simulator";
constexpr const char* PRODUCT_NAME = "Varnok Simulator";
constexpr const char* AUTOMATION_SWITCH = "--automation";
constexpr const char* WINDOW_LABEL = "main";
constexpr int WINDOW_WIDTH = 1440;
constexpr int WINDOW_HEIGHT = 900;
constexpr const char* START_PAGE = "varnok://localhost/index.html";

// Everything the hooks share. Lives on run()'s stack for the whole event loop; all hooks run on the
// main thread.
struct Shell {
  const AssetTable* assets = nullptr;
  SidecarProcess sidecar;
  bool window_created = false;
  // Started with --automation (by WebKit's WebDriver, for the window tests): the view may be driven
  // remotely, through the inspector connection the driver set up when it started this process.
  bool automation = false;
  WebKitWebView* view = nullptr;
};

// Set-up hook: runs once, right after the window exists. It never fails the application: without a
// backend the window stays open and the interface reports that it cannot reach its API.
void start_sidecar(Shell& shell) {
  std::filesystem::path program;
  try {
    program = resolve_sidecar();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "failed to resolve %s: %s\n", SIDECAR_NAME, error.what());
    return;
  }
  try {
    shell.sidecar.store(spawn_sidecar(program));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "failed to spawn %s: %s\n", SIDECAR_NAME, error.what());
    return;
  }
  trace("started " + program.string());
}

void on_window_destroyed(GtkWidget*, gpointer data) {
  trace("window destroyed");
  static_cast<Shell*>(data)->sidecar.kill();
}

void on_shutdown(GApplication*, gpointer data) {
  trace("event loop exiting");
  static_cast<Shell*>(data)->sidecar.kill();
}

gboolean on_quit_signal(gpointer application) {
  g_application_quit(G_APPLICATION(application));
  return G_SOURCE_CONTINUE;
}

void on_quit_action(GSimpleAction*, GVariant*, gpointer application) {
  g_application_quit(G_APPLICATION(application));
}

// --- tracing of the page (only connected when VARNOK_SHELL_TRACE=1) ---

void on_first_paint(GdkFrameClock* clock, gpointer data) {
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(on_first_paint), data);
  trace("first paint after load finished");
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  const std::string uri =
      webkit_web_view_get_uri(view) != nullptr ? webkit_web_view_get_uri(view) : "";
  if (event == WEBKIT_LOAD_COMMITTED) trace("load committed " + uri);
  if (event != WEBKIT_LOAD_FINISHED) return;
  trace("load finished " + uri);
  if (auto* clock = gtk_widget_get_frame_clock(GTK_WIDGET(view))) {
    g_signal_connect(clock, "after-paint", G_CALLBACK(on_first_paint), nullptr);
    gtk_widget_queue_draw(GTK_WIDGET(view));
  }
}

void on_resource_finished(WebKitWebResource* resource, gpointer) {
  auto* response = webkit_web_resource_get_response(resource);
  const unsigned status = response != nullptr ? webkit_uri_response_get_status_code(response) : 0;
  if (status == 0) return;  // no response at all: the "failed" handler has said why
  trace("resource " + std::string(webkit_web_resource_get_uri(resource)) + " -> HTTP " +
        std::to_string(status));
}

void on_resource_failed(WebKitWebResource* resource, GError* error, gpointer) {
  trace("resource " + std::string(webkit_web_resource_get_uri(resource)) +
        " failed: " + (error != nullptr ? error->message : "unknown error"));
}

void on_resource_load_started(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*,
                              gpointer) {
  g_signal_connect(resource, "finished", G_CALLBACK(on_resource_finished), nullptr);
  g_signal_connect(resource, "failed", G_CALLBACK(on_resource_failed), nullptr);
}

// --- remote control by WebDriver ---

WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Shell*>(data)->view;  // the session drives the one window there is
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, PROGRAM_NAME);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), data);
  trace("automation session started");
}

// --- the window ---

void create_main_window(GtkApplication* application, Shell& shell) {
  auto* context = webkit_web_context_get_default();
  register_asset_scheme(context, *shell.assets);

  auto* window = gtk_application_window_new(application);
  gtk_window_set_title(GTK_WINDOW(window), PRODUCT_NAME);
  gtk_window_set_role(GTK_WINDOW(window), WINDOW_LABEL);
  gtk_widget_set_name(window, WINDOW_LABEL);
  gtk_window_set_default_size(GTK_WINDOW(window), WINDOW_WIDTH, WINDOW_HEIGHT);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), &shell);

  auto* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "is-controlled-by-automation", shell.automation ? TRUE : FALSE,
                                       nullptr));
  shell.view = WEBKIT_WEB_VIEW(view);
  if (shell.automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &shell);
    // The driver ends its session by closing the page; that closes the window, and so the run.
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  }
  if (trace_enabled()) {
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    g_signal_connect(view, "resource-load-started", G_CALLBACK(on_resource_load_started), nullptr);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), START_PAGE);
  gtk_widget_show_all(window);
  trace("window shown");
}

void on_startup(GApplication* application, gpointer) {
  const GObjectPtr<GSimpleAction> quit(g_simple_action_new("quit", nullptr));
  g_signal_connect(quit.get(), "activate", G_CALLBACK(on_quit_action), application);
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(quit.get()));
  const std::array<const gchar*, 2> accelerators{"<Primary>q", nullptr};
  gtk_application_set_accels_for_action(GTK_APPLICATION(application), "app.quit",
                                        accelerators.data());
}

void on_activate(GtkApplication* application, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Exactly one window per run; a repeated activation only brings it forward.
  if (shell.window_created) {
    if (auto* window = gtk_application_get_active_window(application)) {
      gtk_window_present(window);
    }
    return;
  }
  shell.window_created = true;
  create_main_window(application, shell);
  start_sidecar(shell);
}

}  // namespace

int run(int argc, char** argv) {
  g_set_prgname(PROGRAM_NAME);
  g_set_application_name(PRODUCT_NAME);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "error while building %s: cannot open a display\n", PRODUCT_NAME);
    return 1;
  }

  Shell shell;
  shell.assets = &embedded_assets();
  // The one switch the shell knows is taken out before the application sees the command line.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], AUTOMATION_SWITCH) == 0) {
      shell.automation = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;

  // Several shells may run side by side (each fails to bind the backend port but stays usable), so
  // the application does not ask the session bus for uniqueness.
  const GObjectPtr<GtkApplication> application(
      gtk_application_new(APPLICATION_ID, G_APPLICATION_NON_UNIQUE));
  if (!application) {
    std::fprintf(stderr, "error while building %s: invalid application identifier\n", PRODUCT_NAME);
    return 1;
  }
  g_signal_connect(application.get(), "startup", G_CALLBACK(on_startup), nullptr);
  g_signal_connect(application.get(), "activate", G_CALLBACK(on_activate), &shell);
  g_signal_connect(application.get(), "shutdown", G_CALLBACK(on_shutdown), &shell);

  // A terminal's Ctrl+C or a session's SIGTERM ends the shell through the same exit path as a quit,
  // so the backend is killed at once rather than by its own watchdog a second later.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    g_unix_signal_add(signal_number, on_quit_signal, application.get());
  }

  return g_application_run(G_APPLICATION(application.get()), argc, argv);
}

}  // namespace varnok::desktop
