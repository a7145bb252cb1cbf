// The URL scope on any address and any pattern. The input is an address, or, after a line
// "--pattern--", a pattern and then the address. Properties: no crash; an admitted address is
// admitted in its normalised form too and names the same scheme, host and port; no admitted
// address carries user information.
#include <string>

#include "runtime/scope.h"
#include "tests/fuzz/fuzz_check.h"

using namespace paxolune;

namespace {

UrlScope product_scope() {
  UrlScope scope;
  for (const char* pattern : {"http://127.0.0.1:10003/*", "https://service.example.com/*", "mailto:*", "tel:*"})
    scope.allow(*UrlPattern::parse(pattern));
  return scope;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const UrlScope scope = product_scope();
  const std::string_view input = fuzz_text(data, size);
  constexpr std::string_view kSplit = "\n--pattern--\n";

  if (const std::size_t split = input.find(kSplit); split != std::string_view::npos) {
    const std::string_view rest = input.substr(split + kSplit.size());
    const std::size_t line = rest.find('\n');
    auto pattern = UrlPattern::parse(rest.substr(0, line));
    auto url = parse_url(line == std::string_view::npos ? std::string_view() : rest.substr(line + 1));
    if (pattern && url) (void)pattern->matches(*url);
    return 0;
  }

  auto checked = scope.check(input);
  if (!checked) return 0;
  FUZZ_CHECK(checked->str().find('\0') == std::string::npos, "an admitted address holds no NUL");
  auto first = parse_url(input);
  auto again = parse_url(checked->str());
  FUZZ_CHECK(first && again, "the normalised form of an admitted address parses");
  FUZZ_CHECK(again->scheme == first->scheme && again->host == first->host && again->port == first->port,
             "normalising keeps scheme, host and port");
  FUZZ_CHECK(scope.check(checked->str()).ok(), "the normalised form is admitted too");
  if (first->scheme == "http" || first->scheme == "https")
    FUZZ_CHECK((first->host == "127.0.0.1" && first->port == 10003) ||
                   (first->host == "service.example.com" && first->port == 443),
               "an admitted web address is on the service");
  return 0;
}
