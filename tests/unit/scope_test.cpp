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
      {cache + "/prints/..%2F..%2Fx.pdf", false},  // percent-encoded separators
      {cache + "/prints/%2e%2e", false},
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
  };
  for (const auto& [url, admitted] : cases) EXPECT_EQ(authority->check_url("opener", 0, url).ok(), admitted) << url;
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
