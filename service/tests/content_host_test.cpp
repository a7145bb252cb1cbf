// The content host: real emoji where a slug names one, generated pictures elsewhere, served with CORS.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "picture_drawing.h"
#include "picture_names.h"
#include "pictures.h"
#include "running_service.h"

namespace paxolune::service::testing {
namespace {

// The eight bytes that open a PNG, compared below with the first eight bytes of a reply. The \x89
// escape ends before the P, which is no hex digit, and no zero byte cuts the string short.
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

struct Pixels {
  int width = 0, height = 0;
  // Row by row with no padding between rows: in a picture 256 wide, (1, 2) is data[513]. Nothing
  // is checked here, so x and y must lie inside the picture.
  std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
  std::vector<std::uint32_t> data;  // premultiplied ARGB
};

// Gives back an empty picture, 0 by 0, when cairo cannot read the bytes, so a caller's size or
// pixel count check fails.
Pixels decode(const std::string &png) {
  struct Reader {
    const std::string *bytes;
    std::size_t offset = 0;
  } reader{&png};
  // Cairo takes a plain function pointer, so the lambda captures nothing and its position in the
  // bytes travels through the closure pointer.
  auto read = [](void *closure, unsigned char *data, unsigned int length) -> cairo_status_t {
    auto *r = static_cast<Reader *>(closure);
    // Cairo expects exactly the length it asks for; a PNG cut short has to end as a read error,
    // not as a partly filled buffer.
    if (r->offset + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->offset, length);
    r->offset += length;
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t *surface = cairo_image_surface_create_from_png_stream(read, &reader);
  Pixels pixels;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // Cairo picks the loaded surface's format from the PNG, for instance one without alpha.
    // Painting it onto an ARGB32 surface gives the loop below the same four-byte pixels for every
    // picture.
    cairo_surface_t *argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                       cairo_image_surface_get_height(surface));
    cairo_t *cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before its pixel memory is read directly, or drawing still pending
    // could be missed.
    cairo_surface_flush(argb);
    pixels.width = cairo_image_surface_get_width(argb);
    pixels.height = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char *rows = cairo_image_surface_get_data(argb);
    // Cairo decides how many bytes apart rows start, so each row is found through the stride:
    // pixel (2, 1) is at stride + 8.
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x)
        pixels.data.push_back(*reinterpret_cast<const std::uint32_t *>(rows + y * stride + x * 4));
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(surface);
  return pixels;
}

int opaquePixels(const Pixels &pixels) {
  int count = 0;
  // Alpha is the top byte. Only values from 201 to 255 count, so faint antialiased edges do not
  // pass for a drawing.
  for (auto pixel : pixels.data) count += (pixel >> 24) > 200;
  return count;
}

TEST(ContentHost, FlashcardPicturesAreTransparentPngs) {
  RunningService stand;
  // An emoji-named slug, an alias, and slugs without an emoji of their own.
  for (const char *path : {"/paxolune/flashcard/wild-animals/zebra.png", "/paxolune/flashcard/fruits/apple.png",
                           "/paxolune/flashcard/_extras-shared/keycap-7.png",
                           "/paxolune/flashcard/country-flags/flag-cn.png",
                           "/paxolune/flashcard/solar-terms/term-lichun.png",
                           "/paxolune/flashcard/made-up-group/never-heard-of-it.png"}) {
    Reply reply = stand.get(path);
    ASSERT_EQ(reply.status, 200) << path;
    EXPECT_EQ(reply.header("Content-Type"), "image/png") << path;
    ASSERT_EQ(reply.raw.substr(0, 8), kPngSignature) << path;
    Pixels pixels = decode(reply.raw);
    EXPECT_EQ(pixels.width, 256);
    EXPECT_EQ(pixels.at(0, 0) >> 24, 0u) << path << ": the corner should be transparent";
    // 256 * 256 / 10 is 6553, so at least 6554 nearly opaque pixels are needed; a blank or barely
    // marked picture fails.
    EXPECT_GT(opaquePixels(pixels), 256 * 256 / 10) << path << ": something should be drawn";
  }
}

TEST(ContentHost, SameAddressSameBytesAndTheVersionQueryIsIgnored) {
  RunningService stand;
  const std::string zucchini = stand.get("/paxolune/flashcard/vegetables/zucchini.png").raw;
  EXPECT_EQ(stand.get("/paxolune/flashcard/vegetables/zucchini.png?v=20260607").raw, zucchini);
  // Generated pictures differ from slug to slug and are the same on every run.
  const std::string quail = stand.get("/paxolune/flashcard/farm-animals/quail.png").raw;
  EXPECT_NE(quail, stand.get("/paxolune/flashcard/farm-animals/alpaca.png").raw);
  RunningService fresh;  // another data folder: made again from scratch
  EXPECT_EQ(fresh.get("/paxolune/flashcard/farm-animals/quail.png").raw, quail);
}

TEST(ContentHost, OutlinesAreSvgWithBlackLines) {
  RunningService stand;
  for (const char *path : {"/paxolune/flashcard-outline/outside/star.svg", "/paxolune/flashcard-outline/food/egg.svg",
                           "/paxolune/flashcard-outline/vegetables/zucchini.svg"}) {
    Reply reply = stand.get(path);
    ASSERT_EQ(reply.status, 200) << path;
    EXPECT_EQ(reply.header("Content-Type"), "image/svg+xml");
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(reply.raw.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << reply.raw.substr(0, 80);
    EXPECT_NE(reply.raw.find("#000000"), std::string::npos);
    // currentColor takes its value from whatever surrounds the drawing; the line colour has to be
    // fixed in the file itself.
    EXPECT_EQ(reply.raw.find("currentColor"), std::string::npos);
    // Rendering shows that the text really draws something: 128 * 128 / 50 is 327, so at least 328
    // nearly opaque pixels must come out.
    auto png = renderSvgToPng(reply.raw, 128, 128);
    ASSERT_TRUE(png.has_value()) << path;
    EXPECT_GT(opaquePixels(decode(*png)), 128 * 128 / 50) << path;
  }
}

TEST(ContentHost, ColoringPagesAndPostersHaveWhiteBackgrounds) {
  RunningService stand;
  for (const char *path : {"/paxolune/coloring/nature-animals/butterfly-flower-medium.png",
                           "/paxolune/coloring/dragon-boat/zongzi-plate-hard.png",
                           "/paxolune/poems/gemini/jing-ye-si.png", "/paxolune/poems/gemini-v3/chun-xiao.png"}) {
    Reply reply = stand.get(path);
    ASSERT_EQ(reply.status, 200) << path;
    ASSERT_EQ(reply.raw.substr(0, 8), kPngSignature) << path;
    Pixels pixels = decode(reply.raw);
    EXPECT_EQ(pixels.at(0, 0), 0xFFFFFFFFu) << path;
    EXPECT_EQ(pixels.at(pixels.width - 1, pixels.height - 1), 0xFFFFFFFFu) << path;
    int dark = 0;
    // The low byte is blue, so black lines count, and so do strong reds and yellows in a scene;
    // the white background, at 255, does not.
    for (auto pixel : pixels.data) dark += (pixel & 0xFF) < 100;
    EXPECT_GT(dark, 500) << path << ": lines or a scene should be drawn";
  }
  EXPECT_NE(stand.get("/paxolune/poems/gemini/jing-ye-si.png").raw, stand.get("/paxolune/poems/gemini/chun-xiao.png").raw);
}

TEST(ContentHost, CorsForOurPagesOnly) {
  RunningService stand;
  const std::string path = "/paxolune/flashcard/fruits/banana.png";
  for (const char *origin : {"paxolune://localhost", "http://127.0.0.1:4173", "http://localhost:63315"}) {
    Reply reply = stand.get(path, "", {{"Origin", origin}});
    EXPECT_EQ(reply.header("Access-Control-Allow-Origin"), origin);
  }
  // Near misses of the allowed origins: the second begins like a loopback address but is another
  // host, and the third has the right scheme with the wrong host. Matching by prefix or scheme
  // alone would let them through.
  for (const char *origin : {"https://example.com", "http://127.0.0.1.example.com", "paxolune://evil"}) {
    Reply reply = stand.get(path, "", {{"Origin", origin}});
    // A foreign origin still gets the picture. Only the header is left out, and the browser then
    // keeps the reply from the page's scripts.
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("Access-Control-Allow-Origin"), "") << origin;
  }
  Reply api = stand.get("/api/v1/paxolune/template/list", "", {{"Origin", "http://127.0.0.1:5173"}});
  EXPECT_EQ(api.header("Access-Control-Allow-Origin"), "http://127.0.0.1:5173");
}

TEST(ContentHost, AddressesOutsideTheCatalogueFormAre404Envelopes) {
  RunningService stand;
  for (const char *path : {"/paxolune/flashcard/Wild/zebra.png", "/paxolune/flashcard/wild/ze_bra.png",
                           "/paxolune/flashcard/wild/.png", "/paxolune/flashcard/zebra.png",
                           "/paxolune/flashcard/wild/zebra.jpg", "/paxolune/flashcard/../../service.db",
                           "/paxolune/flashcard/%2e%2e/zebra.png", "/paxolune/elsewhere/a/b.png"}) {
    Reply reply = stand.get(path);
    EXPECT_EQ(reply.status, 404) << path;
    // The default of -1 makes an envelope without a code fail.
    EXPECT_EQ(reply.body.value("code", -1), 404) << path;
  }
}

TEST(ContentHost, PicturesAreKeptOnDiskForTheNextRun) {
  RunningService first;
  const std::string bytes = first.get("/paxolune/flashcard/fruits/banana.png").raw;
  bool cached = false;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(first.dataFolder() / "picture-cache"))
    cached |= entry.path().filename() == "banana.png";
  EXPECT_TRUE(cached);
  // Runs on the first run's folder. A picture drawn afresh could have the same bytes, so the file
  // check above is what shows that it was stored.
  RunningService second({.dataFolder = first.dataFolder()});
  EXPECT_EQ(second.get("/paxolune/flashcard/fruits/banana.png").raw, bytes);
}

