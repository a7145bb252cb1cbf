/*
 * Draws pictures with cairo and returns them as PNG bytes or SVG text. Each PNG is drawn on a
 * Canvas that lives for one call, so calls share no state. The PNG generators seed a Choices
 * stream with nameHash of the name and take their choices from it, so adding or removing a draw
 * changes what later draws yield. traceShape only adds to the current path; its caller strokes,
 * fills or copies it. renderSvgToPng lets librsvg draw instead and returns nothing when the SVG
 * cannot be parsed or drawn.
 */
#include "picture_drawing.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace paxolune::service {
namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t *c) const { cairo_destroy(c); }
};
struct GObjectFree {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorFree {
  void operator()(GError *error) const { g_error_free(error); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// The context is created from the surface, so `surface` must stay declared first; members are
// destroyed in reverse order, which releases the context before the surface.
struct Canvas {
  Surface surface;
  Context cr;
  Canvas(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(surface.get())) {
    // cairo reports failure through a status and not a null pointer, and a context made on a
    // failed surface carries that error, so one check covers both, for example for a negative
    // width.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: cannot create a canvas");
  }
  std::string png() {
    cairo_surface_flush(surface.get());
    std::string bytes;
    auto append = [](void *target, const unsigned char *data, unsigned int length) -> cairo_status_t {
      static_cast<std::string *>(target)->append(reinterpret_cast<const char *>(data), length);
      return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface.get(), append, &bytes) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cairo: cannot encode PNG");
    return bytes;
  }
};

struct Rgb {
  double r, g, b;
};

// The channels read one curve at different offsets on a hue wheel of 12 steps of 30 degrees. For
// hsl(0, 1, 0.5), a is 0.5: channel(0) has k = 0 and gives 0.5 + 0.5 = 1, while k = 8 and k = 4
// give 0, which is pure red. The hue must not be negative, because fmod would keep the sign.
Rgb hsl(double hueDegrees, double saturation, double lightness) {
  auto channel = [&](double n) {
    double k = std::fmod(n + hueDegrees / 30.0, 12.0);
    double a = saturation * std::min(lightness, 1 - lightness);
    return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {channel(0), channel(8), channel(4)};
}

void setColour(cairo_t *cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

/// Small deterministic stream over the name's hash (splitmix64), for the few choices a picture makes.
class Choices {
 public:
  explicit Choices(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
  // is at least 0 and below 1.
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  // n must be positive: zero would divide by zero. below(3) gives 0, 1 or 2.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// The order is part of the drawing: hashes and draws are cast to these values, so reordering or
// adding shapes changes what existing names get. `count` must stay last, as it serves as the
// number of real shapes, 8 here.
enum class Shape { circle, roundedSquare, triangle, star, heart, diamond, hexagon, flower, count };

// y grows downwards, so a turn of -pi/2 puts the first corner at the top and the rest follow
// clockwise. With centre (128, 128), r = 100 and 4 corners they are (128, 28), (228, 128), (128,
// 228) and (28, 128).
void polygon(cairo_t *cr, double cx, double cy, double r, int corners, double turn) {
  for (int i = 0; i < corners; ++i) {
    double angle = turn + 2 * M_PI * i / corners;
    double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

/// Adds the outline of a shape centred at (cx, cy) with radius r to the current path.
void traceShape(cairo_t *cr, Shape shape, double cx, double cy, double r) {
  // Without this, cairo_arc would draw a line from the last point of an earlier path to the start
  // of the arc.
  cairo_new_sub_path(cr);
  switch (shape) {
    case Shape::circle:
      cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
      cairo_close_path(cr);
      break;
    case Shape::roundedSquare: {
      double h = r * 0.85, c = r * 0.3;
      cairo_arc(cr, cx + h - c, cy - h + c, c, -M_PI / 2, 0);
      cairo_arc(cr, cx + h - c, cy + h - c, c, 0, M_PI / 2);
      cairo_arc(cr, cx - h + c, cy + h - c, c, M_PI / 2, M_PI);
      cairo_arc(cr, cx - h + c, cy - h + c, c, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case Shape::triangle:
      // A triangle reaches only half its radius below its centre, so it is lowered and enlarged:
      // for r = 100 it spans from 90 above (cx, cy) to 67.5 below.
      polygon(cr, cx, cy + r * 0.15, r * 1.05, 3, -M_PI / 2);
      break;
    case Shape::star:
      for (int i = 0; i < 10; ++i) {
        double radius = i % 2 ? r * 0.45 : r;
        double angle = -M_PI / 2 + M_PI * i / 5;
        double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
      break;
    case Shape::heart:
      cairo_move_to(cr, cx, cy + r * 0.9);
      cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.05, cx - r * 0.75, cy - r * 1.05, cx, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 0.75, cy - r * 1.05, cx + r * 1.3, cy + r * 0.05, cx, cy + r * 0.9);
      cairo_close_path(cr);
      break;
    case Shape::diamond:
      polygon(cr, cx, cy, r, 4, -M_PI / 2);
      break;
    case Shape::hexagon:
      polygon(cr, cx, cy, r, 6, 0);
      break;
    case Shape::flower:
      for (int i = 0; i <= 60; ++i) {
        double angle = 2 * M_PI * i / 60;
        // The radius swings between 0.44 r and r five times per turn, which makes five petals;
        // subtracting pi/2 below turns one of them to the top.
        double radius = r * (0.72 + 0.28 * std::cos(5 * angle));
        double x = cx + radius * std::cos(angle - M_PI / 2), y = cy + radius * std::sin(angle - M_PI / 2);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
      break;
    case Shape::count:
      break;
  }
}

Shape shapeOf(std::uint64_t hash) { return static_cast<Shape>(hash % static_cast<std::uint64_t>(Shape::count)); }

}  // namespace

std::uint64_t nameHash(const std::string &name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // unsigned char keeps bytes above 127 from being sign-extended, which would change the hash on
  // platforms with a signed char. An empty name returns the starting value.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::optional<std::string> renderSvgToPng(const std::string &svg, int width, int height,
                                          std::optional<std::uint32_t> background) {
  GError *rawError = nullptr;
  std::unique_ptr<RsvgHandle, GObjectFree> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(svg.data()), svg.size(), &rawError));
  std::unique_ptr<GError, ErrorFree> error(rawError);
  if (!handle) return std::nullopt;
  Canvas canvas(width, height);
  if (background) {
    cairo_set_source_rgb(canvas.cr.get(), ((*background >> 16) & 0xFF) / 255.0, ((*background >> 8) & 0xFF) / 255.0,
                         (*background & 0xFF) / 255.0);
    cairo_paint(canvas.cr.get());
  }
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // Must be null again: GLib calls expect an empty error slot, and reset must not receive a
  // pointer that `error` already owns.
  rawError = nullptr;
  bool drawn = rsvg_handle_render_document(handle.get(), canvas.cr.get(), &viewport, &rawError);
  error.reset(rawError);
  if (!drawn) return std::nullopt;
  return canvas.png();
}

std::string drawGeneratedPicture(const std::string &name, int size) {
  const std::uint64_t hash = nameHash(name);
  Choices choose(hash);
  Canvas canvas(size, size);
  cairo_t *cr = canvas.cr.get();
  const double hue = choose.unit() * 360.0;
  // Taken from the hash and not from the stream, which lets generatedOutlineSvg reach the same
  // shape without repeating any draws.
  const Shape shape = shapeOf(hash);
  const double c = size / 2.0, r = size * 0.4;

  traceShape(cr, shape, c, c, r);
  setColour(cr, hsl(hue, 0.7, 0.58));
  // Keeps the path so that the stroke follows the same outline; cairo_stroke then clears it for
  // the inner shape.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, size * 0.035);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, hsl(hue, 0.6, 0.3));
  cairo_stroke(cr);

  // A second, smaller shape in a neighbouring colour, so pictures of the same outer shape still differ.
  const Shape inner = static_cast<Shape>(choose.below(static_cast<int>(Shape::count)));
  traceShape(cr, inner, c, c + size * 0.02, r * 0.42);
  // Moves the hue on by 40 to 140 degrees and wraps it: 300 with a draw of 0.5 gives 390, so 30.
  setColour(cr, hsl(std::fmod(hue + 40 + choose.unit() * 100, 360.0), 0.75, 0.78));
  cairo_fill(cr);
  cairo_arc(cr, c - r * 0.35, c - r * 0.4, r * 0.12, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  return canvas.png();
}

std::string drawGeneratedColoringPage(const std::string &name, int size) {
  Choices choose(nameHash(name));
  Canvas canvas(size, size);
  cairo_t *cr = canvas.cr.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, size * 0.008);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Ground line and a sun in the corner, then a few large shapes to colour in.
  cairo_move_to(cr, size * 0.05, size * 0.88);
  cairo_line_to(cr, size * 0.95, size * 0.88);
  cairo_stroke(cr);
  traceShape(cr, Shape::circle, size * 0.88, size * 0.1, size * 0.05);
  cairo_stroke(cr);
  // One large shape to colour in the middle and two smaller ones on the ground, each with a shape
  // inside it; none overlaps another, so every region is closed and can be coloured on its own.
  struct Spot {
    double x, y, r;
  };
  // Fractions of the page size. The small shapes end at 0.87, just above the ground line at 0.88,
  // and their centres lie about 0.44 from the large one's, more than the 0.36 of both radii
  // together.
  const Spot spots[] = {{0.5, 0.45, 0.26}, {0.2, 0.77, 0.1}, {0.8, 0.77, 0.1}};
  for (const Spot &spot : spots) {
    const double cx = size * spot.x, cy = size * spot.y, r = size * spot.r;
    traceShape(cr, static_cast<Shape>(choose.below(static_cast<int>(Shape::count))), cx, cy, r);
    cairo_stroke(cr);
    traceShape(cr, static_cast<Shape>(choose.below(static_cast<int>(Shape::count))), cx, cy + r * 0.05, r * 0.42);
    cairo_stroke(cr);
  }
  return canvas.png();
}

std::string drawGeneratedPoster(const std::string &name, int width, int height) {
  Choices choose(nameHash(name));
  Canvas canvas(width, height);
  cairo_t *cr = canvas.cr.get();
  const double hue = choose.unit() * 360.0;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  // Sky, a sun or moon, layered hills and a lake: an illustration in the poem's own colours.
  cairo_pattern_t *sky = cairo_pattern_create_linear(0, 0, 0, height * 0.6);
  Rgb top = hsl(hue, 0.5, 0.82), bottom = hsl(hue, 0.35, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, width * 0.06, height * 0.06, width * 0.88, height * 0.88);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);

  cairo_arc(cr, width * (0.2 + choose.unit() * 0.6), height * (0.16 + choose.unit() * 0.12), width * 0.08, 0,
            2 * M_PI);
  setColour(cr, choose.below(2) ? Rgb{0.98, 0.93, 0.72} : Rgb{0.98, 0.62, 0.35});
  cairo_fill(cr);

  // Back to front: the base lines lie at 0.5, 0.6 and 0.7 of the height, and each later layer is
  // darker and covers the foot of the one before.
  for (int layer = 0; layer < 3; ++layer) {
    const double base = height * (0.5 + 0.1 * layer);
    cairo_move_to(cr, width * 0.06, height * 0.94);
    cairo_line_to(cr, width * 0.06, base);
    const int peaks = 2 + choose.below(3);
    for (int p = 0; p < peaks; ++p) {
      const double x0 = width * (0.06 + 0.88 * p / peaks), x1 = width * (0.06 + 0.88 * (p + 1) / peaks);
      // Both control points sit at `peak`, so the curve climbs three quarters of the way there: a
      // peak 0.12 of the height above `base` gives a hill of 0.09.
      const double peak = base - height * (0.06 + choose.unit() * 0.12);
      cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, peak, x0 + (x1 - x0) * 0.7, peak, x1, base);
    }
    cairo_line_to(cr, width * 0.94, height * 0.94);
    cairo_close_path(cr);
    setColour(cr, hsl(std::fmod(hue + 120 + layer * 15, 360.0), 0.3, 0.62 - layer * 0.12));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, width * 0.06, height * 0.8, width * 0.88, height * 0.14);
  setColour(cr, hsl(std::fmod(hue + 180, 360.0), 0.4, 0.7), 0.85);
  cairo_fill(cr);

  cairo_set_line_width(cr, width * 0.01);
  cairo_rectangle(cr, width * 0.06, height * 0.06, width * 0.88, height * 0.88);
  setColour(cr, Rgb{0.45, 0.3, 0.2});
  cairo_stroke(cr);
  return canvas.png();
}

std::string generatedOutlineSvg(const std::string &name) {
  // The same shape as the coloured stand-in picture of this slug, drawn as one closed black line, so a
  // page that fills the inside of an outline finds an inside to fill.
  const Shape shape = shapeOf(nameHash(name));
  Surface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  Context cr(cairo_create(recording.get()));
  traceShape(cr.get(), shape, 128, 128, 100);
  cairo_path_t *path = cairo_copy_path(cr.get());
  std::ostringstream d;
  // Five significant digits: a triangle's right corner at 128 + 90.933 is written as 218.93.
  d.precision(5);
  // An element is a header entry followed by its points, and length counts both, so a curve takes
  // 4 entries and its points are item[1] to item[3].
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t *item = &path->data[i];
    switch (item->header.type) {
      case CAIRO_PATH_MOVE_TO:
        d << "M" << item[1].point.x << " " << item[1].point.y;
        break;
      case CAIRO_PATH_LINE_TO:
        d << "L" << item[1].point.x << " " << item[1].point.y;
        break;
      case CAIRO_PATH_CURVE_TO:
        d << "C" << item[1].point.x << " " << item[1].point.y << " " << item[2].point.x << " " << item[2].point.y
          << " " << item[3].point.x << " " << item[3].point.y;
        break;
      case CAIRO_PATH_CLOSE_PATH:
        d << "Z";
        break;
    }
  }
  cairo_path_destroy(path);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">"
         "<path d=\"" +
         d.str() +
         "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"10\" stroke-linejoin=\"round\"/></svg>";
}

}  // namespace paxolune::service
