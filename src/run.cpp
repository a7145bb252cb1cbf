/*
 * Starts the application in two stages: a helper thread builds the context from the embedded
 * assets, then the builder runs the event loop with it. The thread and its creator share one
 * ContextJob, and joining the thread hands the result back. A failure in either stage prints one
 * line to stderr and ends the process, with status 101 for the context and 1 for the run itself.
 */
#include "src/run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "runtime/app.h"
#include "runtime/context.h"
#include "runtime/text.h"

namespace paxolune {

// Generated with the build: the compressed front end.
const AssetTable& embedded_asset_table();

namespace {

constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

// The result stays empty until the thread stores one, so "never stored" can be told apart from a
// stored failure.
struct ContextJob {
  AssetProvider assets;
  std::optional<Result<std::unique_ptr<AppContext>>> result;
};

[[noreturn]] void fatal(const std::string& line, int status) {
  std::fprintf(stderr, "%s\n", escape_controls(line).c_str());
  std::fflush(stderr);
  std::exit(status);
}

// The context is built on a thread of its own with a large stack, and start-up waits for it.
std::unique_ptr<AppContext> build_context_on_thread(AssetProvider assets) {
  // The job lives in this stack frame while the thread writes to it, so the join must come before
  // any return; it also makes the result visible here without a lock.
  ContextJob job{assets, std::nullopt};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStackBytes);
  pthread_t thread;
  const int created = pthread_create(
      &thread, &attributes,
      [](void* data) -> void* {
        auto* j = static_cast<ContextJob*>(data);
        j->result.emplace(build_context(compiled_context(), j->assets));
        return nullptr;
      },
      &job);
  // The attributes matter only while the thread is created, so they are released on success and
  // failure alike.
  pthread_attr_destroy(&attributes);
  if (created != 0) fatal("unable to create thread with 8MiB stack", 101);
  pthread_setname_np(thread, "paxolune-context");
  pthread_join(thread, nullptr);
  if (!job.result || !*job.result)
    fatal("failed to create the generated application context: " +
              (job.result ? job.result->error() : std::string("the context thread ended without a context")),
          101);
  return std::move(job.result->value());
}

}  // namespace

int run(int argc, char** argv) {
  AppBuilder builder = make_app_builder();
  std::unique_ptr<AppContext> context = build_context_on_thread(AssetProvider(embedded_asset_table()));
  auto status = builder.run(std::move(context), RunOptions::from(argc, argv));
  if (!status) fatal("error while running the application: " + status.error(), 1);
  return *status;
}

}  // namespace paxolune