// Adds up file lengths, not disk blocks. The folder must exist, or the iterator throws.
std::uintmax_t bytesOnDisk(const std::filesystem::path &folder) {
  std::uintmax_t total = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) total += entry.file_size();
  return total;
}

TEST(ContentHost, CachesStayWithinTheirBudgetsLeastRecentlyUsedOut) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("paxolune-cache-budget-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    ContentHost host(PAXOLUNE_ICON_SETS_DIR, folder, {.diskBytes = 64 * 1024, .memoryBytes = 16 * 1024});
    const std::string kept = *host.get(PictureKind::outline, "made-up", "kept").bytes;
    for (int i = 0; i < 300; ++i) {
      // Each new slug adds a file, and the request for "kept" after it renews that one. Even if
      // memory answers that request, its file must outlive older ones on disk.
      host.get(PictureKind::outline, "made-up", "slug-" + std::to_string(i));
      // Used all along, so never the least recently used.
      ASSERT_EQ(*host.get(PictureKind::outline, "made-up", "kept").bytes, kept);
      // Checked after every round, so the folder may not overshoot and be trimmed later.
      ASSERT_LE(bytesOnDisk(folder), 64u * 1024) << "after " << i;
    }
    // Asked for once and then never again, so it is among the first to go. Its absence also proves
    // that the 300 pictures really overfilled the budget.
    EXPECT_FALSE(std::filesystem::exists(folder / "v3" / "flashcard-outline" / "made-up" / "slug-0.svg"));
    EXPECT_TRUE(std::filesystem::exists(folder / "v3" / "flashcard-outline" / "made-up" / "kept.svg"));
    EXPECT_TRUE(std::filesystem::exists(folder / "v3" / "flashcard-outline" / "made-up" / "slug-299.svg"));
  }
  // A later run with a smaller budget trims what the earlier one left.
  ContentHost smaller(PAXOLUNE_ICON_SETS_DIR, folder, {.diskBytes = 16 * 1024, .memoryBytes = 16 * 1024});
  // One request comes before measuring, so trimming may happen at start-up or on first use.
  smaller.get(PictureKind::outline, "made-up", "slug-299");
  EXPECT_LE(bytesOnDisk(folder), 16u * 1024);
  std::filesystem::remove_all(folder);
}

TEST(ContentHost, EveryNameAliasPointsAtARealEmoji) {
  ContentHost host(PAXOLUNE_ICON_SETS_DIR, std::filesystem::temp_directory_path() / "paxolune-unused-cache");
  // An alias whose emoji is not found gives an empty optional, which equals no name, so the slug
  // is reported.
  for (const auto &[slug, emoji] : emojiNameAliases())
    EXPECT_EQ(host.emojiNameFor(slug, false), emoji) << slug;
  EXPECT_EQ(host.emojiNameFor("z-is-for-zebra", false), "zebra");
  // No emoji is a valid answer: the same slug still gets a picture in the first test.
  EXPECT_EQ(host.emojiNameFor("flag-cn", false), std::nullopt);
}

}  // namespace
}  // namespace paxolune::service::testing
