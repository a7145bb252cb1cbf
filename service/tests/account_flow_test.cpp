// A scripted client against the stand-in over HTTP: sign-in, refresh, the per-account records, the
// catalogue, devices and the update check, each checked against the shapes the pages read.
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <regex>
#include <thread>

#include "catalogue.h"
#include "running_service.h"

namespace paxolune::service::testing {
namespace {

// The zone is required: 2026-12-01T08:00:00Z and 2026-12-01T08:00:00.5+08:00 match, the same time
// without Z or an offset does not. Only the count of digits is checked, so a month of 13 would
// pass.
const std::regex kIsoWithZone(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})$)");
// Anchored at both ends, so a longer text or one with upper-case digits fails. Sixty-four hex
// digits are the text of 32 bytes.
const std::regex kToken("^[0-9a-f]{64}$");

// A body that is no object, or has no code, gives -1. A comparison with an expected code then
// fails as an ordinary expectation, instead of an exception ending the test.
int codeOf(const Reply &reply) { return reply.body.is_object() ? reply.body.value("code", -1) : -1; }

// The address goes out exactly as given, so a test can vary its case and spaces. Application 5
// with type email is the accepted pair; BadInput sends 4 and sms and expects both to be refused.
json signInBody(const std::string &email) { return {{"application_id", 5}, {"type", "email"}, {"account", email}}; }

// The same fields as the request for a code, plus the code itself, so both steps of a sign-in name
// the account in the same way.
json verifyBody(const std::string &email, const std::string &code) {
  json body = signInBody(email);
  body["verify_code"] = code;
  return body;
}

// The steps depend on their order: a wrong guess comes before the right code, and each credential
// is tried again only after it has been used or replaced.
TEST(SignIn, PrintedCodeSignsInOnceAndTokensRotateOnRefresh) {
  RunningService stand;
  // Sent with spaces and capitals, then looked up below in its trimmed, lower-case form. The code
  // is found only if the service brings addresses to that form before it stores them.
  ASSERT_EQ(codeOf(stand.post("/api/v1/user/send-code", signInBody("  Parent@Example.com "))), 0);
  auto code = stand.printedCode("parent@example.com");
  ASSERT_TRUE(code.has_value());

  // A fixed guess could happen to be the printed code. If the code is 000000 the guess is 111111,
  // otherwise it is 000000, so it differs in either case.
  const std::string wrong = *code == "000000" ? "111111" : "000000";
  Reply refused = stand.post("/api/v1/user/verify-register", verifyBody("parent@example.com", wrong));
  // A refusal of this kind travels as HTTP 200 with the cause in the body's code. The same printed
  // code is used again below, so one wrong guess must not spend it.
  EXPECT_EQ(refused.status, 200);
  EXPECT_EQ(codeOf(refused), 40001);
  EXPECT_FALSE(refused.body.contains("token_data"));

  Reply verified = stand.post("/api/v1/user/verify-register", verifyBody("PARENT@example.com", *code));
  // Asserted rather than expected, because the lines below read tokens that a refused reply does
  // not have. The raw reply is printed to show why.
  ASSERT_EQ(codeOf(verified), 0) << verified.raw;
  const json tokens = verified.body["token_data"];
  const std::string access = tokens["access_token"], refresh = tokens["refresh_token"];
  EXPECT_TRUE(std::regex_match(access, kToken));
  EXPECT_TRUE(std::regex_match(refresh, kToken));
  EXPECT_NE(access, refresh);
  // The account's id is given twice, as data and inside token_data, and the two must agree.
  EXPECT_EQ(tokens["user_id"], verified.body["data"]);

  // A code works once.
  EXPECT_EQ(codeOf(stand.post("/api/v1/user/verify-register", verifyBody("parent@example.com", *code))), 40002);

  EXPECT_EQ(codeOf(stand.get("/api/v1/paxolune/child/list", access)), 0);
  Reply renewed = stand.post("/api/api-vemo/v1/user/refresh-token", {{"refresh_token", refresh}});
  ASSERT_EQ(codeOf(renewed), 0) << renewed.raw;
  const std::string newAccess = renewed.body["data"]["access_token"], newRefresh = renewed.body["data"]["refresh_token"];
  EXPECT_NE(newAccess, access);
  EXPECT_NE(newRefresh, refresh);

  // The refresh has replaced both tokens. The old access token must fail with HTTP 401, while the
  // old refresh token is answered with HTTP 200 and code 40101; the two refusals differ in status
  // as well as code.
  Reply oldAccess = stand.get("/api/v1/paxolune/child/list", access);
  EXPECT_EQ(oldAccess.status, 401);
  EXPECT_EQ(codeOf(oldAccess), 401);
  Reply oldRefresh = stand.post("/api/api-vemo/v1/user/refresh-token", {{"refresh_token", refresh}});
  EXPECT_EQ(oldRefresh.status, 200);
  EXPECT_EQ(codeOf(oldRefresh), 40101);
  // Asked after the spent refresh token was sent again: that refused attempt must not end the
  // session which replaced it.
  EXPECT_EQ(codeOf(stand.get("/api/v1/paxolune/child/list", newAccess)), 0);

  // The same address signs in to the same account.
  EXPECT_EQ(stand.signIn("parent@example.com").userId, tokens["user_id"].get<long long>());

  // Searched at the end, so the lines printed during the sign-in, the refresh and the refused
  // replays are covered. A token in the log could be used by anyone who reads it.
  for (const auto &line : stand.lines()) {
    EXPECT_EQ(line.find(access), std::string::npos);
    EXPECT_EQ(line.find(refresh), std::string::npos);
    EXPECT_EQ(line.find(newRefresh), std::string::npos);
  }
}

TEST(SignIn, WrongCodesUseUpTheCode) {
  // Declared before the service, whose clock refers to it, so it is destroyed after the service.
  // The value counts milliseconds; the test moves time on by changing it, without sleeping.
  std::int64_t now = 1'800'000'000'000;
  // With the code fixed at 246810, the guess 135790 below is known to be wrong, and the later
  // success can be tried with known digits.
  RunningService stand({.fixedCode = "246810", .clock = [&now] { return now; }});
  stand.post("/api/v1/user/send-code", signInBody("a@example.com"));
  EXPECT_EQ(stand.printedCode("a@example.com"), "246810");
  // Each of the five wrong guesses is answered 40001. The limit shows only on the sixth try.
  for (int attempt = 0; attempt < 5; ++attempt)
    EXPECT_EQ(codeOf(stand.post("/api/v1/user/verify-register", verifyBody("a@example.com", "135790"))), 40001);
  // The right digits come too late. Code 40003 tells a code used up by wrong guesses from a wrong
  // one, 40001, and from one that has already signed in, 40002.
  EXPECT_EQ(codeOf(stand.post("/api/v1/user/verify-register", verifyBody("a@example.com", "246810"))), 40003);
  // A new code, once the resend time is over, starts afresh.
  now += 60 * 1000;
  // The new code has the same digits, as it is fixed, and is accepted. What the wrong guesses used
  // up was the code as issued, not its text, so the count must start again with each issue.
  stand.post("/api/v1/user/send-code", signInBody("a@example.com"));
  EXPECT_EQ(codeOf(stand.post("/api/v1/user/verify-register", verifyBody("a@example.com", "246810"))), 0);
}

