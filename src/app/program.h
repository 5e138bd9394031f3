#pragma once

namespace app {

// The whole program: command line, settings, then the window or the headless script run.
// Returns the exit code: 0 done, 1 a script line failed or the program could not start,
// 2 a usage error or unusable settings.
int RunProgram(int argc, const char* const* argv);

}  // namespace app
