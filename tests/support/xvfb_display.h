#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace testing_support {

// An X server of our own (Xvfb) on a display number it picks itself, ended with this object. SDL
// opens windows on it once DISPLAY names it; Mesa draws there on the CPU (llvmpipe).
class XvfbDisplay {
 public:
  // None when Xvfb is not installed or does not start (the reason in `error`).
  static std::optional<XvfbDisplay> Start(int width, int height, std::string& error);
  XvfbDisplay(XvfbDisplay&& other) noexcept;
  XvfbDisplay& operator=(XvfbDisplay&&) = delete;
  ~XvfbDisplay();

  // ":N"
  const std::string& name() const { return name_; }

 private:
  XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
  pid_t pid_ = -1;
  std::string name_;
};

// True when an Xvfb binary is on PATH.
bool XvfbInstalled();

// Keeps Mesa's driver (the *_dri.so that a GL context loaded) mapped until the process ends: what
// it still holds at exit stays reachable through its own globals, where an unloaded driver's
// blocks would be reported as leaks from an unknown module.
void KeepGlDriverLoaded();

}  // namespace testing_support
