#include "scenes/TitleScene.h"

#include <array>
#include <cmath>

#include "art/GlobeArt.h"
#include "app/CIScenePrefab.h"
#include "app/LogInUIPrefab.h"
#include "app/TermUIController.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/BlurControllerPrefab.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"

namespace {

Node& Model(std::string_view name, MeshPtr mesh, Vector3 position, Node* parent = nullptr) {
    Node& node = Node::Create(name, parent);
    node.transform.SetLocalPosition(position);
    node.AddComponent<MeshRenderer>().mesh = std::move(mesh);
    return node;
}

// A point on the globe's surface at latitude / longitude in degrees.
Vector3 OnSphere(float radius, float latitude, float longitude) {
    const float la = glm::radians(latitude), lo = glm::radians(longitude);
    return {radius * std::cos(la) * std::sin(lo), radius * std::sin(la), radius * std::cos(la) * std::cos(lo)};
}

void BuildBackdrop() {
    RenderSettings::ambientLight = {0.66f, 0.62f, 0.62f, 1};
    Node& sun = Node::Create("Directional Light");
    sun.transform.SetLocalEulerAngles({35, 25, 0});
    sun.AddComponent<Light>().intensity = 0.5f;

    Node& camNode = Node::Create("Main Camera");
    camNode.tag = "MainCamera";
    camNode.transform.SetLocalPosition({0, 0, -22});
    auto& camera = camNode.AddComponent<Camera>();
    camera.fieldOfView = 40;
    camera.backgroundColor = Color::FromHex("#BFE3F2");
    camNode.AddComponent<Blur>().SetEnabled(false);

    // The world map's Earth, turning once a minute.
    Node& globe = Node::Create("Globe");
    globe.transform.SetLocalPosition({0, -3.4f, 0});
    globe.transform.SetLocalEulerAngles({18, 0, 0});
    Node& spin = Node::Create("Spin", &globe);
    const float radius = 3.3f;
    spin.transform.SetLocalScale(Vector3(radius / GlobeArt::kRadius));
    Model("World", GlobeArt::Earth(), {0, 0, 0}, &spin);
    Tween::Rotate(spin, {0, 360, 0}, 60.0f).Loops(-1);

    // Clouds drifting around the globe.
    Node& orbit = Node::Create("Clouds", &globe);
    constexpr std::array<std::array<float, 2>, 5> kClouds = {{{25, 30}, {-15, 100}, {35, 190}, {5, 260}, {-30, 320}}};
    for (size_t i = 0; i < kClouds.size(); ++i) {
        Node& c = Model("Cloud" + std::to_string(i), GlobeArt::Cloud(static_cast<int>(i)),
                        OnSphere(radius + 0.7f, kClouds[i][0], kClouds[i][1]), &orbit);
        c.transform.SetLocalEulerAngles({0, kClouds[i][1], 0});
        c.transform.SetLocalScale(Vector3(1.6f));
    }
    Tween::Rotate(orbit, {0, 360, 0}, 90.0f).Loops(-1);
}

}  // namespace

void TitleScene::Build() {
    BuildBackdrop();
    Node& canvasNode = Node::Create("Canvas");
    canvasNode.AddComponent<Canvas>();
    canvasNode.AddComponent<RectTransform>().Stretch();
    CIScenePrefab::Create(canvasNode);
    LogInUIPrefab::Create(canvasNode);
    TermUIController::Create(canvasNode);
    PopupUIPrefab::Create(canvasNode);
    SystemLoadingUIPrefab::Create(canvasNode);
    BlurControllerPrefab::Create(canvasNode);
}
