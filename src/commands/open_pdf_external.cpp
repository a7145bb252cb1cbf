// Opens a print copy in the user's default PDF viewer. Only an existing regular .pdf file inside
// the cache's "prints" folder is opened: the page cannot hand any other file to a viewer.
#include <sys/stat.h>

#include "runtime/scope.h"
#include "runtime/subprocess.h"
#include "runtime/text.h"
#include "src/commands/commands.h"

namespace paxolune {

Result<std::string> open_pdf_external(const AppPaths& paths, const std::string& path) {
  log_line("[open_pdf_external] path=" + path);
  auto canonical = canonical_path(path);
  if (!canonical) return fail("open refused: " + canonical.error() + " path=" + path);
  struct stat info;
  if (::stat(canonical->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return fail("open refused: not an existing regular file path=" + path);
  if (canonical->size() < 4 || to_lower_ascii(canonical->substr(canonical->size() - 4)) != ".pdf")
    return fail("open refused: not a .pdf file path=" + path);
  auto prints = canonical_path(paths.app_cache + "/prints");
  if (!prints || !PathPattern::exact(*prints, true).matches(*canonical) || *canonical == *prints)
    return fail("open refused: only print copies in the application cache's prints folder are opened path=" + path);

  auto run = run_program({"xdg-open", *canonical});
  if (!run) return fail("open spawn failed: " + run.error());
  if (!run->succeeded()) return fail("open exit code=" + run->exit_code_text() + ": " + lossy_utf8(run->err));
  return std::string("opened");
}

}  // namespace paxolune
