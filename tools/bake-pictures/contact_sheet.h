#pragma once

#include <string>
#include <vector>

#include "palette.h"

namespace bake {

struct SheetEntry {
  int number = 0;
  const Reduced* picture = nullptr;
};

// Every picture at 4x on a checkerboard (so white and transparent differ), in number order,
// each labelled "number  tiles T  colours C".
bool WriteContactSheet(const std::string& path, const std::string& title,
                       const std::vector<SheetEntry>& entries);

}  // namespace bake