TEST(TestControls, ExpireRefuseAndFailTheNextRequest) {
  RunningService stand;
  auto session = stand.signIn("c@example.com");

  // Only access is lost here: the access token is refused, but the refresh token from the same
  // sign-in still works further down. That is the state in which a client has to renew its
  // session.
  stand.post("/__control/expire-tokens", json::object());
  Reply expired = stand.get("/api/v1/paxolune/favorite/list", session.accessToken);
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(codeOf(expired), 401);

  // The control holds for one request. The first refresh is refused with 40101 and the second,
  // with the same token, succeeds, so the forced refusal must not spend the token.
  stand.post("/__control/refuse-next-refresh", json::object());
  EXPECT_EQ(codeOf(stand.post("/api/api-vemo/v1/user/refresh-token", {{"refresh_token", session.refreshToken}})),
            40101);
  Reply renewed = stand.post("/api/api-vemo/v1/user/refresh-token", {{"refresh_token", session.refreshToken}});
  ASSERT_EQ(codeOf(renewed), 0);
  EXPECT_EQ(codeOf(stand.get("/api/v1/paxolune/favorite/list", renewed.body["data"]["access_token"])), 0);

  // The failure stays armed until a request to the service takes it. The picture is therefore
  // fetched between arming it and the list request that is meant to fail.
  stand.post("/__control/fail-next-request", json::object());
  // A picture from the content host does not take the failure meant for the service.
  EXPECT_EQ(stand.get("/paxolune/flashcard/wild-animals/zebra.png").status, 200);
  // The failure is a 502 carrying an HTML page, not the usual JSON envelope, so the raw text is
  // examined. The same request made again succeeds, which shows that just one was failed.
  Reply failed = stand.get("/api/v1/paxolune/template/list");
  EXPECT_EQ(failed.status, 502);
  EXPECT_NE(failed.raw.find("<html>"), std::string::npos);
  EXPECT_EQ(codeOf(stand.get("/api/v1/paxolune/template/list")), 0);

  // This service began without a fixed code; from here on it issues 112233. The change has to come
  // before send-code, which is where a code is issued.
  stand.post("/__control/fixed-code", {{"code", "112233"}});
  stand.post("/api/v1/user/send-code", signInBody("d@example.com"));
  EXPECT_EQ(stand.printedCode("d@example.com"), "112233");
  // The account is named with a capital letter and still found, so the control treats addresses as
  // the sign-in does. An address that was sent no code answers 404.
  EXPECT_EQ(stand.post("/__control/last-code", {{"account", "D@example.com"}}).body["data"]["code"], "112233");
  EXPECT_EQ(codeOf(stand.post("/__control/last-code", {{"account", "nobody@example.com"}})), 404);

  // The token tried next worked a few steps earlier, so the 401 shows that clearing removes
  // sessions too.
  stand.post("/__control/clear", json::object());
  EXPECT_EQ(stand.get("/api/v1/paxolune/favorite/list", renewed.body["data"]["access_token"]).status, 401);
}

// One account goes through a profile's whole life, and a second account tries to reach into it.
// After each change of default, exactly one profile may carry the mark.
TEST(ChildProfiles, CreateUpdateDeleteKeepOneDefault) {
  RunningService stand;
  auto session = stand.signIn("family@example.com");
  const std::string token = session.accessToken;

  Reply first = stand.post("/api/v1/paxolune/child/create",
                           {{"name", "小明"}, {"gender", 1}, {"birthday", "2020-03-07"}, {"avatar_emoji", "🐱"},
                            {"is_default", true}, {"preferences", "{}"}},
                           token);
  // Stops the test if the profile was refused, since its id is needed for the updates below.
  ASSERT_EQ(codeOf(first), 0) << first.raw;
  const json child = first.body["data"];
  EXPECT_EQ(child["name"], "小明");
  EXPECT_EQ(child["gender"], 1);
  EXPECT_EQ(child["birthday"], "2020-03-07");
  EXPECT_EQ(child["avatar_emoji"], "🐱");
  EXPECT_EQ(child["is_default"], true);
  EXPECT_EQ(child["preferences"], "{}");
  EXPECT_TRUE(std::regex_match(child["created_at"].get<std::string>(), kIsoWithZone));

  // Twelve Chinese characters are a full name; a new default takes over.
  Reply second = stand.post("/api/v1/paxolune/child/create",
                            {{"name", "一二三四五六七八九十百千"}, {"gender", 2}, {"is_default", true}}, token);
  ASSERT_EQ(codeOf(second), 0) << second.raw;
  const auto secondId = second.body["data"]["id"].get<long long>();
  // Copied out of the reply, which is a temporary: a reference into its body would be left
  // dangling once this statement ends.
  json list = stand.get("/api/v1/paxolune/child/list", token).body["data"]["list"];
  ASSERT_EQ(list.size(), 2u);
  // The profiles are expected in the order they were created. The first was made the default and
  // has to lose the mark when the second claims it.
  EXPECT_EQ(list[0]["is_default"], false);
  EXPECT_EQ(list[1]["is_default"], true);

  // Update: a missing gender is kept, a missing birthday is cleared.
  Reply updated = stand.post("/api/v1/paxolune/child/update",
                             {{"id", child["id"]}, {"name", " 小红 "}, {"avatar_emoji", "🐼"}}, token);
  ASSERT_EQ(codeOf(updated), 0) << updated.raw;
  EXPECT_EQ(updated.body["data"]["name"], "小红");
  EXPECT_EQ(updated.body["data"]["gender"], 1);
  EXPECT_TRUE(updated.body["data"]["birthday"].is_null());
  EXPECT_EQ(updated.body["data"]["avatar_emoji"], "🐼");

  // A birthday with a time of day is kept as given: the pages read only its leading date.
  Reply timed = stand.post("/api/v1/paxolune/child/update",
                           {{"id", child["id"]}, {"name", "小红"}, {"birthday", "2020-03-07T00:00:00+08:00"}}, token);
  ASSERT_EQ(codeOf(timed), 0) << timed.raw;
  EXPECT_EQ(timed.body["data"]["birthday"], "2020-03-07T00:00:00+08:00");

  // Another account sees none of it and cannot touch it.
  auto other = stand.signIn("other@example.com");
  EXPECT_TRUE(stand.get("/api/v1/paxolune/child/list", other.accessToken).body["data"]["list"].empty());
  // The id is a real one belonging to the first account, so a service that looked records up by id
  // alone would carry out the change. The answer is 404, as if there were no such profile.
  EXPECT_EQ(codeOf(stand.post("/api/v1/paxolune/child/update", {{"id", secondId}, {"name", "x"}}, other.accessToken)),
            404);
  EXPECT_EQ(codeOf(stand.post("/api/v1/paxolune/child/delete", {{"id", secondId}}, other.accessToken)), 404);

  // Deleting the default leaves the remaining profile as default.
  ASSERT_EQ(codeOf(stand.post("/api/v1/paxolune/child/delete", {{"id", secondId}}, token)), 0);
  // Read again, because the remaining profile was changed by a request that did not name it: it
  // lost the default to the second one and gets it back when that is deleted.
  list = stand.get("/api/v1/paxolune/child/list", token).body["data"]["list"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["is_default"], true);
}

