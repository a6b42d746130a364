#pragma once
// The treasure panels' calls into the screens of each scene that holds them (see
// TreasureScreenLinks): the in-game scene's play screen, board, Agnes and loading overlay, and
// the world scene's notice, globe and loading overlay. The scene hands in the objects it built;
// the calls hold them weakly and do nothing once one has gone.

#include "board/PlayContext.h"
#include "treasure/TreasureScreenLinks.h"

class AgnesUIController;
class WorldMainUIController;
class WorldManager;

namespace TreasureLinks {

TreasureScreenLinks InGame(const PlayContext& play, Ref<AgnesUIController> agnes);
TreasureScreenLinks World(Ref<WorldMainUIController> screen, Ref<WorldManager> globe);

}  // namespace TreasureLinks
