#include "app/CIScenePrefab.h"

#include <array>
#include <string>

#include "app/CISceneController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

namespace {
// Language-index order.
constexpr std::array<const char*, 8> kLogoCodes = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "de", "es", "fr"};
}  // namespace

CISceneController& CIScenePrefab::Create(Node& parent) {
    Node& root = UiKit::Fill(parent, "TitleUI");
    // The logo hangs from the top edge, clear of the globe below it.
    Node& logos = UiKit::Child(root, "Logos", {0, -330}, {660, 418}, {0.5f, 1.0f});
    logos.AddComponent<FloatingMotion>().amplitude = 8.0f;
    std::vector<Ref<Node>> logoList;
    for (const char* code : kLogoCodes) {
        std::string name = std::string("Logo_") + code;
        Image& logo = UiKit::Picture(logos, name, "Sprites/UI/" + name, {0, 0}, {660, 418});
        logoList.emplace_back(logo.node());
    }
    auto& controller = root.AddComponent<CISceneController>();
    controller._logoList = std::move(logoList);
    return controller;
}
