#include "scenes/TitleScene.h"

#include <array>
#include <cmath>

#include "data/CIScenePrefab.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshBuilder.h"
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
    camNode.transform.SetLocalPosition({0, 0, -14});
    auto& camera = camNode.AddComponent<Camera>();
    camera.fieldOfView = 40;
    camera.backgroundColor = Color::FromHex("#BFE3F2");
    camNode.AddComponent<Blur>().SetEnabled(false);

    // The globe: sea, a few continents and two polar caps, turning once a minute.
    Node& globe = Node::Create("Globe");
    globe.transform.SetLocalPosition({0, -4.6f, 0});
    globe.transform.SetLocalEulerAngles({18, 0, 0});
    Node& spin = Node::Create("Spin", &globe);
    const float radius = 3.6f;
    MeshBuilder world;
    world.Icosphere({0, 0, 0}, radius, 2, Color::FromHex("#6CB8E2"));
    struct Land {
        float lat, lon, size;
        const char* color;
    };
    constexpr std::array<Land, 9> kLands = {{{40, 10, 1.3f, "#9ED98A"},  {20, 40, 1.0f, "#9ED98A"},
                                              {-10, 20, 1.1f, "#F7DFA4"}, {35, 120, 1.4f, "#9ED98A"},
                                              {-25, 140, 0.9f, "#F7DFA4"}, {45, 250, 1.3f, "#9ED98A"},
                                              {10, 280, 1.0f, "#B7E39A"},  {-30, 300, 0.9f, "#9ED98A"},
                                              {5, 200, 0.7f, "#F7DFA4"}}};
    for (const Land& land : kLands) {
        world.Icosphere(OnSphere(radius - land.size * 0.55f, land.lat, land.lon), land.size, 1,
                        Color::FromHex(land.color));
    }
    world.Icosphere(OnSphere(radius - 0.5f, 90, 0), 1.0f, 1, Color::FromHex("#FFFFFF"));
    world.Icosphere(OnSphere(radius - 0.5f, -90, 0), 1.0f, 1, Color::FromHex("#FFFFFF"));
    Model("World", world.Build(), {0, 0, 0}, &spin);
    Tween::Rotate(spin, {0, 360, 0}, 60.0f).Loops(-1);

    // Clouds drifting around the globe.
    MeshBuilder cloud;
    cloud.Icosphere({0, 0, 0}, 0.55f, 1, Color::FromHex("#FFFFFF"))
        .Icosphere({0.55f, 0.1f, 0}, 0.45f, 1, Color::FromHex("#FFFFFF"))
        .Icosphere({-0.5f, -0.05f, 0.05f}, 0.4f, 1, Color::FromHex("#FFFFFF"));
    MeshPtr cloudMesh = cloud.Build();
    Node& orbit = Node::Create("Clouds", &globe);
    constexpr std::array<std::array<float, 2>, 5> kClouds = {{{25, 30}, {-15, 100}, {35, 190}, {5, 260}, {-30, 320}}};
    for (size_t i = 0; i < kClouds.size(); ++i) {
        Node& c = Model("Cloud" + std::to_string(i), cloudMesh, OnSphere(radius + 0.7f, kClouds[i][0], kClouds[i][1]),
                        &orbit);
        c.transform.SetLocalEulerAngles({0, kClouds[i][1], 0});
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
    PopupUIPrefab::Create(canvasNode);
    SystemLoadingUIPrefab::Create(canvasNode);
    BlurControllerPrefab::Create(canvasNode);
}
