// Serves a catalogue folder (catalogue.json and images/, as catalogue-build writes them).
//
//   CATALOGUE_SECRET_KEY=... catalogue-server --root DIR [--host 127.0.0.1] [--port N]
//       [--port-file FILE] [--verbose] [--fault KIND [--fault-scope all|document|images]
//       [--redirect-to URL] [--stall-seconds S] [--huge-bytes N]]
//   catalogue-server --public --root DIR [...]
//
// The key comes from the environment, never the command line, which other users can read.
// --public serves the document to anyone and takes no key (a catalogue beside a public page).
// --port 0 (the default) takes a free port; the port is printed, and written to --port-file.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue_server.h"
#include "engine/files/atomic_file.h"

namespace {

// Set by the handler and polled by main. A signal handler may write this type, and volatile makes
// the waiting loop read it afresh.
volatile std::sig_atomic_t stopSignal = 0;

void OnSignal(int) {
  stopSignal = 1;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: CATALOGUE_SECRET_KEY=KEY catalogue-server --root DIR [--host ADDRESS] [--port N] "
      "[--port-file FILE] [--public] [--verbose] [--fault stall|huge|redirect-file|redirect-host|"
      "giant-png|random|drip] [--fault-scope all|document|images] [--redirect-to URL] [--stall-seconds S] "
      "[--huge-bytes N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  catalogue::ServerOptions options;
  std::string portFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    bool ok = true;
    if (arg == "--root") {
      ok = value(options.root);
    } else if (arg == "--host") {
      ok = value(options.host);
    } else if (arg == "--port") {
      ok = value(text) && (options.port = std::atoi(text.c_str()), options.port >= 0 && options.port < 65536);
    } else if (arg == "--port-file") {
      ok = value(portFile);
    } else if (arg == "--public") {
      options.publicDocument = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--fault") {
      ok = value(text) && catalogue::ParseFault(text, options.fault);
    } else if (arg == "--fault-scope") {
      ok = value(text) && (text == "all" || text == "document" || text == "images");
      options.faultScope = text == "document" ? catalogue::FaultScope::Document
                           : text == "images" ? catalogue::FaultScope::Images
                                              : catalogue::FaultScope::All;
    } else if (arg == "--redirect-to") {
      ok = value(options.redirectTo);
    } else if (arg == "--stall-seconds") {
      ok = value(text) && (options.stallSeconds = std::atof(text.c_str())) > 0;
    } else if (arg == "--huge-bytes") {
      ok = value(text) && (options.hugeBytes = std::atoll(text.c_str())) > 0;
    } else {
      ok = false;
    }
    if (!ok) return Usage();
  }
  if (options.root.empty()) return Usage();
  if (const char* key = std::getenv("CATALOGUE_SECRET_KEY")) options.secretKey = key;
  if (options.publicDocument)
    std::printf("catalogue-server: public catalogue: the document goes to anyone; no key is checked\n");

  catalogue::CatalogueServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "catalogue-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("catalogue-server: serving %s at %s\n", options.root.c_str(), server.Url().c_str());
  std::fflush(stdout);
  if (!portFile.empty()) {
    if (auto written = engine::WriteFileAtomic(portFile, std::to_string(server.port()) + "\n"); !written) {
      std::fprintf(stderr, "catalogue-server: cannot write %s: %s\n", portFile.c_str(),
                   written.error().c_str());
      return 1;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stopSignal) {
    struct timespec pause = {0, 100'000'000};
    nanosleep(&pause, nullptr);
  }
  server.Stop();
  return 0;
}
