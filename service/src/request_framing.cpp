/*
 * Tells, from the bytes received so far and without consuming them, whether a request is whole,
 * needs more bytes or must go to a worker at once. requestProgress finds the end of the head,
 * readHead picks out the headers that frame the body, and chunkedBody walks a chunked one. Nothing
 * is kept between calls, so each call starts again at the first byte.
 */
#include "request_framing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace paxolune::service {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

struct Head {
  bool hasLength = false, lengthBroken = false, chunked = false, expectsContinue = false;
  std::size_t length = 0;
};

Head readHead(std::string_view head) {
  Head found;
  std::size_t at = head.find("\r\n");  // the request line
  // Here at stands on the line break before the next header. The caller passes the head with its
  // last line break included, so the loop ends once nothing follows that break.
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const std::size_t start = at + 2, end = head.find("\r\n", start);
    const std::string_view line = head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    at = end;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = trimmed(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
    if (sameLetters(name, "Content-Length")) {
      std::size_t length = 0;
      // Eighteen digits stay below 10^18, which a 64-bit size can hold. A sign, a blank inside or
      // a longer number marks the length as broken, and so does a second Content-Length with
      // another value; an equal repeat passes.
      bool digits = !value.empty() && value.size() <= 18;
      for (char c : value) {
        if (c < '0' || c > '9') digits = false;
        else length = length * 10 + static_cast<std::size_t>(c - '0');
      }
      if (!digits || (found.hasLength && found.length != length)) found.lengthBroken = true;
      found.hasLength = true;
      found.length = length;
    } else if (sameLetters(name, "Transfer-Encoding")) {
      found.chunked = true;  // the library accepts only chunked; anything else it refuses itself
    } else if (sameLetters(name, "Expect")) {
      found.expectsContinue = sameLetters(value, "100-continue");
    }
  }
  return found;
}

enum class Chunks { incomplete, complete, broken };

/// Walks the chunk sizes of a chunked body to its last chunk and trailers.
Chunks chunkedBody(std::string_view body) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t lineEnd = body.find("\r\n", at);
    // A size line is a few hex digits and perhaps an extension; one longer than 64 bytes frames nothing.
    if (lineEnd == std::string_view::npos) return body.size() - at > 64 ? Chunks::broken : Chunks::incomplete;
    std::string_view sizeText = body.substr(at, lineEnd - at);
    sizeText = sizeText.substr(0, sizeText.find(';'));  // chunk extensions
    sizeText = trimmed(sizeText);
    // Fifteen hex digits keep size under 2^60, so at + size + 2 below cannot wrap around in 64
    // bits.
    if (sizeText.empty() || sizeText.size() > 15) return Chunks::broken;
    std::size_t size = 0;
    for (char c : sizeText) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                     : -1;
      if (digit < 0) return Chunks::broken;
      size = size * 16 + static_cast<std::size_t>(digit);
    }
    at = lineEnd + 2;
    if (size == 0) {
      // Trailer lines, then an empty line.
      for (;;) {
        const std::size_t end = body.find("\r\n", at);
        if (end == std::string_view::npos) return Chunks::incomplete;
        if (end == at) return Chunks::complete;
        at = end + 2;
      }
    }
    if (body.size() < at + size + 2) return Chunks::incomplete;
    if (body.substr(at + size, 2) != "\r\n") return Chunks::broken;
    at += size + 2;
  }
}

}  // namespace

RequestProgress requestProgress(std::string_view bytes, std::size_t headLimit, std::size_t bodyLimit) {
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos)
    return {bytes.size() > headLimit ? RequestProgress::handOver : RequestProgress::incomplete};
  if (headEnd + 4 > headLimit) return {RequestProgress::handOver};
  const Head head = readHead(bytes.substr(0, headEnd + 2));
  const std::string_view body = bytes.substr(headEnd + 4);
  // Chunked is looked at before Content-Length, so it wins when a head has both.
  if (head.chunked) {
    if (body.size() > bodyLimit) return {RequestProgress::handOver};
    switch (chunkedBody(body)) {
      case Chunks::complete: return {RequestProgress::complete};
      case Chunks::broken: return {RequestProgress::handOver};
      case Chunks::incomplete: return {RequestProgress::incomplete, head.expectsContinue && body.empty()};
    }
  }
  if (!head.hasLength) return {RequestProgress::complete};
  // The declared length is judged, so an oversized body is handed over before any of it has to
  // arrive.
  if (head.lengthBroken || head.length > bodyLimit) return {RequestProgress::handOver};
  // More bytes than the declared length are no fault: they belong to whatever follows the first
  // request.
  if (body.size() >= head.length) return {RequestProgress::complete};
  return {RequestProgress::incomplete, head.expectsContinue && body.empty()};
}

}  // namespace paxolune::service