TEST(History, PagesNewestFirstWithTotal) {
  RunningService stand;
  const std::string token = stand.signIn("h@example.com").accessToken;
  // The seed numbers the records, so the last one created can be recognised by its 45. Forty-five
  // is chosen to leave an incomplete third page of 20.
  for (int i = 1; i <= 45; ++i) {
    Reply created = stand.post("/api/v1/paxolune/history/create",
                               {{"template_code", "arithmetic"},
                                {"template_title", "口算练习"},
                                {"params", R"({"seed":)" + std::to_string(i) + R"(,"perPage":20})"},
                                {"page_count", 5}},
                               token);
    ASSERT_EQ(codeOf(created), 0) << created.raw;
  }
  std::vector<long long> seen;
  // The fourth page lies past the end. It must answer as an ordinary empty list with the total
  // still 45, not as an error.
  for (int page = 1; page <= 4; ++page) {
    Reply reply = stand.get("/api/v1/paxolune/history/list?page=" + std::to_string(page) + "&page_size=20", token);
    ASSERT_EQ(codeOf(reply), 0);
    EXPECT_EQ(reply.body["data"]["total"], 45);
    const json &list = reply.body["data"]["list"];
    // Pages 1 and 2 are full with 20 entries, page 3 has 45 - 40 = 5, and page 4 has none.
    EXPECT_EQ(list.size(), page < 3 ? 20u : page == 3 ? 5u : 0u);
    for (const auto &entry : list) {
      seen.push_back(entry["id"]);
      EXPECT_EQ(entry["template_code"], "arithmetic");
      EXPECT_EQ(entry["page_count"], 5);
      EXPECT_TRUE(entry["params"].is_string());
      EXPECT_TRUE(std::regex_match(entry["created_at"].get<std::string>(), kIsoWithZone));
    }
  }
  ASSERT_EQ(seen.size(), 45u);
  // Read from the back, the ids must not fall, so from the front they run from high to low.
  // Because the ids were gathered over all the pages, this checks the order across page borders
  // too.
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));  // newest first
  // The saved parameters come back as the same text, camelCase keys included.
  Reply newest = stand.get("/api/v1/paxolune/history/list?page=1&page_size=1", token);
  // Compared as text, not as parsed JSON. If the service parsed and rewrote the parameters with
  // sorted keys, perPage would come before seed and this would fail.
  EXPECT_EQ(newest.body["data"]["list"][0]["params"], R"({"seed":45,"perPage":20})");

  // The first id seen is the newest record's. The lists below give no page or size, so they also
  // show that both may be left out.
  ASSERT_EQ(codeOf(stand.post("/api/v1/paxolune/history/delete", {{"id", seen.front()}}, token)), 0);
  EXPECT_EQ(stand.get("/api/v1/paxolune/history/list", token).body["data"]["total"], 44);
  // An account that has saved nothing must get a total of 0: the count, like the list, covers the
  // caller's own records only.
  EXPECT_EQ(stand.get("/api/v1/paxolune/history/list", stand.signIn("x@example.com").accessToken)
                .body["data"]["total"],
            0);
}

TEST(Favourites, OnePerTemplateAndToggle) {
  RunningService stand;
  const std::string token = stand.signIn("f@example.com").accessToken;
  const std::string path = "/api/v1/paxolune/favorite/";
  ASSERT_EQ(codeOf(stand.post(path + "add", {{"template_code", "maze"}, {"params", R"({"seed":1})"}}, token)), 0);
  // A second add for the same template is accepted and replaces the saved parameters. The list
  // then has one entry, with seed 2.
  ASSERT_EQ(codeOf(stand.post(path + "add", {{"template_code", "maze"}, {"params", R"({"seed":2})"}}, token)), 0);
  json list = stand.get(path + "list", token).body["data"]["list"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["template_code"], "maze");
  EXPECT_EQ(list[0]["params"], R"({"seed":2})");
  EXPECT_TRUE(std::regex_match(list[0]["created_at"].get<std::string>(), kIsoWithZone));
  // The note is set on the service side and is left out while there is none.
  EXPECT_FALSE(list[0].contains("note"));
  struct NoteCase {
    json note;
    std::optional<std::string> shown;
  };
  // The order matters: the first case sets a note, so the null in the second has something to
  // remove. No value in shown means that the key must be absent, not present as null or as an
  // empty text.
  for (const NoteCase &c : {NoteCase{"寒假每日一练推荐", "寒假每日一练推荐"}, NoteCase{nullptr, std::nullopt},
                            NoteCase{"", std::nullopt}}) {
    // Set through the control, with the address in another case than at sign-in; it must still
    // reach the same account's favourite.
    Reply set = stand.post("/__control/favorite-note",
                           {{"account", "F@example.com"}, {"template_code", "maze"}, {"note", c.note}});
    ASSERT_EQ(codeOf(set), 0) << set.raw;
    json favorite = stand.get(path + "list", token).body["data"]["list"][0];
    if (c.shown) {
      EXPECT_EQ(favorite["note"], *c.shown);
    } else {
      EXPECT_FALSE(favorite.contains("note")) << favorite.dump();
    }
  }
  // The account exists but has no favourite for sudoku. A note cannot create one, so the answer is
  // 404.
  EXPECT_EQ(codeOf(stand.post("/__control/favorite-note",
                              {{"account", "f@example.com"}, {"template_code", "sudoku"}, {"note", "x"}})),
            404);

  ASSERT_EQ(codeOf(stand.post(path + "remove", {{"template_code", "maze"}}, token)), 0);
  EXPECT_TRUE(stand.get(path + "list", token).body["data"]["list"].empty());
  // Removing it a second time is an error, not a silent success, so a client can tell that its
  // view of the favourites was out of date.
  EXPECT_EQ(codeOf(stand.post(path + "remove", {{"template_code", "maze"}}, token)), 404);
}

