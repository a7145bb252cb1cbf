// The pure parts of self-update: version order, the endpoint's manifest, minisign signatures, the
// order of download events and the atomic install.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "runtime/update/download.h"
#include "runtime/update/install.h"
#include "runtime/update/manifest.h"
#include "runtime/update/signature.h"
#include "runtime/update/version.h"
#include "test_folders.h"

namespace paxolune::update {
namespace {

TEST(UpdateVersion, OrdersBySemanticVersionPrecedence) {
  struct Case {
    const char *candidate, *current;
    bool newer;
  } cases[] = {
      {"0.2.0", "0.1.8", true},
      {"0.1.10", "0.1.9", true},  // numbers, not text
      {"0.1.8", "0.1.8", false},
      {"0.1.7", "0.1.8", false},
      {"1.0.0", "1.0.0-rc.1", true},  // a release follows its pre-releases
      {"1.0.0-rc.1", "1.0.0", false},
      {"1.0.0-rc.2", "1.0.0-rc.1", true},
      {"1.0.0-rc.10", "1.0.0-rc.9", true},  // numeric identifiers compare as numbers
      {"1.0.0-beta", "1.0.0-alpha.1", true},
      {"1.0.0-alpha.1", "1.0.0-alpha", true},  // more identifiers come later
      {"1.0.0-alpha.beta", "1.0.0-alpha.1", true},  // text after numbers
      {"v0.2.0", "0.1.8", true},
      {"0.2.0+build.7", "0.2.0", false},  // build metadata does not order
      {"0.2", "0.1.8", false},  // malformed never counts as newer
      {"0.2.0.1", "0.1.8", false},
      {"01.2.0", "0.1.8", false},
      {"0.2.0-", "0.1.8", false},
      {"0.2.0-a..b", "0.1.8", false},
      {"0.2.0", "garbage", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_newer(c.candidate, c.current), c.newer) << c.candidate << " vs " << c.current;
}

TEST(UpdateManifest, ReadsTheEndpointsReplyAndNamesWhatIsWrong) {
  auto release = parse_release(R"({"version":"0.2.0","pub_date":"2026-12-01T08:00:00Z","notes":"[force] 修复",
    "url":"http://127.0.0.1:10003/releases/paxolune-0.2.0-linux-x86_64","signature":"c2ln"})");
  ASSERT_TRUE(release) << release.error();
  EXPECT_EQ(release->version, "0.2.0");
  EXPECT_EQ(release->date, "2026-12-01T08:00:00Z");
  EXPECT_EQ(release->notes, "[force] 修复");
  EXPECT_EQ(release->url, "http://127.0.0.1:10003/releases/paxolune-0.2.0-linux-x86_64");
  EXPECT_EQ(release->signature, "c2ln");

  auto minimal = parse_release(R"({"version":"0.2.0","url":"https://a/b","signature":"x"})");
  ASSERT_TRUE(minimal) << minimal.error();
  EXPECT_EQ(minimal->notes, "");

  struct Bad {
    const char* text;
    const char* says;
  } bad[] = {
      {"not json", "not a JSON object"},
      {"[1]", "not a JSON object"},
      {R"({"url":"http://a/b","signature":"x"})", "no `version`"},
      {R"({"version":"latest","url":"http://a/b","signature":"x"})", "not a semantic version"},
      {R"({"version":2,"url":"http://a/b","signature":"x"})", "`version` is not text"},
      {R"({"version":"0.2.0","signature":"x"})", "no `url`"},
      {R"({"version":"0.2.0","url":"file:///etc/passwd","signature":"x"})", "not an http or https address"},
      {R"({"version":"0.2.0","url":"http://a/b"})", "no `signature`"},
      {R"({"version":"0.2.0","url":"http://a/b","signature":""})", "signature is empty"},
      {R"({"version":"0.2.0","url":"http://a/b","signature":"x","notes":[]})", "`notes` is not text"},
  };
  for (const auto& b : bad) {
    auto parsed = parse_release(b.text);
    ASSERT_FALSE(parsed) << b.text;
    EXPECT_NE(parsed.error().find(b.says), std::string::npos) << parsed.error();
  }
}

std::string b64(const std::vector<unsigned char>& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

/** A throw-away key pair and minisign texts made with it, as the release tool makes them. */
struct TestKey {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  std::vector<unsigned char> id{1, 2, 3, 4, 5, 6, 7, 8};
  TestKey() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(pk, sk);
  }
  std::string public_key_setting() const {
    std::vector<unsigned char> raw{'E', 'd'};
    raw.insert(raw.end(), id.begin(), id.end());
    raw.insert(raw.end(), pk, pk + sizeof pk);
    const std::string file = "untrusted comment: minisign public key\n" + b64(raw) + "\n";
    return b64({file.begin(), file.end()});
  }
  std::string sign(const std::vector<unsigned char>& bundle, const std::string& trusted = "timestamp:1 file:x") const {
    unsigned char digest[64];
    crypto_generichash(digest, sizeof digest, bundle.data(), bundle.size(), nullptr, 0);
    unsigned char sig[64];
    crypto_sign_detached(sig, nullptr, digest, sizeof digest, sk);
    std::vector<unsigned char> raw{'E', 'D'};
    raw.insert(raw.end(), id.begin(), id.end());
    raw.insert(raw.end(), sig, sig + 64);
    std::vector<unsigned char> global_message(sig, sig + 64);
    global_message.insert(global_message.end(), trusted.begin(), trusted.end());
    unsigned char global[64];
    crypto_sign_detached(global, nullptr, global_message.data(), global_message.size(), sk);
    const std::string file = "untrusted comment: signature\n" + b64(raw) + "\ntrusted comment: " + trusted + "\n" +
                             b64({global, global + 64}) + "\n";
    return b64({file.begin(), file.end()});
  }
};

std::string decoded(const std::string& base64_text) {
  std::string out(base64_text.size(), '\0');
  size_t length = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), base64_text.data(), base64_text.size(),
                    nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
  out.resize(length);
  return out;
}

TEST(UpdateSignature, AcceptsOnlyTheBundleSignedWithTheConfiguredKey) {
  TestKey key, other;
  other.id = {9, 9, 9, 9, 9, 9, 9, 9};
  const std::vector<unsigned char> bundle{'E', 'L', 'F', 0, 1, 2, 3};
  const std::string signature = key.sign(bundle);

  EXPECT_TRUE(verify_texts(key.public_key_setting(), signature, bundle));
  // Both files also come as their plain text.
  EXPECT_TRUE(verify_texts(decoded(key.public_key_setting()), decoded(signature), bundle));

  std::vector<unsigned char> tampered = bundle;
  tampered[3] ^= 1;
  auto refused = verify_texts(key.public_key_setting(), signature, tampered);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("does not verify"), std::string::npos) << refused.error();

  std::vector<unsigned char> truncated(bundle.begin(), bundle.end() - 1);
  EXPECT_FALSE(verify_texts(key.public_key_setting(), signature, truncated));

  auto wrong_key = verify_texts(key.public_key_setting(), other.sign(bundle), bundle);
  ASSERT_FALSE(wrong_key);
  EXPECT_NE(wrong_key.error().find("not with the configured key"), std::string::npos) << wrong_key.error();

  // Same key id, different key: the signature itself fails.
  TestKey impostor;
  EXPECT_FALSE(verify_texts(key.public_key_setting(), impostor.sign(bundle), bundle));

  // A trusted comment swapped after signing breaks the global signature.
  std::string text = decoded(signature);
  text.replace(text.find("timestamp:1"), 11, "timestamp:2");
  auto swapped = verify_texts(key.public_key_setting(), text, bundle);
  ASSERT_FALSE(swapped);
  EXPECT_NE(swapped.error().find("trusted comment"), std::string::npos);

  EXPECT_FALSE(verify_texts("bm90IGEga2V5", signature, bundle));
  EXPECT_FALSE(verify_texts(key.public_key_setting(), "c2ln", bundle));
  EXPECT_FALSE(verify_texts(key.public_key_setting(), "", bundle));
}

TEST(UpdateSignature, InstallsABundleOnlyAsTheVersionItsSignatureNames) {
  TestKey key;
  const std::vector<unsigned char> bundle{'E', 'L', 'F', 7};
  const ExpectedRelease expected{"0.2.0", "0.1.9", "linux-x86_64"};
  struct Case {
    const char* comment;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"timestamp:1\tfile:x\thashed\tversion:0.2.0\ttarget:linux-x86_64", nullptr},
      {"timestamp:1\tfile:x\thashed\tversion:0.2.0", nullptr},
      {"timestamp:1\tfile:x\thashed\tversion:v0.2.0+build.7", nullptr},
      // The replay: a genuine older bundle under a newer manifest version.
      {"timestamp:1\tfile:x\thashed\tversion:0.1.8", "offered as 0.2.0 but its signature is for version 0.1.8"},
      {"timestamp:1\tfile:x\thashed", "does not name the version"},
      {"timestamp:1 file:x version:0.2.0", "does not name the version"},
      {"version:0.2.0\ttarget:linux-aarch64", "signed for linux-aarch64, not for linux-x86_64"},
      {"version:0.2.0\tversion:0.1.8", "names its version more than once"},
      {"version:0.2.0\ttarget:linux-x86_64\ttarget:linux-aarch64", "names its target more than once"},
  };
  for (const auto& c : cases) {
    auto outcome = verify_release(key.public_key_setting(), key.sign(bundle, c.comment), bundle, expected);
    if (!c.refusal) {
      EXPECT_TRUE(outcome) << c.comment << ": " << outcome.error();
    } else {
      ASSERT_FALSE(outcome) << c.comment;
      EXPECT_NE(outcome.error().find(c.refusal), std::string::npos) << c.comment << ": " << outcome.error();
    }
  }
  // The signed version must also be newer than what runs, whatever the manifest says.
  auto same = verify_release(key.public_key_setting(), key.sign(bundle, "version:0.1.9"), bundle, {"0.1.9", "0.1.9", "linux-x86_64"});
  ASSERT_FALSE(same);
  EXPECT_NE(same.error().find("not newer than the running 0.1.9"), std::string::npos) << same.error();
  // The bytes are still checked first.
  std::vector<unsigned char> tampered = bundle;
  tampered[0] ^= 1;
  EXPECT_FALSE(verify_release(key.public_key_setting(), key.sign(bundle, "version:0.2.0"), tampered, expected));
}

TEST(UpdateDownload, SendsStartedProgressFinishedInOrderAndRefusesWrongLengths) {
  std::vector<std::string> events;
  auto record = [&](const Json& e) {
    events.push_back(e["event"].get<std::string>() +
                     (e.contains("data") && e["data"].contains("contentLength") ? ":" + e["data"]["contentLength"].dump() : "") +
                     (e.contains("data") && e["data"].contains("chunkLength") ? ":" + e["data"]["chunkLength"].dump() : ""));
  };
  const std::vector<std::uint8_t> a(3, 1), b(2, 2);

  BundleDownload whole(5, 100, record);
  ASSERT_TRUE(whole.start());
  ASSERT_TRUE(whole.add(a));
  ASSERT_TRUE(whole.add(b));
  ASSERT_TRUE(whole.finish());
  EXPECT_EQ(events, (std::vector<std::string>{"Started:5", "Progress:3", "Progress:2", "Finished"}));
  EXPECT_EQ(whole.bytes().size(), 5u);

  events.clear();
  BundleDownload unknown_length(std::nullopt, 100, record);
  ASSERT_TRUE(unknown_length.start());
  ASSERT_TRUE(unknown_length.add(a));
  ASSERT_TRUE(unknown_length.finish());
  EXPECT_EQ(events, (std::vector<std::string>{"Started", "Progress:3", "Finished"}));

  struct Bad {
    std::optional<std::uint64_t> length;
    std::uint64_t limit;
    int chunks;  // chunks of three bytes before the end
    const char* says;
    std::vector<std::string> sent;
  } bad[] = {
      {9, 100, 2, "truncated: 6 of 9", {"Started:9", "Progress:3", "Progress:3"}},
      {4, 100, 2, "longer than the announced 4", {"Started:4", "Progress:3"}},
      {200, 100, 0, "too large", {}},
      {std::nullopt, 5, 2, "too large", {"Started", "Progress:3"}},
      {std::nullopt, 100, 0, "empty", {"Started"}},
  };
  for (const auto& c : bad) {
    events.clear();
    BundleDownload d(c.length, c.limit, record);
    Status outcome = d.start();
    for (int i = 0; outcome && i < c.chunks; ++i) outcome = d.add(a);
    if (outcome) outcome = d.finish();
    ASSERT_FALSE(outcome) << c.says;
    EXPECT_NE(outcome.error().find(c.says), std::string::npos) << outcome.error();
    EXPECT_EQ(events, c.sent) << c.says;  // never "Finished" after a refusal
    EXPECT_TRUE(d.bytes().empty());
    EXPECT_FALSE(d.finish());
  }
}

TEST(UpdateInstall, ReplacesTheExecutableWholeOrLeavesItAlone) {
  test_support::TempFolder temp;
  const std::string target = temp.write("app/paxolune", "old executable");
  ::chmod(target.c_str(), 0750);
  const std::vector<std::uint8_t> fresh{'n', 'e', 'w'};

  ASSERT_TRUE(install_executable(target, fresh));
  EXPECT_EQ(test_support::read_file(target), "new");
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  // No temporary file is left beside it.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(temp.path() + "/app")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);

  // A target that is missing or a folder, and a folder that cannot be written, change nothing.
  EXPECT_FALSE(install_executable(temp.path() + "/app/missing", fresh));
  EXPECT_FALSE(install_executable(temp.mkdir("a-folder"), fresh));
  EXPECT_FALSE(install_executable(target, {}));
  EXPECT_EQ(test_support::read_file(target), "new");
  auto unwritable = install_executable("/proc/self/comm", fresh);  // a folder where no file can be created
  ASSERT_FALSE(unwritable);
  EXPECT_NE(unwritable.error().find("cannot write the update"), std::string::npos) << unwritable.error();
}

TEST(UpdateInstall, RemovesOnlyItsOwnLeftoversAtStart) {
  test_support::TempFolder temp;
  const std::string target = temp.write("app/paxolune", "executable");
  temp.write("app/.paxolune.update-Ab12Cd", "an install that never finished");
  temp.write("app/.paxolune.update-Zz99Yy", "another one");
  // Not ours by name: a longer suffix, another program's, the executable itself, a folder of the name.
  temp.write("app/.paxolune.update-Ab12Cd7", "keep");
  temp.write("app/.other.update-Ab12Cd", "keep");
  temp.mkdir("app/.paxolune.update-Folder");
  // A link of our naming is left alone, and what it names is never followed.
  const std::string outside = temp.write("outside/precious", "keep");
  ::symlink(outside.c_str(), (temp.path() + "/app/.paxolune.update-Link01").c_str());

  EXPECT_EQ(remove_install_leftovers(target), 2);
  std::vector<std::string> left;
  for (auto& entry : std::filesystem::directory_iterator(temp.path() + "/app")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.update-Ab12Cd", ".paxolune.update-Ab12Cd7", ".paxolune.update-Folder",
                                            ".paxolune.update-Link01", "paxolune"}));
  EXPECT_EQ(test_support::read_file(outside), "keep");
  EXPECT_EQ(remove_install_leftovers(temp.path() + "/missing/paxolune"), 0);
}

TEST(UpdateInstall, LeavesAPackageManagedExecutableToThePackageManager) {
  test_support::TempFolder temp;
  const std::string mine = temp.write("home/.local/bin/paxolune", "executable");
  const std::string packaged = temp.write("usr/bin/paxolune", "executable");
  const std::string info = temp.mkdir("dpkg-info");
  temp.write("dpkg-info/paxolune.list", "/.\n/usr\n/usr/bin\n" + packaged + "\n");
  temp.write("dpkg-info/other.list", "/usr/bin/other\n");

  EXPECT_FALSE(owned_by_package_manager(mine, info));
  EXPECT_TRUE(owned_by_package_manager(packaged, info));
  EXPECT_EQ(why_not_replaceable(mine, info), std::nullopt);
  auto packaged_reason = why_not_replaceable(packaged, info);
  ASSERT_TRUE(packaged_reason.has_value());
  EXPECT_NE(packaged_reason->find("package manager"), std::string::npos) << *packaged_reason;
  // A folder listed by a package is not the file: only the exact path counts.
  EXPECT_FALSE(owned_by_package_manager(temp.path() + "/usr/bin", info));
}

}  // namespace
}  // namespace paxolune::update
