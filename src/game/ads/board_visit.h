#pragma once

namespace game {

// What the adverts and the tutorial do around a visit of the board. The picture flow calls these:
// a picture opened from the library is on the board (the break timer starts from 180 s; a pending
// tutorial opens one second later if the picture is still there), and the player went back home
// (the timer stops, the banner hides).
void OnLibraryPictureShown();
void OnBackHomeFromBoard();

}  // namespace game
