#pragma once

#include <string>

namespace app {

// The asset folder says whose it is and which version of its layout it holds in this file, so a
// wrong folder is an error at start instead of a game without its pictures.
inline constexpr const char* ASSET_MANIFEST = "hueville-assets.json";
// The version this build reads: raised whenever the folder changes in a way an older build cannot
// read (and so must be raised in assets/hueville-assets.json too).
inline constexpr int ASSETS_VERSION = 1;

// The game's assets when no --assets is given, found from the binary's own path (whatever the
// working folder), the first of these that holds a manifest:
//   BIN/../share/games/hueville   Debian's games layout (/usr/games/hueville)
//   BIN/../share/hueville         an install prefix (PREFIX/bin/hueville)
//   BIN/assets                    a build folder (a link to the source tree's assets/ the build makes)
// Empty, with `error` saying where it looked, when none does: a binary copied out of its prefix
// finds nothing rather than the folder it was built in.
std::string DefaultAssetDir(std::string& error);
// The same from a given binary path (tests).
std::string AssetDirForBinary(const std::string& binaryPath, std::string& error);

// Where the catalogues (locale/) and the fonts cut for them (fonts/), which the build makes, are:
// inside `assetDir` once installed; in a build folder, its generated/ beside the binary (or one
// folder up, for the tests' binaries). `assetDir` itself when neither holds them (the game then
// speaks English only and says so in the log).
std::string GeneratedAssetDir(const std::string& assetDir);

// True when `folder` is the game's asset folder of ASSETS_VERSION; else false with one line
// naming the folder.
bool CheckAssetFolder(const std::string& folder, std::string& error);

}  // namespace app
