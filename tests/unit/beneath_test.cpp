/*
 * Changes the disk between the scope check and the file operation, and expects the operation to
 * stay below the scope folder all the same. Each case gets a checked path from the authority, lets
 * its `meanwhile` step replace a folder or file by a link, and then writes, makes folders or asks
 * for existence through the chosen resolver. That order is the point of the test: a swap before
 * the check would exercise the check instead of the open. The other tests give climbing, absolute
 * and NUL-holding paths straight to the functions that must refuse them.
 */
#include "runtime/beneath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <functional>
#include <optional>

#include "runtime/authority.h"
#include "runtime/compiled_context.h"
#include "runtime/subprocess.h"
#include "src/commands/commands.h"
#include "test_folders.h"

using namespace paxolune;
namespace fs = std::filesystem;

namespace {

// Puts a link where a folder was, as another program could between the scope check and the open.
void swap_for_link(const std::string& path, const std::string& target) {
  // Renaming frees the name for the link, which cannot be created over an existing entry, and
  // works on a folder that still has files in it.
  fs::rename(path, path + ".moved");
  fs::create_directory_symlink(target, path);
}

enum class Operation { write, make_folder, make_folders, exists };

struct Case {
  const char* what;
  Operation operation;
  std::string path;                                  // below the application cache
  // Null when nothing interferes. `outside` is a folder beside the home, where a followed link
  // would lead.
  std::function<void(const std::string& cache, const std::string& outside)> meanwhile;  // after the check
  // For `exists`, success means that the file is reported as present; an error and a plain "no"
  // both count as false.
  bool succeeds;
};

std::string resolver_name(Resolver resolver) { return resolver == Resolver::kernel ? "openat2" : "openat walk"; }

}  // namespace

// Every level is resolved below the admitting scope folder and no link is followed, whether the
// kernel does it (openat2) or the level-by-level walk that stands in where it cannot.
TEST(Beneath, ALinkSwappedInAfterTheCheckLeadsNowhere) {
  const std::vector<Case> cases = {
      {"a plain write", Operation::write, "prints/sheet.pdf", nullptr, true},
      {"a write into a new folder level", Operation::write, "prints/sub/sheet.pdf", nullptr, true},
      {"a parent folder swapped for a link", Operation::write, "prints/sub/sheet.pdf",
       [](auto& cache, auto& outside) { swap_for_link(cache + "/prints/sub", outside); }, false},
      {"a grandparent folder swapped for a link", Operation::write, "prints/sub/sheet.pdf",
       [](auto& cache, auto& outside) {
         // Gives the link's target the same inner folder. prints/sub/sheet.pdf would then lead to
         // outside/sub/sheet.pdf if the link were followed; without the folder the write would
         // fail for a missing parent and prove nothing.
         fs::create_directories(outside + "/sub");
         swap_for_link(cache + "/prints", outside);
       },
       false},
      {"the scope folder itself swapped for a link", Operation::write, "prints/sheet.pdf",
       [](auto& cache, auto& outside) {
         // As above, the target needs its own prints folder so that a followed link would reach a
         // place that can be written.
         fs::create_directories(outside + "/prints");
         swap_for_link(cache, outside);
       },
       false},
      {"the file swapped for a link", Operation::write, "prints/sheet.pdf",
       [](auto& cache, auto& outside) {
         // The link points at a file that exists, so an open with O_TRUNC that followed it would
         // empty "theirs", and the content check at the end would show it.
         fs::remove(cache + "/prints/sheet.pdf");
         fs::create_symlink(outside + "/sheet.pdf", cache + "/prints/sheet.pdf");
       },
       false},
      {"a folder made", Operation::make_folder, "prints/new", nullptr, true},
      {"folders made on the way", Operation::make_folders, "prints/sub/a/b", nullptr, true},
      {"folders made through a swapped parent", Operation::make_folders, "prints/sub/a/b",
       [](auto& cache, auto& outside) { swap_for_link(cache + "/prints/sub", outside); }, false},
      {"a folder made through a swapped parent", Operation::make_folder, "prints/sub/a",
       [](auto& cache, auto& outside) { swap_for_link(cache + "/prints/sub", outside); }, false},
      {"an existing file", Operation::exists, "prints/sub/sheet.pdf", nullptr, true},
      {"an existing file seen through a swapped parent", Operation::exists, "prints/sub/sheet.pdf",
       [](auto& cache, auto& outside) { swap_for_link(cache + "/prints/sub", outside); }, false},
  };

  // The walk is tested on every kernel; openat2 joins only where the kernel has it, and the
  // message keeps a shorter run from passing unnoticed.
  std::vector<Resolver> resolvers{Resolver::walk};
  if (kernel_resolves_beneath()) resolvers.push_back(Resolver::kernel);
  else std::cerr << "this kernel has no openat2: only the walk was tested\n";

  for (const Resolver resolver : resolvers) {
    for (const auto& c : cases) {
      // A fresh tree for each pair of resolver and case, because the cases rename folders and
      // leave links behind.
      test_support::TempFolder temp;
      const AppPaths paths = test_support::folders_inside(temp.path());
      const std::string cache = paths.app_cache;
      const std::string outside = temp.mkdir("outside");
      temp.write("outside/sheet.pdf", "theirs");
      // The literal paths have to name the same folder as paths.app_cache, or the cases would work
      // on a tree that was never prepared.
      temp.mkdir("home/.cache/com.paxolune.desk/prints/sub");
      temp.write("home/.cache/com.paxolune.desk/prints/sheet.pdf", "old");
      // Laid down for `exists` alone, so that the write into prints/sub has to create its file.
      if (c.operation == Operation::exists) temp.write("home/.cache/com.paxolune.desk/prints/sub/sheet.pdf", "ours");
      auto authority = Authority::build(compiled_context(), paths);
      ASSERT_TRUE(authority) << authority.error();
      const std::string label = std::string(c.what) + " (" + resolver_name(resolver) + ")";

      // The tree is still untouched here, so every case is admitted, and a refusal can come only
      // from the operation below.
      auto checked = authority->check_path("fs", cache + "/" + c.path);
      ASSERT_TRUE(checked) << label << ": " << checked.error();
      EXPECT_EQ(checked->root(), cache) << label;
      if (c.meanwhile) c.meanwhile(cache, outside);

      bool succeeded = false;
      std::string error;
      switch (c.operation) {
        case Operation::write: {
          auto fd = open_checked(*checked, O_WRONLY | O_CREAT | O_TRUNC, 0644, resolver);
          succeeded = fd.ok();
          if (fd) EXPECT_EQ(::write(fd->get(), "new", 3), 3);
          else error = fd.error();
          break;
        }
        case Operation::make_folder:
        case Operation::make_folders: {
          // The flag asks for missing parents too: prints/sub/a/b needs `a` made first, while
          // prints/new has its parent already.
          auto made = make_folder_checked(*checked, c.operation == Operation::make_folders, resolver);
          succeeded = made.ok();
          if (made) EXPECT_TRUE(fs::is_directory(checked->str())) << label;
          else error = made.error();
          break;
        }
        case Operation::exists: {
          auto found = exists_checked(*checked, resolver);
          succeeded = found.ok() && *found;
          if (!found) error = found.error();
          break;
        }
      }
      EXPECT_EQ(succeeded, c.succeeds) << label << ": " << error;
      // Read back by name only after a success: in a refused case the same name may lead through
      // the link to the outside file.
      if (c.operation == Operation::write && c.succeeds) {
        EXPECT_EQ(test_support::read_file(checked->str()), "new") << label;
      }
      // Whatever happened, nothing outside the scope was written or made.
      EXPECT_EQ(test_support::read_file(outside + "/sheet.pdf"), "theirs") << label;
      // `sub` and `prints` may be there because the cases make them as link targets. A folder made
      // through the link, such as outside/a for prints/sub/a/b, fails the test.
      for (const auto& entry : fs::recursive_directory_iterator(outside))
        EXPECT_TRUE(entry.path() == outside + "/sheet.pdf" || entry.path() == outside + "/sub" ||
                    entry.path() == outside + "/prints")
            << label << " left " << entry.path();
    }
  }
}

