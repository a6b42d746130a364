#pragma once
// A test's way to give the player a progress record that no operation of the store builds (item
// counts, flags of an older record): the record goes in as a saved one would, its text under
// "GameData", and the store loads it.

class PlayerStatistics;

void LoadStoredProgress(const PlayerStatistics& record);
