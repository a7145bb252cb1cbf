/*
 * Sends calls through App::dispatch and compares the value or error text that comes back with what
 * the page should see. The Channel fixture builds the context, the authority, five plugins and the
 * App over a temporary folder; call() then hands dispatch a Reply around a Recorder, and the
 * Recorder fills in an Answer. Tests that start programs put shell scripts first on the PATH and
 * must restore it, since the environment is shared by the whole process. The tests without the
 * fixture drive Reply, answer_or_reject and read_call directly, covering single answers, failures
 * on the way and the token check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/app.h"
#include "runtime/channel.h"
#include "runtime/compiled_context.h"
#include "src/dispatcher.h"
#include "src/run.h"
#include "test_folders.h"

namespace paxolune {
const AssetTable& fixture_asset_table();
}

using namespace paxolune;

namespace {

// The outcome of one call. `answered` is kept apart from `resolved` so that silence can be told
// from a rejection: both are false when no answer came.
struct Answer {
  bool answered = false;
  bool resolved = false;
  Json value;
  std::string error;
};

class Recorder final : public Responder {
 public:
  // Keeps a reference, so the Answer must outlive the Reply that owns this recorder. A second
  // answer would overwrite the first, which lets the tests notice one.
  explicit Recorder(Answer& answer) : answer_(answer) {}
  // The value as the page gets it: the JSON text every answer is made of, read back.
  void resolve(const std::string& json_text) override { answer_ = {true, true, Json::parse(json_text), {}}; }
  // The value is set to null on a rejection, so a test that compares values fails when the call
  // was refused.
  void reject(const std::string& text) override { answer_ = {true, false, nullptr, text}; }

 private:
  Answer& answer_;
};

// The dispatch path of the real host, with the product's grants and folders inside a temporary folder.
class Channel : public ::testing::Test {
 protected:
  void SetUp() override { start(test_support::folders_inside(temp.path())); }

  // Separate from SetUp so that a test can start again with other folders; the assignment to `app`
  // then replaces the first App.
  void start(AppPaths folders) {
    paths = std::move(folders);
    auto context = build_context(compiled_context(), AssetProvider(fixture_asset_table()));
    // The folders and the authority are put in while the context is still held here, since it is
    // moved into the App below. Both come from the same `paths`, so the scope and the folders the
    // path plugin reports agree.
    ASSERT_TRUE(context) << context.error();
    (*context)->paths = paths;
    (*context)->authority = std::move(*Authority::build(compiled_context(), paths));
    // The plugins these tests call, not the product's full list; StartUp checks that list and its
    // order.
    std::vector<std::unique_ptr<Plugin>> plugins;
    plugins.push_back(make_app_plugin());
    plugins.push_back(make_path_plugin());
    plugins.push_back(make_fs_plugin());
    plugins.push_back(make_dialog_plugin());
    plugins.push_back(make_http_plugin());
    app = std::make_unique<App>(std::move(*context), std::move(plugins), nullptr, command_dispatch, RunOptions{});
  }

  // `body` stands for bytes posted beside the arguments. It is null by default, as for a call that
  // came as a plain message.
  Answer call(const std::string& command, Json args = Json::object(), std::string_view window = "main",
              std::shared_ptr<const std::vector<std::uint8_t>> body = nullptr) {
    // The recorder writes into this local, so call() suits commands that answer before dispatch
    // returns; the check after dispatch reports one that has not.
    Answer answer;
    app->dispatch(Invocation{command, std::move(args), std::move(body),
                             std::make_shared<Reply>(command, std::make_unique<Recorder>(answer))},
                  window);
    EXPECT_TRUE(answer.answered) << command;
    return answer;
  }

  // Declared first and so destroyed last: the App is gone before its folder is.
  test_support::TempFolder temp;
  AppPaths paths;
  std::unique_ptr<App> app;
};

}  // namespace

TEST_F(Channel, RefusesWhatItCannotRunWithATextThatSaysWhy) {
  struct Case {
    const char* command;
    Json args;
    const char* window;
    const char* error;
  };
  // The rows also fix which check speaks first. The write from window `second` has a path but no
  // body, and it is the access list that refuses it. plugin:shell|execute is stopped by the access
  // list as well, while plugin:tray|new is reported as unknown. A null for the required `name`
  // reads as a missing key, whereas `printer` is optional and takes null, so its text says "a
  // string or null". Command names are matched with their case.
  const std::vector<Case> cases = {
      {"list_printer", Json::object(), "main", "unknown command list_printer"},
      {"List_Printers", Json::object(), "main", "unknown command List_Printers"},
      {"print_pdf", Json::object(), "main",
       "invalid args `path` for command `print_pdf`: command print_pdf missing required key path"},
      {"print_pdf", {{"path", 5}}, "main", "invalid args `path` for command `print_pdf`: expected a string, found a number"},
      {"print_pdf", {{"path", "/x.pdf"}, {"printer", true}}, "main",
       "invalid args `printer` for command `print_pdf`: expected a string or null, found a boolean"},
      {"greet", {{"name", nullptr}}, "main", "invalid args `name` for command `greet`: command greet missing required key name"},
      {"open_pdf_external", {{"path", Json::array()}}, "main",
       "invalid args `path` for command `open_pdf_external`: expected a string, found an array"},
      {"plugin:fs|write_file", {{"path", "/tmp/x"}}, "second",
       "plugin:fs|write_file not allowed by the access-control list of window `second`"},
      {"plugin:shell|execute", Json::object(), "main",
       "plugin:shell|execute not allowed by the access-control list of window `main`"},
      {"plugin:tray|new", Json::object(), "main", "unknown command plugin:tray|new"},
      {"plugin:dialog|message", Json::object(), "main",
       "invalid args `message` for command `plugin:dialog|message`: command plugin:dialog|message missing required key message"},
      {"plugin:path|join", {{"paths", {"a", 1}}}, "main",
       "invalid args `paths` for command `plugin:path|join`: expected an array of strings, found an item that is a number"},
      {"plugin:fs|mkdir", {{"path", "/etc/paxolune"}}, "main",
       "plugin:fs|mkdir: forbidden path: /etc/paxolune (outside the file scope)"},
      {"plugin:http|fetch", {{"url", "https://elsewhere.example/api"}}, "main",
       "plugin:http|fetch: url not allowed on the configured scope: https://elsewhere.example/api"},
      {"plugin:http|fetch", {{"url", "http://127.0.0.1:10003/x"}, {"headers", {{"a", 1}}}}, "main",
       "invalid args `headers` for command `plugin:http|fetch`: header values must be strings"},
  };
  for (const auto& c : cases) {
    const Answer answer = call(c.command, c.args, c.window);
    EXPECT_FALSE(answer.resolved) << c.command;
    // Compared in full, because the text is what the page gets: a changed word in a host message
    // has to be changed here too.
    EXPECT_EQ(answer.error, c.error) << c.command;
  }
}

TEST_F(Channel, AnswersCommandsAndPluginsWithTheirValues) {
  EXPECT_EQ(call("plugin:app|version").value, "0.1.8");
  EXPECT_EQ(call("plugin:app|name").value, "禾萤");
  EXPECT_EQ(call("plugin:app|identifier").value.get<std::string>().size(), 17u);
  EXPECT_EQ(call("plugin:path|resolve_directory", {{"directory", "appCache"}}).value, paths.app_cache);
  EXPECT_EQ(call("plugin:path|join", {{"paths", {"/a", "b", "c.pdf"}}}).value, "/a/b/c.pdf");
  const Answer greeting = call("greet", {{"name", "小明"}});
  ASSERT_TRUE(greeting.resolved);
  // Looks for the name alone, so the greeting's wording may change. The two characters take
  // several bytes each and must come back unharmed.
  EXPECT_NE(greeting.value.get<std::string>().find("小明"), std::string::npos);
}

TEST_F(Channel, WritesFilesOnlyInsideTheScope) {
  // The last two bytes are chosen to expose text handling: 0 would end a C string, and 255 never
  // occurs in UTF-8.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F', 0, 255});
  const std::string prints = paths.app_cache + "/prints";
  EXPECT_TRUE(call("plugin:fs|mkdir", {{"path", prints}, {"recursive", true}}).resolved);
  // A missing file inside the scope is an ordinary answer of false, not an error.
  EXPECT_EQ(call("plugin:fs|exists", {{"path", prints + "/a.pdf"}}).value, false);

  const Answer written = call("plugin:fs|write_file", {{"path", prints + "/a.pdf"}}, "main", bytes);
  EXPECT_TRUE(written.resolved) << written.error;
  // The length 6 is needed: without it the string would stop at the zero byte and hold only
  // "%PDF".
  EXPECT_EQ(test_support::read_file(prints + "/a.pdf"), std::string("%PDF\0\xff", 6));
  EXPECT_EQ(call("plugin:fs|exists", {{"path", prints + "/a.pdf"}}).value, true);

  // The home folder lies above the cache, so the path is close to the scope and still not in it.
  const std::string outside = paths.home + "/a.pdf";
  const Answer refused = call("plugin:fs|write_file", {{"path", outside}}, "main", bytes);
  EXPECT_EQ(refused.error, "plugin:fs|write_file: forbidden path: " + outside + " (outside the file scope)");
  EXPECT_FALSE(std::filesystem::exists(outside));

  // Bytes never come through the message channel.
  const Answer no_body = call("plugin:fs|write_file", {{"path", prints + "/b.pdf"}});
  EXPECT_EQ(no_body.error, "plugin:fs|write_file: the bytes must be POSTed to the application scheme");
  // The refusal has to come before the open, which would otherwise leave an empty b.pdf behind.
  EXPECT_FALSE(std::filesystem::exists(prints + "/b.pdf"));
}

TEST_F(Channel, OpensOnlyPrintCopiesInTheViewer) {
  const std::string prints = temp.mkdir("home/.cache/com.paxolune.desk/prints");
  temp.write("home/.cache/com.paxolune.desk/prints/notes.txt", "x");
  temp.write("home/.cache/com.paxolune.desk/other.pdf", "%PDF");
  temp.write("home/elsewhere.pdf", "%PDF");
  const std::string cases[] = {
      prints + "/missing.pdf", prints + "/notes.txt", prints, paths.app_cache + "/other.pdf",
      prints + "/../other.pdf", paths.home + "/elsewhere.pdf", "relative.pdf",
  };
  std::filesystem::create_symlink(paths.home + "/elsewhere.pdf", prints + "/linked.pdf");
  std::filesystem::create_directory(prints + "/folder.pdf");
  // Each of these starts with the prints folder and ends in .pdf, so neither test alone is enough.
  // The first is a link to a file outside, the second is a folder, and the third spells ".." in
  // percent form, which is not a folder name that exists here.
  const std::string refused[] = {prints + "/linked.pdf", prints + "/folder.pdf", prints + "/%2e%2e/other.pdf"};
  for (const auto& path : refused) {
    const Answer answer = call("open_pdf_external", {{"path", path}});
    EXPECT_FALSE(answer.resolved) << path;
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // reason after it free.
    EXPECT_EQ(answer.error.rfind("open refused: ", 0), 0u) << path << ": " << answer.error;
  }
}

// The viewer is started through xdg-open; a stand-in on the PATH says what it was given.
TEST_F(Channel, HandsAPrintCopyToTheViewerAndReportsItsFailure) {
  const std::string prints = temp.mkdir("home/.cache/com.paxolune.desk/prints");
  // The ending is in capitals on purpose: a print copy is accepted whatever the case of its
  // extension.
  const std::string copy = temp.write("home/.cache/com.paxolune.desk/prints/sheet.PDF", "%PDF");
  const std::string bin = temp.mkdir("bin");
  const std::string seen = temp.path() + "/seen";
  // The script writes each argument followed by "|". It exits with 0 unless FAIL is set, and then
  // prints a line to stderr and exits with 4.
  temp.write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + seen +
                                 "'\n[ -n \"$FAIL\" ] || exit 0\nprintf 'no viewer\\n' >&2\nexit 4\n");
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string old_path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + old_path).c_str(), 1);

  const Answer opened = call("open_pdf_external", {{"path", prints + "/./sheet.PDF"}});
  EXPECT_EQ(opened.value, "opened") << opened.error;
  // The viewer gets the cleaned path: "/./" is gone, and the single "|" shows that there was
  // exactly one argument.
  EXPECT_EQ(test_support::read_file(seen), copy + "|");

  setenv("FAIL", "1", 1);
  const Answer failed = call("open_pdf_external", {{"path", copy}});
  unsetenv("FAIL");
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_FALSE(failed.resolved);
  // Holds the script's exit code 4 and its stderr text, with the line end kept.
  EXPECT_EQ(failed.error, "open exit code=Some(4): no viewer\n");
}

// lp and lpstat as the commands run them: stand-ins on the PATH record their arguments and locale.
TEST_F(Channel, RunsTheCupsToolsWithTheirArgumentsInTheCLocale) {
  const std::string bin = temp.mkdir("bin");
  const std::string seen = temp.path() + "/seen";
  // The first printf uses ">" and so clears the record of the run before; the second appends the
  // arguments. `lp -d Office` from the C locale is recorded as "C ", the path of lp, then
  // "|-d|Office|".
  const std::string record = "#!/bin/sh\nprintf '%s %s|' \"$LC_ALL\" \"$0\" > '" + seen + "'; printf '%s|' \"$@\" >> '" + seen + "'\n";
  // The spaces around the line are there to be trimmed: the expected value begins at "request" and
  // ends at the closing bracket.
  temp.write("bin/lp", record + "echo '  request id is PDF-7 (1 file(s)) '\n");
  // With DOWN set it fails as lpstat does without a scheduler. Otherwise the first line gives the
  // name and the status "idle", and the second makes that printer the default.
  temp.write("bin/lpstat", record + "[ -z \"$DOWN\" ] || { echo 'lpstat: Scheduler is not running.' >&2; exit 1; }\n"
                                    "printf 'printer PDF is idle.  enabled since x\\nsystem default destination: PDF\\n'\n");
  for (const char* tool : {"lp", "lpstat"})
    std::filesystem::permissions(bin + "/" + tool, std::filesystem::perms::owner_all);
  const std::string old_path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + old_path).c_str(), 1);

  struct Case {
    std::string command;
    Json args;
    std::string arguments;  // as the stand-in saw them
    Json value;
  };
  const Case cases[] = {
      {"print_pdf", {{"path", "-sheet.pdf"}, {"printer", "Office"}}, "C " + bin + "/lp|-d|Office|--|-sheet.pdf|",
       "request id is PDF-7 (1 file(s))"},
      {"print_pdf", {{"path", "/a b.pdf"}, {"printer", nullptr}}, "C " + bin + "/lp|--|/a b.pdf|",
       "request id is PDF-7 (1 file(s))"},
      {"print_pdf", {{"path", "/a.pdf"}}, "C " + bin + "/lp|--|/a.pdf|", "request id is PDF-7 (1 file(s))"},
      {"list_printers", Json::object(), "C " + bin + "/lpstat|-p|-d|",
       Json::parse(R"([{"name":"PDF","status":"idle","is_default":true}])")},
  };
  for (const auto& c : cases) {
    const Answer answer = call(c.command, c.args);
    EXPECT_EQ(answer.value, c.value) << c.command << " " << c.args << ": " << answer.error;
    EXPECT_EQ(test_support::read_file(seen), c.arguments) << c.command << " " << c.args;
  }

  // A print system that is not running has no printers; that is not an error.
  setenv("DOWN", "1", 1);
  const Answer down = call("list_printers");
  unsetenv("DOWN");
  EXPECT_TRUE(down.resolved) << down.error;
  // An empty list and not null, so the page can go through it as it does through any other result.
  EXPECT_EQ(down.value, Json::array());

  // Only a tool that cannot be started is an error.
  setenv("PATH", temp.mkdir("empty").c_str(), 1);
  // The PATH now holds one empty folder, so lpstat cannot be found at all. This differs from the
  // case above, where it ran and reported a failure.
  const Answer missing = call("list_printers");
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_FALSE(missing.resolved);
  // Only the prefix is fixed, since the rest is the reason for the failed start.
  EXPECT_EQ(missing.error.rfind("lpstat failed: ", 0), 0u) << missing.error;
}

TEST(StartUp, PluginsAreRegisteredInTheirOrder) {
  // Comparing vectors checks the order and the number of names together, so a plugin added or
  // moved in the builder must be changed here as well.
  EXPECT_EQ(make_app_builder().plugin_names(), (std::vector<std::string>{"app", "path", "webview", "opener", "fs",
                                                                         "process", "updater", "dialog", "http",
                                                                         "keychain"}));
}

TEST(Reply, ADroppedReplyStillRejects) {
  // Lives outside the inner block because the rejection is sent by the reply's destructor, when
  // the block ends.
  Answer answer;
  { Reply reply("plugin:x|y", std::make_unique<Recorder>(answer)); }
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.error, "plugin:x|y: the host ended the call without an answer");
}

TEST(Reply, OnlyTheFirstAnswerCounts) {
  Answer answer;
  Reply reply("greet", std::make_unique<Recorder>(answer));
  // The recorder would take "second" as readily as "first", so it is Reply that has to drop the
  // later answer.
  reply.resolve("first");
  reply.reject("second");
  EXPECT_TRUE(answer.resolved);
  EXPECT_EQ(answer.value, "first");
}

// Text from outside (a file name, the user's folders, a service's status line) reaches the page
// with its invalid bytes replaced; it never fails the answer, which would end the process.
TEST_F(Channel, TextThatIsNotUtf8ReachesThePageWithItsBadBytesReplaced) {
  // Only the home folder is changed; the cache keeps its valid name. The byte 0xE9 is an accented
  // e in Latin-1, but in UTF-8 it opens a three-byte sequence, which the end of the name cuts off.
  AppPaths latin1 = paths;
  latin1.home = temp.path() + "/caf\xe9";
  start(latin1);
  // A folder whose name is not UTF-8 is refused with a clear reason: a name with its bad bytes
  // replaced would name no folder, and every write under it would fail later.
  const Answer home = call("plugin:path|resolve_directory", {{"directory", "home"}});
  ASSERT_FALSE(home.resolved);
  EXPECT_EQ(home.error, "plugin:path|resolve_directory: the home folder " + temp.path() +
                            "/caf\uFFFD has a name that is not UTF-8, so it cannot be offered; choose a folder in the dialog");
  // The refusal concerns one folder: the cache can still be offered although the home cannot.
  EXPECT_TRUE(call("plugin:path|resolve_directory", {{"directory", "appCache"}}).resolved);

  struct Case {
    Json value;
    Json seen;
  };
  // Replacement goes byte by byte where each is invalid: 0xFF and 0xFE give two marks. It reaches
  // strings inside objects and arrays, and 0xC3 at the end of a string counts as bad because its
  // second byte is absent. In these literals the character after a hex escape must not be a hex
  // digit, or it would become part of the escape.
  const Case cases[] = {
      {"caf\xe9.pdf", "caf\uFFFD.pdf"},
      {{{"status", 200}, {"statusText", "\xff\xfeOK"}}, {{"status", 200}, {"statusText", "\uFFFD\uFFFDOK"}}},
      {Json::array({"/home/\xc3", "ok"}), Json::array({"/home/\uFFFD", "ok"})},
  };
  for (const auto& c : cases) {
    Answer answer;
    // The temporary Reply is destroyed at the end of this statement. Having been answered, it adds
    // no rejection of its own.
    Reply("plugin:dialog|open", std::make_unique<Recorder>(answer)).resolve(c.value);
    EXPECT_TRUE(answer.resolved) << answer.error;
    EXPECT_EQ(answer.value, c.seen);
  }
  // Error texts take another way out than values, so the replacement is checked for them too.
  Answer refused;
  Reply("print_pdf", std::make_unique<Recorder>(refused)).reject("lp: caf\xe9.pdf: not found");
  EXPECT_EQ(refused.error, "lp: caf\uFFFD.pdf: not found");
}

namespace {

// An answer that fails on its way to the page, as a reply object that WebKit no longer takes would.
class FailingResponder final : public Responder {
 public:
  explicit FailingResponder(Answer& answer) : answer_(answer) {}
  void resolve(const std::string&) override { throw std::runtime_error("the page is gone"); }
  // Rejecting still works here, which lets the test see the message Reply sends after resolve has
  // thrown.
  void reject(const std::string& text) override { answer_ = {true, false, nullptr, text}; }

 private:
  Answer& answer_;
};

}  // namespace

TEST(Reply, AnAnswerThatFailsOnItsWayBecomesARejection) {
  Answer answer;
  {
    Reply reply("greet", std::make_unique<FailingResponder>(answer));
    reply.resolve("hello");
    // A resolve that failed counts as answered, so the destructor does not follow it with "ended
    // the call without an answer".
    EXPECT_TRUE(reply.answered());
  }
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.error, "greet: the answer could not be sent: the page is gone");

  // A failure inside a callback's body rejects the call instead of leaving the callback.
  struct Case {
    std::function<void()> body;
    // Null where the text comes from the standard library and can be checked only by its start.
    const char* error;
  };
  // The first two throw standard exceptions, whose what() follows the command name. at(3) on an
  // empty vector throws std::out_of_range with the library's own wording. The third throws an int,
  // which carries no text, so a general sentence takes its place.
  const Case cases[] = {
      {[] { throw std::runtime_error("no such printer"); }, "print_pdf: no such printer"},
      {[] { (void)std::vector<int>().at(3); }, nullptr},
      {[] { throw 42; }, "print_pdf: an unexpected failure in the host"},
  };
  for (const auto& c : cases) {
    Answer seen;
    Reply reply("print_pdf", std::make_unique<Recorder>(seen));
    // Returning at all is part of the test: an exception that got out of here would end it before
    // the checks.
    answer_or_reject(reply, c.body);
    EXPECT_TRUE(seen.answered);
    EXPECT_FALSE(seen.resolved);
    if (c.error) EXPECT_EQ(seen.error, c.error);
    else EXPECT_EQ(seen.error.rfind("print_pdf: vector::", 0), 0u) << seen.error;
  }
}

// Messages as the channel receives them: only the top frame's page script adds the run's token.
TEST(ChannelMessage, ReadsOnlyTopFrameCallsWithinTheSizeLimit) {
  const std::string token = "0123456789abcdef0123456789abcdef";
  // The name alone is as long as the limit, so the JSON around it takes the message over. The
  // token and the command are valid, which leaves the size as the only ground for refusal.
  const std::string big = R"({"token":")" + token + R"(","call":{"command":"greet","args":{"name":")" +
                          std::string(kMaxMessageBytes, 'a') + R"("}}})";
  struct Case {
    std::string text;
    std::string error;  // empty: read
  };
  // Text that is not JSON gets the same answer as a wrong token. The messages about the command
  // name and the arguments appear only in rows with the right token. A call without `args` is
  // read, and its arguments become an empty object.
  const Case cases[] = {
      {R"({"token":")" + token + R"(","call":{"command":"greet","args":{"name":"x"}}})", ""},
      {R"({"token":")" + token + R"(","call":{"command":"greet"}})", ""},
      // What a nested frame posts through its own handler: no token, a wrong one, or the bare call.
      {R"({"command":"greet","args":{"name":"x"}})", "only the application's own pages may call the host"},
      {R"({"token":"guess","call":{"command":"greet"}})", "only the application's own pages may call the host"},
      {R"({"token":null,"call":{"command":"greet"}})", "only the application's own pages may call the host"},
      {"not json", "only the application's own pages may call the host"},
      {R"({"token":")" + token + R"(","call":{"args":{}}})", "a call needs a command name"},
      {R"({"token":")" + token + R"(","call":{"command":"greet","args":[1]}})",
       "invalid args for command `greet`: the arguments must be an object"},
      {big, "a call of " + std::to_string(big.size()) + " bytes is over the channel's limit of " +
           std::to_string(kMaxMessageBytes) + " bytes"},
  };
  for (const auto& c : cases) {
    auto call = read_call(c.text, token);
    if (c.error.empty()) {
      ASSERT_TRUE(call) << call.error();
      EXPECT_EQ(call->command, "greet");
      // Holds for the row without `args` too, so commands may look up keys without first asking
      // whether there is an object.
      EXPECT_TRUE(call->args.is_object());
    } else {
      // Cut to 80 characters because the oversized row would otherwise fill the test log.
      ASSERT_FALSE(call) << c.text.substr(0, 80);
      EXPECT_EQ(call.error(), c.error) << c.text.substr(0, 80);
    }
  }
  // Without a token of its own the channel admits nothing.
  EXPECT_FALSE(read_call(R"({"token":"","call":{"command":"greet"}})", ""));
}
