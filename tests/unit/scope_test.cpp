#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/authority.h"
#include "runtime/compiled_context.h"
#include "test_folders.h"

using namespace paxolune;

namespace {

// The product's own grants, resolved against folders inside a temporary folder.
class Grants : public ::testing::Test {
 protected:
  void SetUp() override {
    paths = test_support::folders_inside(temp.path());
    temp.mkdir("home/.cache/com.paxolune.desk/prints");
    temp.mkdir("home/Docs");
    temp.mkdir("home/Documents2");
    temp.mkdir("outside");
    temp.mkdir("home/Documents/.ssh");
    temp.write("home/.cache/com.paxolune.desk/.hidden", "x");
    const std::string cache = paths.app_cache;
    symlink((temp.path() + "/outside").c_str(), (cache + "/escape").c_str());
    symlink(paths.document.c_str(), (cache + "/to-documents").c_str());
    symlink((temp.path() + "/outside/missing.pdf").c_str(), (cache + "/prints/dangling.pdf").c_str());
    auto built = Authority::build(compiled_context(), paths);
    ASSERT_TRUE(built) << built.error();
    authority = std::make_unique<Authority>(std::move(*built));
  }

  bool admits(const std::string& path) { return authority->check_path("fs", path).ok(); }

  test_support::TempFolder temp;
  AppPaths paths;
  std::unique_ptr<Authority> authority;
};

}  // namespace

TEST_F(Grants, FileScopeOnCanonicalPaths) {
  const std::string home = paths.home;
  const std::string cache = paths.app_cache;
  struct Case {
    std::string path;
    bool admitted;
  };
  const std::vector<Case> cases = {
      {cache + "/prints/sheet.pdf", true},
      {cache + "/prints/new/deeper/sheet.pdf", true},
      {cache, true},
      {paths.app_config + "/device_id", true},
      {paths.app_config, true},
      {paths.app_config + "/sub/file", false},  // only entries directly in it
      {paths.document + "/sheet.pdf", true},
      {paths.download + "/a/b/c.png", true},
      {paths.desktop + "/x.pdf", true},
      {paths.temp + "/x.pdf", true},
      {home + "/Docs/sheet.pdf", false},        // a near miss of Documents
      {home + "/Documents2/sheet.pdf", false},  // a longer name that starts the same
      {home + "/documents/sheet.pdf", false},   // letter case
      {home + "/Documents./sheet.pdf", false},  // a trailing dot
      {home + "/sheet.pdf", false},
      {temp.path() + "/outside/x", false},
      {cache + "/prints/../../x.pdf", false},      // climbs out of the cache
      {cache + "/prints/../prints/ok.pdf", true},  // climbs and comes back
      {cache + "/nope/../../../x.pdf", false},     // climbs below a missing folder
      {cache + "/escape/x.pdf", false},            // a symlink that leaves every scope
      {cache + "/to-documents/x.pdf", true},       // a symlink into another admitted folder
      {cache + "/prints/dangling.pdf", false},     // a dangling link cannot be resolved
      // Percent escapes are never decoded here; refused only where decoding elsewhere would change the folders.
      {cache + "/prints/..%2F..%2Fx.pdf", false},  // a separator once decoded
      {cache + "/prints/%2e%2e", false},           // ".." once decoded
      {cache + "/prints/%2E./x.pdf", false},
      {cache + "/prints/%252e%252e/x.pdf", false},  // ".." after decoding twice
      {cache + "/prints/a%00.pdf", false},          // a NUL once decoded
      {cache + "/prints/rate 5%ad.pdf", true},      // real names with a percent sign and two hex digits
      {cache + "/prints/100%25 done.pdf", true},
      {cache + "/prints/%41%42.pdf", true},
      {cache + "/prints/a%2e.pdf", true},           // a dot inside a name is harmless
      {cache + "/prints/50%.pdf", true},
      {cache + "/prints/a.pdf" + std::string(1, '\0') + "/../../x", false},  // a NUL cuts the path elsewhere
      {std::string(1, '\0'), false},
      {cache + "/.hidden", false},                 // a leading dot needs a pattern that names it
      {paths.document + "/.ssh/id", false},
      {paths.document + "/a/.git/config", false},
      {"prints/sheet.pdf", false},                 // relative
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(admits(c.path), c.admitted) << c.path;
}

TEST_F(Grants, ACheckedPathIsTheCanonicalOne) {
  auto checked = authority->check_path("fs", paths.app_cache + "/to-documents/./x.pdf");
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->str(), paths.document + "/x.pdf");
  auto refused = authority->check_path("fs", paths.home + "/secret.txt");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("forbidden path"), std::string::npos) << refused.error();
}

