#pragma once

#include <string_view>

namespace game::toggle_setting {

// The settings toggles store a flag as int 1 or 0 and save at once, so a switch survives the app
// being killed before it reaches the background.
bool Read(std::string_view key, int defaultValue);
void Write(std::string_view key, bool value);
void Save();

}  // namespace game::toggle_setting