TEST(Beneath, RefusesClimbingAndAbsoluteRelatives) {
  test_support::TempFolder temp;
  temp.write("inside/a.txt", "a");
  // Really exists, so the refusals of "../b.txt" and of its absolute path cannot be mistaken for a
  // missing file.
  temp.write("b.txt", "b");
  const UniqueFd dir(::open((temp.path() + "/inside").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (const Resolver resolver : {Resolver::walk, Resolver::automatic}) {
    EXPECT_TRUE(open_beneath(dir.get(), "a.txt", O_RDONLY, 0, resolver));
    EXPECT_FALSE(open_beneath(dir.get(), "../b.txt", O_RDONLY, 0, resolver));
    EXPECT_FALSE(open_beneath(dir.get(), temp.path() + "/b.txt", O_RDONLY, 0, resolver));
    // The length 7 counts the five characters of a.txt, the NUL and the x. Cut at the NUL, the
    // name would be a.txt, which opens two checks earlier.
    EXPECT_FALSE(open_beneath(dir.get(), std::string("a.txt\0x", 7), O_RDONLY, 0, resolver));
  }
}

// A NUL ends a C string: anything after it would silently name another file or argument.
TEST(NulInPaths, IsRefusedBeforeAnyProgramOrFileSeesIt) {
  test_support::TempFolder temp;
  const std::string bin = temp.mkdir("bin");
  const std::string seen = temp.path() + "/seen";
  temp.write("bin/lp", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + seen + "'\necho 'request id is PDF-1'\n");
  fs::permissions(bin + "/lp", fs::perms::owner_all);
  // Copied into a string because the pointer getenv returns may not survive the setenv that
  // follows.
  const std::string old_path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + old_path).c_str(), 1);

  const std::string nul(1, '\0');
  struct Case {
    std::string path;
    std::optional<std::string> printer;
  };
  // Cut at the NUL, the first path would print another file, the second would be empty, and the
  // third would name the printer "Office".
  const Case cases[] = {
      {"/tmp/other.pdf" + nul + "/home/me/sheet.pdf", std::nullopt},
      {nul + "/tmp/sheet.pdf", std::nullopt},
      {"/tmp/sheet.pdf", "Office" + nul + "-o"},
  };
  for (const auto& c : cases) {
    auto answer = print_pdf(c.path, c.printer);
    EXPECT_FALSE(answer) << "lp ran with " << test_support::read_file(seen);
    EXPECT_FALSE(fs::exists(seen));
  }
  // The process runner refuses such an argument by itself too, not only the print command above
  // it.
  EXPECT_FALSE(run_program({"echo", "a" + nul + "b"}));
  setenv("PATH", old_path.c_str(), 1);
}
