#pragma once

#include <string>
#include <vector>

#include "palette.h"

namespace catalogue {

struct SheetPicture {
  std::string name;
  const bake::Reduced* picture = nullptr;
};

// The pictures of one category at 2x, on a flat background (a checkerboard would cost the sheet
// several times its bytes), each labelled with its name and "tiles T colours C".
bool WriteCategorySheet(const std::string& path, const std::string& title,
                        const std::vector<SheetPicture>& pictures);

}  // namespace catalogue
