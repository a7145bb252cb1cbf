// Throw-away folders for tests, and application folders that live inside them.
#pragma once

#include <string>

#include "runtime/app_paths.h"

namespace paxolune::test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  /** Creates the folder (and parents) below the temporary folder; returns its path. */
  std::string mkdir(const std::string& relative) const;
  /** Writes a file below the temporary folder; returns its path. */
  std::string write(const std::string& relative, const std::string& content) const;

 private:
  std::string path_;
};

/** The application's and the user's folders, all inside `root` (home at root/home). */
AppPaths folders_inside(const std::string& root);

std::string read_file(const std::string& path);

}  // namespace paxolune::test_support
