#pragma once

#include <string>

namespace game {

// The note that the pictures of a catalogue record were refused (a download that is no sound
// picture, or a pair that does not fit), kept beside the colour picture's cache file. It holds the
// addresses the pictures came from, so they are fetched again once the catalogue changes them and
// not at every start before that.
class RefusedPair {
 public:
  RefusedPair(std::string notePath, std::string addresses)
      : notePath_(std::move(notePath)), addresses_(std::move(addresses)) {}

  // The note is there, written for these addresses.
  bool Holds() const;
  // Writes the note (a write the disk refuses only means the pair is tried again next time).
  void Keep() const;
  // Removes a note of other addresses.
  void Clear() const;

 private:
  std::string notePath_;
  std::string addresses_;
};

}  // namespace game