TEST(Catalogue, TemplatesAndTopicsHaveThePagesShapes) {
  RunningService stand;
  Reply all = stand.get("/api/v1/paxolune/template/list");
  ASSERT_EQ(codeOf(all), 0);
  // A reference is enough here because the reply has a name and lives to the end of the test.
  // Taken from an unnamed reply, it would dangle.
  const json &list = all.body["data"]["list"];
  // The number belongs to the shipped catalogue and changes with it. Together with the 32 distinct
  // codes counted below, it shows that no code occurs twice.
  ASSERT_EQ(list.size(), 32u);
  std::set<std::string> codes;
  for (const auto &entry : list) {
    codes.insert(entry["code"].get<std::string>());
    for (const char *key : {"id", "code", "title", "description", "category", "icon", "status", "sort_order", "tags"})
      EXPECT_TRUE(entry.contains(key)) << key;
    // Status 0, which the next test gets for a hidden template, must not occur in the shipped
    // catalogue.
    EXPECT_TRUE(entry["status"] == 1 || entry["status"] == 2);
    EXPECT_TRUE(entry["tags"].is_array());
  }
  EXPECT_EQ(codes.size(), 32u);

  Reply puzzles = stand.get("/api/v1/paxolune/template/list?category=puzzle");
  ASSERT_EQ(codeOf(puzzles), 0);
  // Without this, a filter that returned nothing would pass, as the loop below would have no
  // entries to check.
  EXPECT_FALSE(puzzles.body["data"]["list"].empty());
  for (const auto &entry : puzzles.body["data"]["list"]) EXPECT_EQ(entry["category"], "puzzle");

  Reply active = stand.get("/api/v1/paxolune/topic/active");
  ASSERT_EQ(codeOf(active), 0);
  const json topic = active.body["data"];
  EXPECT_TRUE(std::regex_match(topic["theme_color"].get<std::string>(), std::regex("^#[0-9A-Fa-f]{6}$")));
  ASSERT_FALSE(topic["items"].empty());
  for (const auto &item : topic["items"]) {
    // Looks in the set of codes gathered above, so a topic cannot recommend a template that the
    // catalogue does not list.
    EXPECT_TRUE(codes.count(item["template_code"].get<std::string>()));
    // The parameters are served as a text holding JSON, not as a nested object, so they are parsed
    // here. An empty text is accepted.
    const std::string params = item["recommended_params"];
    if (!params.empty()) EXPECT_TRUE(json::parse(params).is_object());
  }
  // The active topic's slug goes into the query unescaped, so it has to consist of characters that
  // are plain in a URL. Both routes must give the same record.
  Reply same = stand.get("/api/v1/paxolune/topic/get?slug=" + topic["slug"].get<std::string>());
  EXPECT_EQ(same.body["data"], topic);
  Reply missing = stand.get("/api/v1/paxolune/topic/get?slug=no-such-topic");
  EXPECT_EQ(codeOf(missing), 404);
  EXPECT_EQ(missing.body["msg"], "专题不存在或已下架");
}

/// The data file is a setting that grows as generators land: a slip in it must stop the stand-in at
/// start, not reach the pages as a record they cannot draw.
TEST(Catalogue, DataThePagesCannotShowIsRefusedAtStart) {
  // A small document that loads, so a refusal below comes from the one value a case changes. In
  // these braces a list of pairs that each begin with a text becomes an object, and other lists
  // become arrays; the extra pair of braces around the template makes an array of one.
  const json good = {
      {"available", {"maze"}},
      {"templates",
       {{{"code", "maze"}, {"title", "趣味迷宫"}, {"description", "d"}, {"category", "puzzle"}, {"icon", "git-branch"},
         {"sort_order", 20}, {"tags", {"迷宫"}}}}},
      {"topics",
       {{{"slug", "s"}, {"active", true}, {"title", "t"}, {"subtitle", ""}, {"description", ""},
         {"theme_color", "#0EA5E9"}, {"cover_emoji", "❄️"},
         {"items", {{{"template_code", "maze"}, {"caption", "c"}, {"recommended_params", {{"count", 2}}}}}}}}}};
  const Catalogue loaded = Catalogue::fromJsonText(good.dump());
  EXPECT_EQ(loaded.templates(std::nullopt, std::nullopt)[0]["status"], 1);
  // The data holds the parameters as an object and the service hands them out as compact text. For
  // that reason a case below, which already has them as text in the data, must be refused.
  EXPECT_EQ(loaded.activeTopic().value()["items"][0]["recommended_params"], R"({"count":2})");

  // The pointer names the place in the good document to overwrite, and the fault is a piece of
  // text that the error message must contain.
  struct Case {
    const char *pointer;
    json value;
    const char *fault;
  };
  // Several values would do in another type, such as the text 20 for the number 20. They must be
  // refused, not converted.
  const std::vector<Case> cases = {
      {"/templates/0/category", "cooking", "unknown category"},
      {"/templates/0/icon", "rocket", "unknown icon"},
      {"/templates/0/sort_order", "20", "sort_order"},
      {"/templates/0/tags", {1, 2}, "tags"},
      {"/templates/0/title", nullptr, "title"},
      {"/topics/0/theme_color", "orange", "theme_color"},
      {"/topics/0/items/0/recommended_params", R"({"count":2})", "recommended_params"},
      {"/available", "maze", "available"},
  };
  for (const auto &c : cases) {
    json broken = good;
    // Writing through a pointer creates a member that is missing. A misspelt key would therefore
    // leave the good value in place, and the case would be reported as accepted.
    broken[json::json_pointer(c.pointer)] = c.value;
    // Caught by hand because the message matters as well as the throw: it has to name the fault,
    // so that whoever edits the data can find the slip.
    try {
      Catalogue::fromJsonText(broken.dump());
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const std::runtime_error &error) {
      EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
    }
  }
  json withdrawn = good;
  withdrawn["hidden"] = {"maze"};  // listed, but left out of search
  // The code still stands under available too, so this also settles which of the two wins: hidden
  // gives 0, where available alone gave 1.
  EXPECT_EQ(Catalogue::fromJsonText(withdrawn.dump()).templates(std::nullopt, std::nullopt)[0]["status"], 0);

  json twoActive = good;
  // The added topic is a copy and so is active as well. The route for the active topic answers
  // with a single record, so two of them must stop the load.
  twoActive["topics"].push_back(good["topics"][0]);
  EXPECT_THROW(Catalogue::fromJsonText(twoActive.dump()), std::runtime_error);
  json noColour = good;
  noColour["topics"][0]["theme_color"] = "";  // the pages fall back to their own colour
  EXPECT_NO_THROW(Catalogue::fromJsonText(noColour.dump()));
}

