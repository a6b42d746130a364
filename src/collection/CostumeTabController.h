#pragma once
// The Costume tab of the collection: Agnes's eight dresses, the one she wears large and framed,
// the others in colour once won and grey with a lock before. Choosing a won dress stores it at
// once; every scene after shows her in it. Lives with the collection screen.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class Button;
class Image;
class Text;

class CostumeTabController : public RegisteredInstance<CostumeTabController> {
  public:
    static constexpr const char* kGrayscale = "Material/Grayscale";

    void Start() override;

    void CheckCostumes();
    void PressCostume(int index);

    std::vector<Button*> _costumeButtons;
    Image* _selectedCostumeImage = nullptr;
    Text* _selectedCostumeName = nullptr;
    int _selectedCostumeIndex = 0;
    std::vector<Image*> _costumeImages;
    std::vector<Image*> _frameImages;
    std::vector<Image*> _inUseImages;
    std::vector<Text*> _inUseTexts;
    std::vector<Node*> _lockImages;
    std::vector<std::string> _customeNameList;

  private:
    void TakeParts();
    bool IsFound(int index) const;
    void ShowLarge(int index);
    bool _started = false;
};
