#include "scenes/LoadingScene.h"

#include "app/LoadingSceneManager.h"
#include "app/LoadingUIPrefab.h"
#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

void LoadingScene::Build() {
    Node& camNode = Node::Create("Main Camera");
    camNode.tag = "MainCamera";
    camNode.AddComponent<Camera>().backgroundColor = Color::FromHex("#CFEAF2");

    Node& canvasNode = Node::Create("Canvas");
    canvasNode.AddComponent<Canvas>();
    canvasNode.AddComponent<RectTransform>().Stretch();
    Node& screen = UiKit::Fill(canvasNode, "LoadingScreen");
    Text& label = LoadingUIPrefab::Screen(screen);
    screen.AddComponent<LoadingSceneManager>()._loadingText = &label;
}