TEST(Devices, EveryIdentifierTheHostCanSendIsRegistered) {
  RunningService stand;
  const std::string token = stand.signIn("ids@example.com").accessToken;
  // Derived from the hardware, generated once, or whatever the host's fallback file holds.
  for (const char *id : {"px_0123456789abcdef0123456789abcdef", "pxf_01234567-89ab-cdef-0123-456789abcdef",
                         "office mac (2)", "设备一"}) {
    // No token is sent: a device registers before anybody has signed in. Binding, two lines on,
    // links it to the account and needs one.
    Reply registered = stand.post("/api/v1/paxolune/device/register",
                                  {{"device_id", id}, {"platform", "mac"}, {"app_version", "0.1.8"},
                                   {"os_version", "macOS 14.5"}});
    EXPECT_EQ(codeOf(registered), 0) << id << " -> " << registered.raw;
    EXPECT_EQ(codeOf(stand.post("/api/v1/paxolune/device/bind", {{"device_id", id}}, token)), 0) << id;
  }
  // One record for each identifier in the loop; the count has to follow if that list changes.
  EXPECT_EQ(stand.post("/__control/devices", json::object()).body["data"]["list"].size(), 4u);
}

TEST(Devices, RegisterSignedOutBindSignedIn) {
  RunningService stand;
  const json device = {{"device_id", "4c4c4544-0042"}, {"platform", "linux"}, {"app_version", "0.1.0"},
                       {"os_version", "Debian GNU/Linux 12"}};
  auto session = stand.signIn("dev@example.com");
  // Tried before the device is registered, with a valid token, so the 404 can only be about the
  // device.
  EXPECT_EQ(codeOf(stand.post("/api/v1/paxolune/device/bind", {{"device_id", "4c4c4544-0042"}}, session.accessToken)),
            404);  // the pages register again on 404
  ASSERT_EQ(codeOf(stand.post("/api/v1/paxolune/device/register", device)), 0);
  // The device exists by now and only the token is missing, so this 401 is about the sign-in
  // alone.
  EXPECT_EQ(stand.post("/api/v1/paxolune/device/bind", {{"device_id", "4c4c4544-0042"}}).status, 401);
  ASSERT_EQ(codeOf(stand.post("/api/v1/paxolune/device/bind", {{"device_id", "4c4c4544-0042"}}, session.accessToken)),
            0);
  json devices = stand.post("/__control/devices", json::object()).body["data"]["list"];
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0]["platform"], "linux");
  // Registering named no account, so the owner recorded here comes from the bind that was made
  // with the session's token.
  EXPECT_EQ(devices[0]["user_id"], session.userId);

  json requests = stand.post("/__control/requests", json::object()).body["data"]["list"];
  bool sawRegister = false;
  for (const auto &entry : requests) sawRegister |= entry["path"] == "/api/v1/paxolune/device/register";
  EXPECT_TRUE(sawRegister);
  // The record of requests keeps their bodies, and a sign-in body holds a code. It must be masked
  // there, while the other fields stay readable.
  for (const auto &entry : requests)
    if (entry["path"] == "/api/v1/user/verify-register") EXPECT_EQ(entry["body"]["verify_code"], "<hidden>");
}

// Replaces a file that is there already. Binary mode keeps line ends as given, so the bytes on
// disk are the ones that were signed. The stream is a temporary and closes at the end of its
// statement, before any request reads the file.
void writeFile(const std::filesystem::path &path, const std::string &text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// A release key of our own, signing in minisign's file forms as the release tool does.
struct ReleaseKey {
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES], secretKey[crypto_sign_SECRETKEYBYTES];
  // A random label, not a secret. It is written into the public key and into each signature, which
  // lets a checker tell a signature by another key from one that does not fit the bundle.
  unsigned char id[8];
  ReleaseKey() {
    // Has to come before the other libsodium calls. It returns 1 when the library is already set
    // up, as for the second key in a test, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium");
    crypto_sign_keypair(publicKey, secretKey);
    randombytes_buf(id, sizeof id);
  }
  static std::string base64(const std::string &bytes) {
    // The length from libsodium includes a terminating NUL: 3 bytes need 4 characters and give 5.
    // The last one is taken off below.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating NUL
    return text;
  }
  // The length is passed along because keys and signatures may contain zero bytes, where a C
  // string would end.
  std::string bytes(const unsigned char *data, std::size_t size) const {
    return std::string(reinterpret_cast<const char *>(data), size);
  }
  /// The public key file as base64, the form the application's setting holds.
  std::string publicText() const {
    // Base64 twice over: the inner line holds 2 + 8 + 32 = 42 bytes, the mark, the id and the key,
    // and the outer layer wraps the whole two-line file.
    return base64("untrusted comment: minisign public key\n" + base64("Ed" + bytes(id, 8) + bytes(publicKey, 32)) + "\n");
  }
  /// The signature file of the bundle as base64, the form a ".sig" beside the bundle holds.
  std::string sign(const std::string &bundle,
                   const std::string &trustedComment = "timestamp:1765951200\thashed\tversion:0.2.0\ttarget:linux-x86_64") const {
    unsigned char digest[64], signature[64], global[64];
    // Only this 64-byte hash of the bundle is signed, not the bundle itself. The capital ED in the
    // signature line below marks that form.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char *>(bundle.data()), bundle.size(),
                       nullptr, 0);
    crypto_sign_detached(signature, nullptr, digest, sizeof digest, secretKey);
    // The second signature covers the first one followed by the trusted comment, without the
    // comment's label or line end. This ties the version and target named there to this very
    // signature, so neither can be exchanged alone.
    const std::string signed_ = bytes(signature, 64) + trustedComment;
    crypto_sign_detached(global, nullptr, reinterpret_cast<const unsigned char *>(signed_.data()), signed_.size(),
                         secretKey);
    return base64("untrusted comment: signature from minisign secret key\n" +
                  base64("ED" + bytes(id, 8) + bytes(signature, 64)) + "\ntrusted comment: " + trustedComment + "\n" +
                  base64(bytes(global, 64)) + "\n");
  }
};

