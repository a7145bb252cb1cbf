#include <gtest/gtest.h>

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
