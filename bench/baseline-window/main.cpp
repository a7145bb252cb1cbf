// The yardstick for the host's cold start: the least a WebKitGTK application can do to show a
// page from its own scheme. One window, one web view, a page of a few bytes answered from memory,
// and the same "[window] page loaded" line the host prints when the load finishes.
//
// With `--fetch-bytes N` the page also fetches N bytes from the scheme seven times and the
// program prints "[baseline] fetch median <ms> ms": the floor for serving a large file (the
// font) through a custom scheme, whatever the application does around it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>baseline</title></head>"
    "<body><p>baseline</p></body></html>";

constexpr const char* kFetchScript =
    "(async () => { const times = [];"
    "  for (let i = 0; i < 7; i++) { const t = performance.now();"
    "    await (await fetch('/bytes', { cache: 'no-store' })).arrayBuffer(); times.push(performance.now() - t); }"
    "  times.sort((a, b) => a - b); document.title = 'fetch ' + times[3].toFixed(0); })();";

std::vector<char> fetched_bytes;

void answer(WebKitURISchemeRequest* request, gpointer) {
  if (std::strcmp(webkit_uri_scheme_request_get_path(request), "/bytes") == 0) {
    GBytes* bytes = g_bytes_new_static(fetched_bytes.data(), fetched_bytes.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(fetched_bytes.size()), "application/octet-stream");
    g_object_unref(stream);
    g_bytes_unref(bytes);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, static_cast<gssize>(std::strlen(kPage)), nullptr);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(std::strlen(kPage)), "text/html");
  g_object_unref(stream);
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer) {
  const char* title = webkit_web_view_get_title(view);
  if (!title || std::strncmp(title, "fetch ", 6) != 0) return;
  std::printf("[baseline] fetch median %s ms\n", title + 6);
  std::fflush(stdout);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  std::printf("[window] page loaded %s\n", webkit_web_view_get_uri(view));
  std::fflush(stdout);
  if (!fetched_bytes.empty()) webkit_web_view_evaluate_javascript(view, kFetchScript, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Painted the way the host paints its pages (with the CPU), so the two starts compare like with like.
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  gtk_init(&argc, &argv);
  if (argc == 3 && std::strcmp(argv[1], "--fetch-bytes") == 0) fetched_bytes.assign(std::strtoull(argv[2], nullptr, 10), 'x');
  // Data and cache in the home the caller gives, as the host keeps its own.
  const std::string home = g_get_home_dir();
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", (home + "/.local/share/baseline").c_str(), "base-cache-directory",
      (home + "/.cache/baseline").c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), "baseline");
  webkit_web_context_register_uri_scheme(context, "baseline", answer, nullptr, nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 820);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "baseline://localhost/index.html");
  gtk_main();
  g_object_unref(context);
  return 0;
}
