#pragma once
// The treasure panels' calls into the screens of each scene that holds them (see
// TreasureScreenLinks): the in-game scene's play screen, board, Agnes and loading overlay, and
// the world scene's notice, globe and loading overlay.

#include "treasure/TreasureScreenLinks.h"

namespace TreasureLinks {

TreasureScreenLinks InGame();
TreasureScreenLinks World();

}  // namespace TreasureLinks
