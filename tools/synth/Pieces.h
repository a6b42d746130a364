#pragma once
// The game's music: one looping piece per country, the lobby, the three cut scenes and the quiz.
// Each function writes its piece from scratch and returns the finished loop.

#include "Wave.h"

namespace pieces {
Wave London();
Wave France();
Wave Egypt();
Wave India();
Wave China();
Wave Japan();
Wave Usa();
Wave Lobby();
Wave CutScene1();
Wave CutScene2();
Wave CutScene3();
Wave Quiz();
}  // namespace pieces
