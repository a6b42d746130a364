#pragma once
// Builds the world screen under a canvas: the country ribbon with its dots, the shop and settings
// buttons in the top corners, the treasure notice, the swipe area, the browse arrows, the play and
// locked play buttons with the warning, the bar of encyclopedia, collection and album buttons, and
// hands them to a WorldMainUIController.
// AddTreasureMarks then puts a treasure mark over each country of the globe.
// Paths: "<canvas>/WorldMainUI/Contents/BottomUI/Button_Play".

class Node;
class WorldManager;
class WorldMainUIController;

class WorldMainPrefab {
public:
    static WorldMainUIController& Create(Node& parent);
    // The treasure marks over the globe's countries; after the globe is built.
    static void AddTreasureMarks(WorldMainUIController& ui, WorldManager& world);
};
