// The local stand-in for the web service and the content host. Development and tests only.
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <iostream>
#include <string>
#include <thread>

#include "server.h"

namespace {

using paxolune::service::Service;
using paxolune::service::ServiceConfig;

// Printed on standard output for --help and on standard error after a usage error. The option loop
// in main does not read it, so an option or default changed there must be changed here too.
constexpr const char *kUsage = R"(usage: paxolune-service [options]

The local stand-in for the paxolune web service and content host, on http://127.0.0.1:<port>.
Sign-in codes are printed on standard output (there is no mail server).

options:
  --port N           port on 127.0.0.1 (default 10003; 0 picks a free one and prints it)
  --data PATH        SQLite database file (default: $XDG_DATA_HOME/paxolune-service/service.db,
                     i.e. ~/.local/share/paxolune-service/service.db); pictures are cached beside it
  --release-dir DIR  folder with manifest.json and the update bundles (default: releases/ beside the database)
  --release-key KEY  minisign public key (a .pub file, or its base64 text) update bundles must be signed
                     with (default: the key the application is built with)
  --base-url URL     origin of the addresses handed out, e.g. update bundles (default: http://127.0.0.1:<port>)
  --test-controls    enable the test control endpoints under /__control/
  --fixed-code CODE  answer every sign-in with this six-digit code instead of a random one
  --access-ttl SECS  lifetime of access tokens in seconds (default 7200)
  --help             print this text
)";

// Tries XDG_DATA_HOME, then HOME, then the working directory. A variable that is set but empty
// counts as unset; otherwise the path would become relative.
std::filesystem::path defaultDataFolder() {
  if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "paxolune-service";
  if (const char *home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "paxolune-service";
  return std::filesystem::current_path() / "paxolune-service-data";
}

// Exits with 2, which tells a wrong command line from a failure at run time, where main returns 1.
[[noreturn]] void usageError(const std::string &message) {
  std::cerr << "paxolune-service: " << message << "\n\n" << kUsage;
  std::exit(2);
}

long numberArgument(const std::string &flag, const std::string &text, long min, long max) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    // stol stops at the first character it cannot use, so "80x" gives 80 with used at 2 of 3 and
    // is refused. Text without a number, or one too large for long, throws and ends in the same
    // message below.
    if (used == text.size() && value >= min && value <= max) return value;
  } catch (const std::exception &) {
  }
  usageError(flag + " expects a number from " + std::to_string(min) + " to " + std::to_string(max));
}

}  // namespace

// Reads the options, derives the folders, prepares signals and descriptor limits, then binds and
// runs. Nothing is created on disk before the options have been accepted.
int main(int argc, char **argv) {
  ServiceConfig config;
  // Kept apart from the config because its default depends on the database path, which is only
  // settled after the loop; the order of --data and --release-dir therefore does not matter.
  std::optional<std::filesystem::path> releaseFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Moves i on to the value, so the loop does not read it as an option; call it once per option.
    // The next argument is taken whatever it looks like.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usageError(flag + " needs a value");
      return argv[++i];
    };
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (flag == "--port") {
      config.port = static_cast<int>(numberArgument(flag, value(), 0, 65535));
    } else if (flag == "--data") {
      config.databasePath = value();
    } else if (flag == "--release-dir") {
      releaseFolder = std::filesystem::path(value());
    } else if (flag == "--release-key") {
      const std::string key = value();
      std::ifstream file(key);
      // A value that names a readable regular file is replaced by the file's whole content; any
      // other value is taken as the key text itself.
      if (std::filesystem::is_regular_file(key) && file) {
        config.releaseKey.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      } else {
        config.releaseKey = key;
      }
    } else if (flag == "--base-url") {
      // Scheme, host and optional port only: a path or even a trailing slash is refused.
      static const std::regex origin(R"(^https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?$)");
      config.publicBase = value();
      if (!std::regex_match(config.publicBase, origin)) usageError("--base-url expects an origin like http://127.0.0.1:10003");
    } else if (flag == "--test-controls") {
      config.testControls = true;
    } else if (flag == "--fixed-code") {
      std::string code = value();
      // Checked and kept as text, so a code such as 004217 keeps its leading zeros.
      if (code.size() != 6 || code.find_first_not_of("0123456789") != std::string::npos)
        usageError("--fixed-code expects six digits");
      config.fixedCode = code;
    } else if (flag == "--access-ttl") {
      // From one second to 365 days, which is 31,536,000 seconds.
      config.accessTtlSeconds = numberArgument(flag, value(), 1, 365L * 24 * 3600);
    } else {
      usageError("unknown option " + flag);
    }
  }
  if (config.databasePath.empty()) config.databasePath = defaultDataFolder() / "service.db";
  // Made absolute first, because a bare file name such as service.db has no parent path; this way
  // its folder is the working directory.
  const std::filesystem::path dataFolder = std::filesystem::absolute(config.databasePath).parent_path();
  config.releaseFolder = releaseFolder.value_or(dataFolder / "releases");
  config.cacheFolder = dataFolder / "picture-cache";

  // Stop cleanly on Ctrl-C or a kill: a thread of our own waits for the signal, so the server can be
  // stopped from ordinary code rather than from a signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must happen before any thread is started: new threads inherit the mask, and a thread without
  // it could receive SIGTERM and end the process at once. sigwait also needs the signals blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Connections waiting for their requests hold a descriptor each, not a worker: let them have as
  // many descriptors as the system allows this process, not the default 1,024.
  if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    // Raising the soft limit up to the hard one needs no privilege. If the call fails, the old
    // limit stays and the start goes on.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  try {
    // The folder has to exist before the service is built with a database path inside it.
    std::filesystem::create_directories(dataFolder);
    Service service(config);
    // With --port 0 the system chooses, so the port printed below comes from here and not from the
    // config.
    const int port = service.bind();
    if (port < 0) {
      std::cerr << "paxolune-service: cannot listen on " << config.host << ":" << config.port
                << " (is another stand-in running?)\n";
      return 1;
    }
    // Detached, since without a signal it would wait for ever and could not be joined. It takes
    // the signal set by copy, but the service by reference.
    std::thread([&service, stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      service.stop();
      // Idle kept-alive connections hold their worker until their time-out; every answered request
      // has already committed its data, so do not wait for them longer than a moment.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      std::cout << "[service] stopped" << std::endl;
      // Ends the process without running destructors or flushing streams, which is why the line
      // above uses endl. If run() returns within that second, main finishes the normal way first.
      std::_Exit(0);
    }).detach();
    // The port is already bound when this line appears, and endl flushes it, so a script reading
    // the output through a pipe can wait for it.
    std::cout << "[service] listening on http://" << config.host << ":" << port << std::endl;
    std::cout << "[service] data: " << config.databasePath.string() << std::endl;
    std::cout << "[service] sign-in codes are printed here" << (config.testControls ? "; test controls on" : "")
              << std::endl;
    service.run();
    std::cout << "[service] stopped" << std::endl;
  } catch (const std::exception &error) {
    // Catches what is thrown from creating the folder up to run(), and reports it as one line with
    // exit code 1.
    std::cerr << "paxolune-service: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
