#pragma once
// One card of the building encyclopedia: the building's level, its picture and its name, or the
// picture in grey and "Collect_None" while the building is not found. Made from the card template
// (Create) by the encyclopedia, one per building, and kept for the scene.

#include "platform/Behaviour.h"
#include "platform/Math.h"

class Button;
class Image;
class Text;

class BuildingItemController : public Behaviour {
  public:
    // An unfound building's tint: black at part strength, a flat shadow of its outline.
    static Color Silhouette() { return {0, 0, 0, 0.34f}; }
    // The renders are drawn a little smaller on the cards, so three fit side by side.
    static constexpr float kPictureScale = 0.8f;

    // The card template, "Prefabs/BuildInfo_Level": a button holding picture, level and name.
    static BuildingItemController& Create(Node& parent);

    void SetBuildingItemUI(int countryIndex, int buildingIndex);
    // Reveals the card: the building's name, the picture in colour.
    void SetBuildingItem(int countryIndex, int buildingIndex);

    Image* _buildingImage = nullptr;
    Text* _buildingLevel = nullptr;
    Text* _buildingName = nullptr;
    Button* _button = nullptr;

  private:
    void PlaceName();
};