TEST_F(Grants, PickedPlacesJoinTheScopeForTheRun) {
  const std::string folder = temp.mkdir("home/Export");
  const std::string file = paths.home + "/chosen.pdf";
  EXPECT_FALSE(admits(folder + "/page-1.png"));
  EXPECT_FALSE(admits(file));
  authority->admit_picked(folder, true);
  authority->admit_picked(file, false);
  EXPECT_TRUE(admits(folder + "/page-1.png"));
  EXPECT_TRUE(admits(folder + "/sub/page-2.png"));
  EXPECT_TRUE(admits(file));
  EXPECT_FALSE(admits(paths.home + "/Exports/page-1.png"));
  EXPECT_FALSE(admits(paths.home + "/chosen.pdf.bak"));
  EXPECT_FALSE(admits(folder + "/../other.pdf"));
}

// A place the user picked is taken as it stands: its name is never a pattern.
TEST_F(Grants, PickedPlacesMatchLiterally) {
  struct Case {
    std::string picked;  // below home
    bool folder;
    std::string probe;  // below home
    bool admitted;
  };
  const std::vector<Case> cases = {
      {"Photos [2024]", true, "Photos [2024]/page-1.png", true},
      {"Photos [2024]", true, "Photos 2/page-1.png", false},
      {"Photos [2024]", true, "Photos [2024]", true},
      {"exports*", true, "exports*/a.png", true},
      {"exports*", true, "exports-private/a.png", false},
      {"exports*", true, "exports/a.png", false},
      {"a?c.pdf", false, "a?c.pdf", true},
      {"a?c.pdf", false, "abc.pdf", false},
      {"[ab].pdf", false, "a.pdf", false},
      {"back\\slash*", true, "back\\slash*/x", true},
      {"back\\slash*", true, "backslash/x", false},
      {"**", true, "**/x.png", true},
      {"**", true, "other/x.png", false},
      {"rate 5%ad", true, "rate 5%ad/a.pdf", true},
  };
  for (const auto& c : cases) {
    SetUp();  // a fresh run: nothing picked yet
    const std::string picked = paths.home + "/" + c.picked;
    if (c.folder) temp.mkdir("home/" + c.picked);
    temp.mkdir("home/exports-private");
    temp.mkdir("home/Photos 2");
    authority->admit_picked(picked, c.folder);
    EXPECT_EQ(admits(paths.home + "/" + c.probe), c.admitted) << c.picked << " -> " << c.probe;
  }
}

// The folder behind a path variable is literal too; only the levels written after it are patterns.
TEST(ConfiguredScope, TheFolderBehindAVariableIsLiteral) {
  test_support::TempFolder temp;
  AppPaths paths = test_support::folders_inside(temp.path());
  paths.document = temp.mkdir("home/Docs [1]");
  temp.mkdir("home/Docs 1");
  auto built = Authority::build(compiled_context(), paths);
  ASSERT_TRUE(built) << built.error();
  const std::pair<std::string, bool> cases[] = {
      {paths.document + "/sheet.pdf", true},
      {paths.document + "/a/b [c]/sheet.pdf", true},
      {paths.home + "/Docs 1/sheet.pdf", false},
      {paths.document + "/.hidden/sheet.pdf", false},
  };
  for (const auto& [path, admitted] : cases) EXPECT_EQ(built->check_path("fs", path).ok(), admitted) << path;

  // "*" is a run within one level; every other character, "?" and "[" too, only itself.
  const std::tuple<std::string, std::string, bool> patterns[] = {
      {"$APPCONFIG/*", paths.app_config + "/device_id", true},
      {"$APPCONFIG/*", paths.app_config + "/a/b", false},
      {"$APPCONFIG/*", paths.app_config + "/.secret", false},
      {"$APPCONFIG/dev*_id", paths.app_config + "/device_id", true},
      {"$APPCONFIG/dev*_id", paths.app_config + "/dev_idx", false},
      {"$APPCONFIG/a?c/*", paths.app_config + "/abc/x", false},
      {"$APPCONFIG/a?c/*", paths.app_config + "/a?c/x", true},
      {"$APPCONFIG/[ab]*", paths.app_config + "/a", false},
      {"$APPCONFIG/**/x", paths.app_config + "/p/q/x", true},
      {"$APPCONFIG/**/x", paths.app_config + "/x", true},
  };
  for (const auto& [text, path, admitted] : patterns) {
    auto pattern = PathPattern::parse(text, paths);
    ASSERT_TRUE(pattern) << pattern.error();
    EXPECT_EQ(pattern->matches(path), admitted) << text << " ~ " << path;
  }
}

