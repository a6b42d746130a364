#include "world/CreditUIPrefab.h"

#include <array>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/CreditUIController.h"
#include "ui/UiKit.h"

namespace {

struct Block {
    const char* role;
    const char* names;
};

// Names are names in every language.
constexpr std::array<Block, 5> kBlocks = {{
    {"Game Design", "Mira Keldmar\nJonas Aberg"},
    {"Programming", "Tomas Reyes\nHana Okafor\nLi Wen"},
    {"Art & Animation", "Sofia Brandt\nYuki Tanabe"},
    {"Music & Sound", "Elias Marlow"},
    {"Special Thanks", "Our families, our testers\nand you, traveller"},
}};

// Blocks stand this far apart; the first starts one step below the wrap height so that the loop
// through the last block's place is seamless.
constexpr float kBlockStep = 380.0f;

Node& BlockNode(Node& parent, int index) {
    float y = CreditUIController::kWrapHeight - kBlockStep * static_cast<float>(index + 1);
    return UiKit::Child(parent, "Block" + std::to_string(index), {0, y}, {640, 320}, {0.5f, 0.0f});
}

Button& HiddenButton(Node& parent, const char* name, Vector2 anchor, Vector2 position) {
    Node& node = UiKit::Child(parent, name, position, {160, 160}, anchor);
    auto& image = node.AddComponent<Image>();
    image.color = Color(1, 1, 1, 0);
    return node.AddComponent<Button>();
}

}  // namespace

CreditUIController& CreditUIPrefab::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "CreditUI");
    Node& contents = UiKit::Fill(root, "Contents");

    std::vector<Ref<RectTransform>> blocks;
    Node& logoBlock = BlockNode(contents, 0);
    UiKit::Picture(logoBlock, "Logo", "Sprites/UI/Logo_en", {0, 30}, {460, 276});
    blocks.emplace_back(logoBlock.GetComponent<RectTransform>());
    for (size_t i = 0; i < kBlocks.size(); ++i) {
        Node& block = BlockNode(contents, static_cast<int>(i) + 1);
        Text& role = UiKit::Label(block, "Role", {0, 110}, {600, 56}, 34, Color::FromHex("#FFC7A8"));
        role.text = kBlocks[i].role;
        role.bold = true;
        Text& names = UiKit::Label(block, "Names", {0, -20}, {600, 200}, 40, UiKit::Cream());
        names.text = kBlocks[i].names;
        names.alignment = TextAnchor::UpperCenter;
        blocks.emplace_back(block.GetComponent<RectTransform>());
    }

    Image& crossFace = UiKit::Picture(root, "CloseButton", "Sprites/UI/Button_Close", {70, -80}, {88, 88});
    auto* crossRect = crossFace.node().GetComponent<RectTransform>();
    crossRect->anchorMin = crossRect->anchorMax = {0, 1};
    crossFace.raycastTarget = true;
    Button& cross = crossFace.node().AddComponent<Button>();

    auto& controller = root.AddComponent<CreditUIController>();
    PanelController::AddPanelClips(root, nullptr);
    controller._closeButton = &cross;
    controller._firstCheatButton = &HiddenButton(root, "HiddenButton1", {1, 1}, {-80, -80});
    controller._secondCheatButton = &HiddenButton(root, "HiddenButton2", {0, 0}, {80, 80});
    controller._thirdCheatButton = &HiddenButton(root, "HiddenButton3", {1, 0}, {-80, 80});
    controller._contentsTransform = std::move(blocks);
    return controller;
}