TEST(Updates, NoContentUntilANewerSignedReleaseIsPublished) {
  const ReleaseKey key;
  RunningService stand({.releaseKey = key.publicText(), .publicBase = "http://updates.example.test:8080"});
  const std::string check = "/api/v1/paxolune/updater?target=linux-x86_64&current_version=";
  // The address ends at the equals sign, so each check adds the version it claims to run. With
  // nothing published yet, the answer is 204 and not an error.
  EXPECT_EQ(stand.get(check + "0.1.0").status, 204);

  const auto shelf = stand.releaseFolder();
  // Written while the service is running and has already answered once. The release must be
  // noticed without a restart.
  writeFile(shelf / "manifest.json",
            R"({"version": "0.2.0", "pub_date": "2026-12-01T08:00:00Z", "notes": "[force] 修复打印",
                "platforms": {"linux-x86_64": {"file": "paxolune-0.2.0"}}})");
  writeFile(shelf / "paxolune-0.2.0", "bundle bytes");
  // A line end is added after the signature, as a text file may have one. The offer below must
  // carry the signature without it.
  writeFile(shelf / "paxolune-0.2.0.sig", key.sign("bundle bytes") + "\n");
  // The bundle address comes from the configured origin, whatever Host the client names.
  Reply offer = stand.get(check + "0.1.0", "", {{"Host", "attacker.example"}});
  ASSERT_EQ(offer.status, 200) << offer.raw;
  EXPECT_EQ(offer.body["version"], "0.2.0");
  EXPECT_EQ(offer.body["pub_date"], "2026-12-01T08:00:00Z");
  EXPECT_EQ(offer.body["notes"], "[force] 修复打印");
  // Signing again gives the same text, because Ed25519 signatures are deterministic and the key,
  // its id and the trusted comment have not changed.
  EXPECT_EQ(offer.body["signature"], key.sign("bundle bytes"));
  EXPECT_EQ(offer.body["url"], "http://updates.example.test:8080/releases/paxolune-0.2.0");
  Reply bundle = stand.get("/releases/paxolune-0.2.0");
  EXPECT_EQ(bundle.status, 200);
  EXPECT_EQ(bundle.raw, "bundle bytes");

  EXPECT_EQ(stand.get(check + "0.2.0").status, 204);
  // In text order 0.10.0 would come before 0.2.0 and be offered an older release.
  EXPECT_EQ(stand.get(check + "0.10.0").status, 204);  // compared as numbers, not text
  EXPECT_EQ(stand.get(check + "0.2.0-rc1").status, 200);  // a pre-release is before its release
  // The manifest names no file for this target. That counts as nothing to offer, not as a fault in
  // the release.
  EXPECT_EQ(stand.get("/api/v1/paxolune/updater?target=darwin-aarch64&current_version=0.1.0").status, 204);
  EXPECT_EQ(stand.get(check + "banana").status, 400);
  // Decoded, %2F is a slash, so the name points to a file one level above the release folder. It
  // must be answered as not found.
  EXPECT_EQ(stand.get("/releases/..%2Fservice.db").status, 404);
}

TEST(Updates, ABundleOverwrittenInPlaceIsCheckedAgain) {
  const ReleaseKey key;
  RunningService stand({.releaseKey = key.publicText()});
  const auto shelf = stand.releaseFolder();
  writeFile(shelf / "manifest.json", R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"file": "b"}}})");
  writeFile(shelf / "b", "bundle bytes");
  writeFile(shelf / "b.sig", key.sign("bundle bytes"));
  const std::string check = "/api/v1/paxolune/updater?target=linux-x86_64&current_version=0.1.0";
  // This first check has to succeed: it gives the service the chance to remember a good result,
  // which the overwritten file then puts to the test.
  ASSERT_EQ(stand.get(check).status, 200);
  // The same size, other bytes, and the modification time set back as it was.
  const auto written = std::filesystem::last_write_time(shelf / "b");
  writeFile(shelf / "b", "bundle BYTES");
  // Has to follow the write, which sets a new time. Both texts are 12 bytes long, so now neither
  // size nor time shows the change, and a result remembered by those two alone would still answer
  // 200.
  std::filesystem::last_write_time(shelf / "b", written);
  Reply reply = stand.get(check);
  EXPECT_EQ(reply.status, 500) << reply.raw;
  EXPECT_NE(reply.body.value("msg", "").find("does not match the bundle"), std::string::npos) << reply.raw;
}

