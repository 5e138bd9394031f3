// Builds a catalogue folder from a folder of square pixel pictures.
//
//   catalogue-build --pictures DIR --out DIR [--base-url URL] [--video NAME]...
//
// The folder it writes (catalogue.json, images/) is what catalogue-server, nginx or any static
// host serves; docs/catalogue.md has the details.
#include <cstdio>
#include <string>

#include "catalogue_folder.h"

int main(int argc, char** argv) {
  catalogue::BuildOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--pictures" && hasValue) {
      options.pictures = argv[++i];
    } else if (arg == "--out" && hasValue) {
      options.out = argv[++i];
    } else if (arg == "--base-url" && hasValue) {
      options.baseUrl = argv[++i];
      if (!options.baseUrl.empty() && options.baseUrl.back() != '/') options.baseUrl += '/';
    } else if (arg == "--video" && hasValue) {
      options.video.insert(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: catalogue-build --pictures DIR --out DIR [--base-url URL] [--video NAME]...\n");
      return 2;
    }
  }
  if (options.pictures.empty() || options.out.empty()) {
    std::fprintf(stderr,
                 "usage: catalogue-build --pictures DIR --out DIR [--base-url URL] [--video NAME]...\n");
    return 2;
  }
  catalogue::BuildResult result;
  std::string error;
  bool ok = catalogue::BuildCatalogueFolder(options, result, error);
  for (const std::string& problem : result.problems) std::fprintf(stderr, "left out %s\n", problem.c_str());
  if (!ok) {
    std::fprintf(stderr, "catalogue-build: %s\n", error.c_str());
    return 1;
  }
  std::printf("catalogue-build: %zu pictures in %s/catalogue.json\n", result.names.size(),
              options.out.c_str());
  return result.problems.empty() ? 0 : 1;
}
