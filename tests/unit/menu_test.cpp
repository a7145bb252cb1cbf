#include <gtest/gtest.h>

#include "runtime/compiled_context.h"
#include "runtime/gobject.h"
#include "src/menu.h"

using namespace paxolune;

namespace {

std::string text_attribute(GMenuModel* model, int index, const char* name) {
  gchar* value = nullptr;
  if (!g_menu_model_get_item_attribute(model, index, name, "s", &value)) return "";
  std::string out = value;
  g_free(value);
  return out;
}

// A menu written out the way it reads: item labels with their actions, "—" between sections.
std::vector<std::string> read_menu(GMenuModel* menu) {
  std::vector<std::string> items;
  for (int s = 0; s < g_menu_model_get_n_items(menu); ++s) {
    GMenuModel* section = g_menu_model_get_item_link(menu, s, G_MENU_LINK_SECTION);
    GMenuModel* group = section ? section : menu;
    if (section && !items.empty()) items.emplace_back("—");
    const int first = section ? 0 : s, last = section ? g_menu_model_get_n_items(section) : s + 1;
    for (int i = first; i < last; ++i)
      items.push_back(text_attribute(group, i, G_MENU_ATTRIBUTE_LABEL) + " " +
                      text_attribute(group, i, G_MENU_ATTRIBUTE_ACTION));
    if (section) g_object_unref(section);
  }
  return items;
}

}  // namespace

TEST(Menu, ThreeMenusWithTheirItemsInOrder) {
  GRef<GMenu> bar = build_menu_bar("禾萤");
  GMenuModel* model = G_MENU_MODEL(bar.get());
  ASSERT_EQ(g_menu_model_get_n_items(model), 3);
  const std::pair<std::string, std::vector<std::string>> expected[] = {
      {"禾萤", {"关于禾萤 app.about", "—", "退出禾萤 app.quit"}},
      {"视图", {"全屏 app.fullscreen"}},
      {"窗口", {"最小化 app.minimize", "最大化 app.maximize", "—", "关闭窗口 app.close-window"}},
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(text_attribute(model, i, G_MENU_ATTRIBUTE_LABEL), expected[i].first);
    GMenuModel* submenu = g_menu_model_get_item_link(model, i, G_MENU_LINK_SUBMENU);
    ASSERT_NE(submenu, nullptr) << expected[i].first;
    EXPECT_EQ(read_menu(submenu), expected[i].second) << expected[i].first;
    g_object_unref(submenu);
  }
}

namespace {

/// The picture as 32 x 32 RGBA rows, however large the file draws it.
std::vector<unsigned char> at_32(const std::string &file) {
  GError *error = nullptr;
  GRef<GdkPixbuf> loaded = adopt(gdk_pixbuf_new_from_file_at_size(file.c_str(), 32, 32, &error));
  if (!loaded) {
    ADD_FAILURE() << file << ": " << (error ? error->message : "not loaded");
    if (error) g_error_free(error);
    return {};
  }
  EXPECT_TRUE(gdk_pixbuf_get_has_alpha(loaded.get())) << file;
  EXPECT_EQ(gdk_pixbuf_get_width(loaded.get()), 32) << file;
  std::vector<unsigned char> rgba;
  const int stride = gdk_pixbuf_get_rowstride(loaded.get());
  const guchar *pixels = gdk_pixbuf_read_pixels(loaded.get());
  for (int y = 0; y < 32; ++y) rgba.insert(rgba.end(), pixels + y * stride, pixels + y * stride + 32 * 4);
  return rgba;
}

}  // namespace

// The window takes its icon from the one compiled in; the menu entry and the dock take theirs from the
// icon theme, at whatever size they draw it. Both must show the same picture.
TEST(Menu, TheWindowIconIsThePictureTheMenuEntryShows) {
  const auto compiled = compiled_context().default_icon_rgba;
  ASSERT_EQ(compiled.size(), 32u * 32 * 4);
  const std::string icons = PAXOLUNE_SOURCE_DIR "/icons/";
  EXPECT_TRUE(std::ranges::equal(at_32(icons + "32x32.png"), compiled)) << "the theme's 32 px icon";
  // The larger sizes and the drawing, brought down to 32 px, differ only by how they were scaled.
  for (const char *name : {"128x128.png", "128x128@2x.png", "icon.svg"}) {
    const std::vector<unsigned char> scaled = at_32(icons + name);
    ASSERT_EQ(scaled.size(), compiled.size()) << name;
    double difference = 0;
    for (std::size_t i = 0; i < scaled.size(); ++i) difference += std::abs(int(scaled[i]) - int(compiled[i]));
    EXPECT_LT(difference / scaled.size(), 8.0) << name << ": mean difference per channel out of 255";
  }
}