/// Releases that must not be offered: each answers a 500 whose message, and the log, give the cause.
TEST(Updates, ABadReleaseIsNotOfferedAndTheCauseIsLogged) {
  const ReleaseKey key, otherKey;
  // The file is called b, the name under which the loop below writes the bundle and its signature.
  const std::string goodManifest = R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"file": "b"}}})";
  // An empty signature means that no signature file is written. No cause means that the release is
  // in order but not newer, so only the status is checked.
  struct Case {
    const char *name;
    std::string manifest, bundle, signature;
    int status;
    const char *cause;  // in the reply's message and in the log
  };
  const std::vector<Case> cases = {
      {"no signature", goodManifest, "bundle", "", 500, "has no signature"},
      {"a signature that is no signature", goodManifest, "bundle", "c2lnbmF0dXJl", 500, "not a minisign signature"},
      {"a bundle changed after signing", goodManifest, "bundle!", key.sign("bundle"), 500, "does not match the bundle"},
      {"signed with another key", goodManifest, "bundle", otherKey.sign("bundle"), 500, "another key"},
      {"a trusted comment swapped",
       goodManifest, "bundle",
       [&] {
         // The signature file with its trusted comment line replaced.
         std::string file;
         const std::string text = key.sign("bundle");
         // As large as the base64 text, which is more than enough, since four characters hold at
         // most three bytes. The call below reports the length really used.
         std::vector<unsigned char> decoded(text.size());
         std::size_t length = 0;
         sodium_base642bin(decoded.data(), decoded.size(), text.data(), text.size(), nullptr, &length, nullptr,
                           sodium_base64_VARIANT_ORIGINAL);
         file.assign(decoded.begin(), decoded.begin() + static_cast<long>(length));
         // The text replaced is 20 characters long, 10 for the label and 10 for the number. Both
         // signatures stay as they were, so the bundle still matches its own and only the one over
         // the comment can give the swap away.
         file.replace(file.find("timestamp:1765951200"), 20, "timestamp:1999999999");
         return ReleaseKey::base64(file);
       }(),
       500, "trusted comment"},
      {"a manifest that is not JSON", R"({"version": "0.2.0",)", "bundle", key.sign("bundle"), 500, "not valid JSON"},
      {"a manifest that is a list", "[]", "bundle", key.sign("bundle"), 500, "not a JSON object"},
      {"a version that is no version", R"({"version": "zwei", "platforms": {}})", "bundle", key.sign("bundle"), 500,
       "is not a version"},
      {"notes that are a number", R"({"version": "0.2.0", "notes": 5, "platforms": {}})", "bundle", key.sign("bundle"),
       500, "notes is not a text"},
      {"no platforms", R"({"version": "0.2.0"})", "bundle", key.sign("bundle"), 500, "platforms is missing"},
      {"a file name that leaves the folder", R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"file": "../b"}}})",
       "bundle", key.sign("bundle"), 500, "is not a file name"},
      // A genuine bundle of another release must not be offered under this manifest's version.
      {"signed as an older version", goodManifest, "bundle", key.sign("bundle", "timestamp:1\tversion:0.1.0"), 500,
       "signed as 0.1.0"},
      {"signed without a version", goodManifest, "bundle", key.sign("bundle", "timestamp:1\thashed"), 500,
       "does not name the version"},
      {"signed for another target", goodManifest, "bundle", key.sign("bundle", "version:0.2.0\ttarget:linux-aarch64"), 500,
       "signed for linux-aarch64"},
      {"a pre-release of the running version", R"({"version": "0.1.0-rc1", "platforms": {"linux-x86_64": {"file": "b"}}})",
       "bundle", key.sign("bundle"), 204, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new service for each case, with its own release folder and log, so neither a file nor a
    // logged cause can carry over from the case before.
    RunningService stand({.releaseKey = key.publicText()});
    writeFile(stand.releaseFolder() / "manifest.json", c.manifest);
    writeFile(stand.releaseFolder() / "b", c.bundle);
    if (!c.signature.empty()) writeFile(stand.releaseFolder() / "b.sig", c.signature);
    Reply reply = stand.get("/api/v1/paxolune/updater?target=linux-x86_64&current_version=0.1.0");
    EXPECT_EQ(reply.status, c.status) << reply.raw;
    // Here the release is 0.1.0-rc1 and the client runs 0.1.0. A pre-release comes before its
    // release, so the answer is 204 and there is no cause to look for.
    if (!c.cause) continue;
    EXPECT_EQ(codeOf(reply), 500);
    EXPECT_NE(reply.body.value("msg", "").find(c.cause), std::string::npos) << reply.raw;
    bool logged = false;
    // The line must begin with the mark and hold the cause itself; finding the two in different
    // lines does not count.
    for (const auto &line : stand.lines()) logged |= line.find("[releases]") == 0 && line.find(c.cause) != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

/// Requests with bad input: each must be refused with a non-zero code and leave every record as it was.
TEST(BadInput, IsRefusedAndChangesNothing) {
  RunningService stand;
  auto session = stand.signIn("bad@example.com");
  const std::string token = session.accessToken;
  // The records made here, one of each kind, give a faulty write something to change or delete,
  // which the comparison at the end would show.
  stand.post("/api/v1/paxolune/child/create", {{"name", "小明"}, {"gender", 1}}, token);
  stand.post("/api/v1/paxolune/history/create",
             {{"template_code", "arithmetic"}, {"template_title", "口算练习"}, {"params", "{}"}, {"page_count", 2}},
             token);
  stand.post("/api/v1/paxolune/favorite/add", {{"template_code", "maze"}, {"params", "{}"}}, token);
  stand.post("/api/v1/paxolune/device/register",
             {{"device_id", "dev-1"}, {"platform", "linux"}, {"app_version", "0.1.0"}, {"os_version", "12"}});
  // An array of four whole replies, with the profiles at index 0. Totals, ids and times are all
  // part of the comparison.
  auto snapshot = [&] {
    return json{stand.get("/api/v1/paxolune/child/list", token).body,
                stand.get("/api/v1/paxolune/history/list", token).body,
                stand.get("/api/v1/paxolune/favorite/list", token).body,
                stand.post("/__control/devices", json::object()).body};
  };
  const json before = snapshot();
  // A real id, so the update cases that use it fail on their bad name or gender and not because
  // the profile is unknown.
  const long long childId = before[0]["data"]["list"][0]["id"];

  struct Case {
    const char *path;
    json body;
  };
  // One character more than the twelve that the profile test accepts as a full name.
  const std::string thirteen = "一二三四五六七八九十百千万";
  // Some rows hold a sensible value in the wrong type, such as the profile's own id as text, which
  // must not be converted. The last sends an array where an object is due. The parameters of 70000
  // characters exceed the field's limit, not the request's, so they too are answered with 200 and
  // a code.
  const std::vector<Case> posts = {
      {"/api/v1/paxolune/child/create", {{"name", ""}}},
      {"/api/v1/paxolune/child/create", {{"name", "   "}}},
      {"/api/v1/paxolune/child/create", {{"name", thirteen}}},
      {"/api/v1/paxolune/child/create", {{"name", "😀😀😀😀😀😀😀"}}},  // 14 UTF-16 units
      {"/api/v1/paxolune/child/create", {{"name", 12}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"gender", 3}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"gender", "1"}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"birthday", "2020-02-30"}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"birthday", "yesterday"}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"birthday", "2020-03-07T25:00"}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"preferences", "not json"}}},
      {"/api/v1/paxolune/child/create", {{"name", "小红"}, {"is_default", "yes"}}},
      {"/api/v1/paxolune/child/create", {{"name", "a\nb"}}},
      {"/api/v1/paxolune/child/update", {{"name", "小红"}}},
      {"/api/v1/paxolune/child/update", {{"id", std::to_string(childId)}, {"name", "小红"}}},
      {"/api/v1/paxolune/child/update", {{"id", 999999}, {"name", "小红"}}},
      {"/api/v1/paxolune/child/update", {{"id", childId}, {"name", thirteen}}},
      {"/api/v1/paxolune/child/update", {{"id", childId}, {"name", "小红"}, {"gender", -1}}},
      {"/api/v1/paxolune/child/delete", {{"id", 0}}},
      {"/api/v1/paxolune/child/delete", {{"id", 999999}}},
      {"/api/v1/paxolune/child/delete", {{"id", 1.5}}},
      {"/api/v1/paxolune/history/create",
       {{"template_code", "Bad Code"}, {"params", "{}"}, {"page_count", 1}}},
      {"/api/v1/paxolune/history/create", {{"template_code", "maze"}, {"page_count", 1}}},
      {"/api/v1/paxolune/history/create", {{"template_code", "maze"}, {"params", 7}, {"page_count", 1}}},
      {"/api/v1/paxolune/history/create", {{"template_code", "maze"}, {"params", "{}"}, {"page_count", 0}}},
      {"/api/v1/paxolune/history/create", {{"template_code", "maze"}, {"params", "{}"}, {"page_count", 2.5}}},
      {"/api/v1/paxolune/history/create", {{"template_code", "maze"}, {"params", "{}"}, {"page_count", "3"}}},
      {"/api/v1/paxolune/history/create",
       {{"template_code", "maze"}, {"params", "{}"}, {"page_count", 1}, {"child_id", 999999}}},
      {"/api/v1/paxolune/history/create",
       {{"template_code", "maze"}, {"params", std::string(70000, 'x')}, {"page_count", 1}}},
      {"/api/v1/paxolune/history/delete", {{"id", 999999}}},
      {"/api/v1/paxolune/favorite/add", {{"params", "{}"}}},
      {"/api/v1/paxolune/favorite/add", {{"template_code", "../maze"}, {"params", "{}"}}},
      {"/api/v1/paxolune/favorite/add", {{"template_code", "maze"}, {"params", json::object()}}},
      {"/api/v1/paxolune/favorite/remove", {{"template_code", "sudoku"}}},
      {"/api/v1/paxolune/device/register",
       {{"device_id", "dev-2"}, {"platform", "beos"}, {"app_version", "0.1.0"}, {"os_version", "1"}}},
      {"/api/v1/paxolune/device/register",
       {{"device_id", "dev\t2"}, {"platform", "linux"}, {"app_version", "0.1.0"}, {"os_version", "1"}}},
      {"/api/v1/paxolune/device/register",
       {{"device_id", "   "}, {"platform", "linux"}, {"app_version", "0.1.0"}, {"os_version", "1"}}},
      {"/api/v1/paxolune/device/register", {{"device_id", "dev-2"}, {"platform", "linux"}}},
      {"/api/v1/paxolune/device/bind", {{"device_id", ""}}},
      {"/api/v1/paxolune/device/bind", {{"device_id", "dev-unknown"}}},
      {"/api/v1/user/send-code", {{"application_id", 4}, {"type", "email"}, {"account", "bad@example.com"}}},
      {"/api/v1/user/send-code", {{"application_id", 5}, {"type", "sms"}, {"account", "bad@example.com"}}},
      {"/api/v1/user/send-code", {{"application_id", 5}, {"type", "email"}, {"account", "bad@example.c"}}},
      {"/api/v1/user/send-code", {{"application_id", 5}, {"type", "email"}, {"account", 42}}},
      {"/api/v1/user/verify-register",
       {{"application_id", 5}, {"type", "email"}, {"account", "bad@example.com"}, {"verify_code", "12345"}}},
      {"/api/v1/user/verify-register",
       {{"application_id", 5}, {"type", "email"}, {"account", "bad@example.com"}, {"verify_code", "abcdef"}}},
      {"/api/api-vemo/v1/user/refresh-token", {{"refresh_token", ""}}},
      {"/api/api-vemo/v1/user/refresh-token", {{"refresh_token", "not-a-token"}}},
      {"/api/v1/paxolune/child/create", json::array({"小明"})},
  };
  // The token goes with each request, even where none is needed, so a refusal is about the input.
  // Status 200 confirms it: a missing sign-in would be 401.
  for (const auto &item : posts) {
    Reply reply = stand.post(item.path, item.body, token);
    EXPECT_EQ(reply.status, 200) << item.path << " " << item.body.dump();
    EXPECT_NE(codeOf(reply), 0) << item.path << " " << item.body.dump() << " -> " << reply.raw;
    EXPECT_FALSE(reply.body.value("msg", "").empty());
  }
  // Sent as raw text, since the first two are no JSON and could not be built as a value. The other
  // two are valid JSON but not objects, and must be refused just the same.
  for (const char *raw : {"{", "", "null", "\"text\""}) {
    Reply reply = stand.postRaw("/api/v1/paxolune/history/create", raw, token);
    EXPECT_EQ(codeOf(reply), 400) << raw;
  }
  // Pages count from 1 and 101 is over the largest page size. A number parser that stops at the
  // first other character would read 1e3 as page 1, so the whole text has to be checked.
  for (const char *query : {"/api/v1/paxolune/history/list?page=0", "/api/v1/paxolune/history/list?page_size=101",
                            "/api/v1/paxolune/history/list?page=abc", "/api/v1/paxolune/history/list?page=1e3",
                            "/api/v1/paxolune/template/list?category=cooking",
                            "/api/v1/paxolune/template/list?status=5", "/api/v1/paxolune/topic/get"}) {
    Reply reply = stand.get(query, token);
    EXPECT_EQ(reply.status, 200) << query;
    EXPECT_NE(codeOf(reply), 0) << query;
  }
  // No code was sent for the refused addresses.
  EXPECT_FALSE(stand.printedCode("bad@example.c").has_value());
  // Compared only after the posts, the raw bodies and the queries, so a change made by any one of
  // them shows here.
  EXPECT_EQ(snapshot(), before);
}

