#pragma once

#include <set>
#include <string>
#include <vector>

namespace catalogue {

struct BuildOptions {
  std::string pictures;  // folder of square pixel pictures (PNG or JPEG), one per catalogue entry
  std::string out;       // gets catalogue.json and images/
  // Prefix of the image addresses; empty: addresses relative to the document ("images/a.png").
  std::string baseUrl;
  // Item names whose pictures open only after a rewarded video.
  std::set<std::string> video;
};

struct BuildResult {
  std::vector<std::string> names;     // in catalogue order
  std::vector<std::string> problems;  // pictures left out, and why
};

// "sea_turtle" -> "Sea turtle": the display name of a picture the index does not name.
std::string DisplayNameOf(const std::string& itemName);

// Builds a catalogue folder: for every picture NAME.png (NAME a plain item name; NAME_gray.png
// files are skipped) images/NAME.png with alpha snapped to fully transparent or opaque, its gray
// twin images/NAME_gray.png (luma of each opaque pixel, opaque; transparent elsewhere, as the
// built-in pictures are made) and catalogue.json listing them with their display names. An
// index.txt in the pictures folder ("NAME CATEGORY Display name" per line) gives each listed
// picture its category, its display name and its place in the catalogue's order; pictures it does
// not list follow by name, without a category. Every file is written
// atomically. False with `error` when the folder cannot be built at all.
bool BuildCatalogueFolder(const BuildOptions& options, BuildResult& result, std::string& error);

}  // namespace catalogue