TEST_F(Grants, HttpScopeAdmitsOnlyTheServiceOrigin) {
  const std::string base = compiled_context().service_base;
  ASSERT_EQ(base, "http://127.0.0.1:10003") << "these cases are written for the development build";
  struct Case {
    const char* url;
    bool admitted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:10003/api/v1/user/login", true},
      {"http://127.0.0.1:10003", true},
      {"HTTP://127.0.0.1:10003/api", true},
      {"http://127.0.0.1:10003/api?next=https://elsewhere.example/", true},
      {"http://127.0.0.1:10004/api", false},
      {"https://127.0.0.1:10003/api", false},
      {"http://localhost:10003/api", false},
      {"http://127.0.0.1/api", false},
      {"http://127.0.0.1:10003@evil.example/api", false},
      {"http://user:pw@127.0.0.1:10003/api", false},
      {"http://127.0.0.1:10003.evil.example/api", false},
      {"http://evil.example/?to=http://127.0.0.1:10003/", false},
      {"ftp://127.0.0.1:10003/x", false},
      {"/api/v1/user", false},
      {"not a url", false},
  };
  for (const auto& c : cases) {
    for (int command_scope = 1; command_scope <= 5; ++command_scope)
      EXPECT_EQ(authority->check_url("http", command_scope, c.url).ok(), c.admitted) << c.url << " scope " << command_scope;
  }
  // A command without a scope of its own reaches nothing.
  EXPECT_FALSE(authority->check_url("http", 0, "http://127.0.0.1:10003/api").ok());
}

TEST_F(Grants, OpenerScopeAdmitsFourSchemes) {
  const std::pair<const char*, bool> cases[] = {
      {"mailto:parent@example.com", true}, {"tel:+861234567", true},       {"https://example.com/page", true},
      {"http://example.com/", true},       {"file:///etc/passwd", false},  {"javascript:alert(1)", false},
      {"paxolune://localhost/", false},    {"ftp://example.com/", false},  {"smb://server/share", false},
      // Dot segments that leave "//" and no host: GLib cannot write such an address back at all.
      {"mailto:parent@example.com/..//x", false}, {"tel:/.//1", false},  {"mailto:/..//x", false},
  };
  for (const auto& [url, admitted] : cases) EXPECT_EQ(authority->check_url("opener", 0, url).ok(), admitted) << url;
  // A NUL would cut the address GLib reads.
  EXPECT_FALSE(authority->check_url("opener", 0, std::string("mailto:a@b.example\0x", 20)).ok());
}

TEST_F(Grants, CommandsAreGrantedPerWindow) {
  EXPECT_EQ(authority->grant("plugin:fs|write_file", "main"), 0);
  const std::pair<const char*, int> http_scopes[] = {
      {"plugin:http|fetch", 1},           {"plugin:http|fetch_cancel", 2},     {"plugin:http|fetch_send", 3},
      {"plugin:http|fetch_read_body", 4}, {"plugin:http|fetch_cancel_body", 5},
  };
  for (const auto& [key, scope] : http_scopes) EXPECT_EQ(authority->grant(key, "main"), scope) << key;
  EXPECT_EQ(authority->grant("plugin:dialog|ask", "main"), 0);
  EXPECT_EQ(authority->grant("plugin:webview|print", "main"), 0);
  EXPECT_EQ(authority->grant("plugin:opener|open_path", "main"), 0);
  EXPECT_EQ(authority->grant("plugin:app|version", "main"), 0);
  EXPECT_EQ(authority->grant("plugin:keychain|read", "main"), 0);
  EXPECT_EQ(authority->grant("plugin:updater|check", "main"), 0);
  EXPECT_EQ(authority->grant("plugin:fs|write_file", "second"), std::nullopt);
  EXPECT_EQ(authority->grant("plugin:fs|made_up", "main"), std::nullopt);
  EXPECT_EQ(authority->grant("plugin:shell|execute", "main"), std::nullopt);
  EXPECT_EQ(authority->grant("plugin:FS|write_file", "main"), std::nullopt);
  EXPECT_EQ(authority->grant("list_printers", "main"), std::nullopt);
}