TEST(Envelope, UnknownPathsAndMissingTokensAnswerEnvelopes) {
  RunningService stand;
  Reply unknown = stand.get("/api/v1/paxolune/nothing-here");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(codeOf(unknown), 404);
  // The path exists, but for POST. A wrong method is answered like an unknown path, with 404 in
  // both the status and the code.
  Reply wrongMethod = stand.get("/api/v1/paxolune/child/create");
  EXPECT_EQ(wrongMethod.status, 404);
  EXPECT_EQ(codeOf(wrongMethod), 404);
  Reply signedOut = stand.get("/api/v1/paxolune/history/list");
  EXPECT_EQ(signedOut.status, 401);
  EXPECT_EQ(codeOf(signedOut), 401);
  // A token that is no token gets the same 401 as none at all.
  EXPECT_EQ(stand.get("/api/v1/paxolune/history/list", "0000").status, 401);
  // Two MiB of spaces, sent without a token. The answer must be 413 and not 401, so the size is
  // judged before the sign-in and before the body is parsed.
  Reply tooLarge = stand.postRaw("/api/v1/paxolune/history/create", std::string(2 * 1024 * 1024, ' '));
  EXPECT_EQ(tooLarge.status, 413);
  EXPECT_EQ(codeOf(tooLarge), 413);
  EXPECT_EQ(stand.get("/api/v1/paxolune/template/list").header("Content-Type"), "application/json; charset=utf-8");
}

TEST(Listening, ASecondStandInCannotTakeTheSamePort) {
  RunningService first;
  // The second service has its own database and cache, so the port is the only thing the two
  // compete for.
  ServiceConfig config;
  config.port = first.port();
  config.databasePath = first.dataFolder() / "second.db";
  config.cacheFolder = first.dataFolder() / "second-cache";
  Service second(config);
  // Binding must fail outright. Were the port shared, both could listen and a client's requests
  // might reach either one.
  EXPECT_EQ(second.bind(), -1);
}

TEST(Concurrency, ParallelWritesAllLand) {
  RunningService stand;
  const std::string token = stand.signIn("many@example.com").accessToken;
  std::vector<std::thread> writers;
  // Atomic because the eight threads may add to it at the same time.
  std::atomic<int> refused{0};
  for (int w = 0; w < 8; ++w) {
    // The threads refer to the token, the counter and the service by reference. That holds because
    // they are joined before the test ends and those go out of scope.
    writers.emplace_back([&] {
      // Each thread has a client of its own, so the writes overlap instead of waiting for one
      // another on a shared connection.
      httplib::Client client("127.0.0.1", stand.port());
      // Only a hang may fail this: a busy machine can take many seconds over each write, and a
      // client that gave up after the library's default five seconds would count a write that lands.
      client.set_connection_timeout(std::chrono::minutes(1));
      client.set_read_timeout(std::chrono::minutes(1));
      client.set_write_timeout(std::chrono::minutes(1));
      for (int i = 0; i < 10; ++i) {
        auto result = client.Post("/api/v1/paxolune/history/create", {{"Authorization", "Bearer " + token}},
                                  R"({"template_code":"sudoku","template_title":"儿童数独","params":"{}","page_count":1})",
                                  "application/json");
        // No reply at all counts as a refusal; the test for it comes first, because without a
        // result there is no body to parse.
        if (!result || json::parse(result->body).value("code", -1) != 0) ++refused;
      }
    });
  }
  // Needed before the counter and the total are read, and before the vector goes, as destroying a
  // thread that is still joinable ends the program.
  for (auto &writer : writers) writer.join();
  EXPECT_EQ(refused, 0);
  // 8 threads with 10 writes each make 80. The total is checked apart from the replies, since a
  // write could be confirmed and still be lost.
  EXPECT_EQ(stand.get("/api/v1/paxolune/history/list", token).body["data"]["total"], 80);
}

}  // namespace
}  // namespace paxolune::service::testing
