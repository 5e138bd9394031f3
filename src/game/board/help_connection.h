#pragma once

namespace game {

class Board;
class HelpController;
class MainCamera;

// Lets the help booster read the board's unpainted tiles and glide the board camera. The help
// holds the two only through weak references: once either is gone it has nothing to help with.
void ConnectHelp(HelpController& help, Board& board, MainCamera& camera);

}  // namespace game
