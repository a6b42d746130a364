#include "story/StoryShowcase.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "story/AgnesUIController.h"
#include "story/AgnesUIPrefab.h"
#include "story/ConversationScenePrefab.h"
#include "story/ConversationSceneUIController.h"
#include "art/SpriteManager.h"
#include "ui/FireworksShow.h"
#include "ui/UiKit.h"

namespace {

using CT = Enums::ConversationType;

// Pictures in a grid of `columns`, each scaled to fit its cell.
void Gallery(Node& canvas, const std::vector<std::string>& paths, int columns, Vector2 cell) {
    Image& back = UiKit::Fill(canvas, "GalleryBack").AddComponent<Image>();
    back.color = Color::FromHex("#F3E6D8");
    int rows = (static_cast<int>(paths.size()) + columns - 1) / columns;
    for (size_t i = 0; i < paths.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Vector2 pos{(col - (columns - 1) / 2.0f) * cell.x, ((rows - 1) / 2.0f - row) * cell.y};
        Image& picture = UiKit::Picture(canvas, "Picture" + std::to_string(i), paths[i], pos, cell * 0.94f);
        picture.preserveAspect = true;
    }
}

}  // namespace

void StoryShowcase::Start() {
    StartRoutine(Play(), "Play");
}

Routine StoryShowcase::Play() {
    // The title scene moves on by itself; the showcase stays on screen over whatever comes.
    Node::DontDestroyOnLoad(node());
    Node& canvasNode = Node::Create("StoryShowcaseCanvas");
    Node::DontDestroyOnLoad(canvasNode);
    auto& canvas = canvasNode.AddComponent<Canvas>();
    canvas.sortingOrder = 100;
    canvasNode.AddComponent<RectTransform>().Stretch();
    Node& spriteNode = Node::Create("SpriteManager");
    Node::DontDestroyOnLoad(spriteNode);
    auto& sprites = spriteNode.AddComponent<SpriteManager>();

    if (which.starts_with("story-fireworks")) {
        // "story-fireworks" or "story-fireworks:N": the celebration's show in country slot N's colours.
        const size_t colon = which.find(':');
        const int slot = colon == std::string::npos ? 0 : std::atoi(which.c_str() + colon + 1);
        UiKit::Picture(canvasNode, "Background", "Sprites/Story/CutScene_Ending", {0, 0}, {750, 1334});
        co_await NextFrame();
        FireworksShow::Create(canvasNode).Play(slot);
        co_return;
    }
    if (which == "story-scenes") {
        Gallery(canvasNode,
                {"Sprites/Story/CutScene_Opening1", "Sprites/Story/CutScene_Opening2", "Sprites/Story/CutScene_Opening3",
                 "Sprites/Story/CutScene_Desert", "Sprites/Story/CutScene_Ending", "Sprites/Story/CutScene_BalloonFlight"},
                3, {250, 667});
        co_return;
    }
    if (which == "story-portraits") {
        std::vector<std::string> paths = sprites._agnesSpriteList;
        paths.insert(paths.end(), sprites._albertSpriteList.begin(), sprites._albertSpriteList.end());
        for (const auto& dress : sprites._agnesCostumeList) paths.insert(paths.end(), dress.begin(), dress.end());
        Gallery(canvasNode, paths, 8, {93, 112});
        co_return;
    }
    if (which == "story-icons") {
        std::vector<std::string> paths(sprites._collectionRewardItemSpriteList.begin(),
                                       sprites._collectionRewardItemSpriteList.begin() + 35);
        paths.insert(paths.end(), sprites._itemSpriteList.begin(), sprites._itemSpriteList.end());
        Gallery(canvasNode, paths, 6, {122, 122});
        co_return;
    }

    const char* background = which == "story-ending" || which == "story-hint" || which == "story-question"
                                 ? "Sprites/Story/CutScene_Ending"
                             : which == "story-opening" ? "Sprites/Story/Talk_Attic"
                                                        : "Sprites/Story/CutScene_Desert";
    UiKit::Picture(canvasNode, "Background", background, {0, 0}, {750, 1334});

    if (which == "story-hint" || which == "story-question") {
        auto& overlay = AgnesUIPrefab::Create(canvasNode);
        overlay._sprites = sprites;
        co_await NextFrame();
        if (which == "story-hint") {
            overlay.SetAgensUI(true, 2, "Find a treasure in France to unlock this!");
        } else {
            GameData::SetSeletedDress(6);
            overlay.SetAgensUIWithButton("Shall we go back to the world map?");
        }
        co_return;
    }

    auto& panel = ConversationScenePrefab::Create(canvasNode);
    panel._sprites = sprites;
    co_await NextFrame();
    if (which == "story-opening") {
        panel.SetConversation(CT::Opening);
    } else if (which == "story-albert") {
        panel.SetConversation(CT::DesertMeet);
    } else if (which == "story-both") {
        panel.SetConversation(CT::DesertMeet);
        panel.NextButton();
        co_await Until([&panel] { return !panel.IsStepRunning(); });
        panel.NextButton();
    } else if (which == "story-ending") {
        panel.SetConversation(CT::Ending);
        panel.NextButton();
    } else {
        Debug::LogWarning("StoryShowcase: no picture named " + which);
    }
}
