#include "ui/UiShellScene.h"

#include <string>

#include "harness/GameHarness.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/BlurControllerPrefab.h"
#include "world/CreditUIPrefab.h"
#include "ui/PanelController.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"
#include "ui/UiKit.h"

void UiShellScene::Open(GameHarness& game, const char* name) {
    SceneManager::AddScene(9, name, [] {
        Node& cam = Node::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        cam.AddComponent<Blur>().SetEnabled(false);
        Node& canvas = Node::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        Node& panel = UiKit::PanelRoot(canvas, "TestPanel");
        // Hidden in the layout, as the game's plain panels are.
        panel.AddComponent<PanelController>().CloseImmediate();
        PanelController::AddPanelClips(panel, &panel);
        CreditUIPrefab::Create(canvas);
        PopupUIPrefab::Create(canvas);
        SystemLoadingUIPrefab::Create(canvas);
        BlurControllerPrefab::Create(canvas);
    });
    SceneManager::LoadScene(9);
    // Built at the end of this frame, started and closed (0.25 s) after it.
    game.RunFor(0.3);
}
