#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace paxolune::service {

/// Renders SVG text into a PNG of the given size. With a background colour (0xRRGGBB) the picture is
/// painted on it, otherwise the background stays transparent. Nothing when the SVG cannot be read.
std::optional<std::string> renderSvgToPng(const std::string &svg, int width, int height,
                                          std::optional<std::uint32_t> background = std::nullopt);

/// Stand-in pictures for slugs without a real drawing. Each is a function of the name only, so the
/// same slug always gets the same picture and two slugs rarely look alike.
std::string drawGeneratedPicture(const std::string &name, int size);      // coloured shape, transparent
std::string drawGeneratedColoringPage(const std::string &name, int size);  // black lines on white
std::string drawGeneratedPoster(const std::string &name, int width, int height);  // scene on paper white
std::string generatedOutlineSvg(const std::string &name);                 // black outline, transparent

/// 64-bit FNV-1a of the name: the one source of variation of the generated pictures.
std::uint64_t nameHash(const std::string &name);

}  // namespace paxolune::service
