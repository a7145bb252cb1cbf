/*
 * Compares the asset table built into the tests with the fixture folder it mirrors, then checks
 * which stored file answers which request. The folder on disk is the reference: AssetProvider
 * looks paths up in the table, and the bytes it gives must equal the file's. serve_asset works on
 * top of that lookup and adds a status, a content type and the fallbacks for paths that are not
 * stored. Two tests build a table by hand, for a broken stream and for no entries at all.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/asset_table.h"
#include "test_folders.h"

namespace paxolune {
const AssetTable& fixture_asset_table();
}

using namespace paxolune;

namespace {

// Ends without a slash because keys that begin with one are appended to it, as in kFixtures +
// "/index.html".
const std::string kFixtures = std::string(PAXOLUNE_FIXTURES) + "/assets";

// Built from iterator ranges and not from a C string, so a zero byte inside a font does not cut
// the text short.
std::string text_of(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string text_of(const AssetBytes& bytes) { return std::string(bytes.view().begin(), bytes.view().end()); }

}  // namespace

TEST(AssetTable, EveryFileOfTheFolderIsFoundUnderItsPathWithItsBytes) {
  AssetProvider provider(fixture_asset_table());
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kFixtures)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string path = "/" + std::filesystem::relative(entry.path(), kFixtures).string();
    auto bytes = provider.get(path);
    ASSERT_TRUE(bytes) << path;
    EXPECT_EQ(text_of(*bytes), test_support::read_file(entry.path())) << path;
    // Keys need not be rooted: "assets/x.js" is "/assets/x.js".
    EXPECT_TRUE(provider.get(path.substr(1))) << path;
  }
  // The loop proves that each file has an entry; the equal count proves the reverse, that no entry
  // lacks a file.
  EXPECT_EQ(provider.iter().size(), files);
}

TEST(AssetTable, PathsThatAreNotStoredAreNotFound) {
  AssetProvider provider(fixture_asset_table());
  // Near misses in case, ending and slashes: find wants the exact key, and the fallbacks belong to
  // serve_asset.
  for (const char* path : {"/Index.html", "/index.htm", "/index.html/", "//index.html", "/assets/", "/nothing"})
    EXPECT_EQ(provider.find(path), nullptr) << path;
}

TEST(AssetTable, ACorruptStreamReadsAsMissing) {
  static const unsigned char garbage[] = {0xff, 0x00, 0x13, 0x37, 0x42};
  static const AssetEntry entries[] = {{"/index.html", garbage, sizeof garbage, 100}};
  static const AssetDisplacement pairs[] = {{0, 0}};
  // With one entry and one pair every path lands in slot 0, so the key is irrelevant.
  const AssetTable table{0x1234, pairs, entries};
  AssetProvider provider(table);
  // The lookup succeeds because the key matches; the failure must come from unpacking, and get
  // then gives an empty result.
  ASSERT_NE(provider.find("/index.html"), nullptr);
  EXPECT_FALSE(provider.get("/index.html"));
}

TEST(AssetTable, FontsAreServedFromTheExecutableWithoutACopy) {
  AssetProvider provider(fixture_asset_table());
  const AssetEntry* font = provider.find("/fonts/small.ttf");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->storage, AssetStorage::raw);
  const ServedAsset served = serve_asset(provider, "/fonts/small.ttf");
  ASSERT_TRUE(served.bytes.is_constant());
  // Compares addresses, since equal contents at another address would still be a copy.
  EXPECT_EQ(served.bytes.view().data(), font->bytes);
  EXPECT_EQ(text_of(served.bytes), test_support::read_file(kFixtures + "/fonts/small.ttf"));
  // Everything else is a brotli stream, decompressed for each answer.
  EXPECT_EQ(provider.find("/index.html")->storage, AssetStorage::brotli);
  EXPECT_FALSE(serve_asset(provider, "/index.html").bytes.is_constant());
}

TEST(AssetServing, FallsBackTheWayThePageExpects) {
  AssetProvider provider(fixture_asset_table());
  struct Case {
    const char* request;
    int status;
    const char* served;
    const char* content_type;
  };
  // "/about" is found by adding ".html", "/guide" by adding "/index.html", and "/topic/animals",
  // which matches nothing, gets the start page.
  const Case cases[] = {
      {"/", 200, "/index.html", "text/html; charset=utf-8"},
      {"", 200, "/index.html", "text/html; charset=utf-8"},
      {"/index", 200, "/index.html", "text/html; charset=utf-8"},
      {"/about", 200, "/about.html", "text/html; charset=utf-8"},
      {"/guide", 200, "/guide/index.html", "text/html; charset=utf-8"},
      {"/assets", 200, "/index.html", "text/html; charset=utf-8"},
      {"/assets/index-missing.js", 200, "/index.html", "text/html; charset=utf-8"},
      {"/topic/animals", 200, "/index.html", "text/html; charset=utf-8"},
      {"/INDEX.HTML", 200, "/index.html", "text/html; charset=utf-8"},
      {"/assets/index-abc123.js", 200, "/assets/index-abc123.js", "text/javascript; charset=utf-8"},
      {"/assets/index-abc123.css", 200, "/assets/index-abc123.css", "text/css; charset=utf-8"},
      {"/fonts/small.ttf", 200, "/fonts/small.ttf", "font/ttf"},
      // The page must learn that a font is missing, not receive the HTML page as a font.
      {"/fonts/cjk.ttf", 404, "/fonts/cjk.ttf", "text/plain; charset=utf-8"},
  };
  for (const auto& c : cases) {
    const ServedAsset served = serve_asset(provider, c.request);
    EXPECT_EQ(served.status, c.status) << c.request;
    EXPECT_EQ(served.path, c.served) << c.request;
    EXPECT_EQ(served.content_type, c.content_type) << c.request;
    // A 404 has no fixture file to compare with; its path is the one requested.
    if (c.status == 200) {
      EXPECT_EQ(text_of(served.bytes), test_support::read_file(kFixtures + c.served)) << c.request;
    }
  }
}

TEST(AssetServing, AnEmptyTableAnswersNotFound) {
  // Here even the last fallback, /index.html, is missing, so a request for "/" has to end in 404.
  const AssetTable empty{0, {}, {}};
  AssetProvider provider(empty);
  EXPECT_EQ(serve_asset(provider, "/").status, 404);
}
