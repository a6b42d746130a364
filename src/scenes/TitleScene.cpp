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

// Where the continents lie: a few caps on the sphere, each a direction and an angular size.
struct Land {
    float latitude, longitude, degrees;
    const char* color;
};
constexpr std::array<Land, 10> kLands = {{{48, 10, 24, "#9ED98A"},   {15, 25, 20, "#F7DFA4"},
                                           {-12, 22, 18, "#9ED98A"},  {45, 95, 30, "#9ED98A"},
                                           {25, 80, 14, "#F7DFA4"},   {-25, 135, 16, "#F7DFA4"},
                                           {45, 255, 26, "#9ED98A"},  {-15, 300, 20, "#B7E39A"},
                                           {78, 0, 16, "#FFFFFF"},    {-80, 0, 18, "#FFFFFF"}}};

// A low-poly globe: latitude bands of flat triangles, each coloured as sea or by the land it
// falls in, so the continents keep their faceted edges as it turns.
void BuildGlobe(MeshBuilder& builder, float radius) {
    constexpr int kRings = 14, kSegments = 24;
    const Color sea = Color::FromHex("#6CB8E2");
    auto colorAt = [&](const Vector3& p) {
        Vector3 n = glm::normalize(p);
        for (const Land& land : kLands) {
            Vector3 c = glm::normalize(OnSphere(1, land.latitude, land.longitude));
            if (glm::dot(n, c) > std::cos(glm::radians(land.degrees))) return Color::FromHex(land.color);
        }
        return sea;
    };
    auto triangle = [&](Vector3 a, Vector3 b, Vector3 c) {
        Vector3 center = (a + b + c) / 3.0f;
        // Clockwise as seen from outside.
        if (glm::dot(glm::cross(b - a, c - a), center) > 0) std::swap(b, c);
        builder.Triangle(a, b, c, colorAt(center));
    };
    for (int i = 0; i < kRings; ++i) {
        float la0 = -90.0f + 180.0f * i / kRings, la1 = -90.0f + 180.0f * (i + 1) / kRings;
        for (int j = 0; j < kSegments; ++j) {
            float lo0 = 360.0f * j / kSegments, lo1 = 360.0f * (j + 1) / kSegments;
            Vector3 a = OnSphere(radius, la0, lo0), b = OnSphere(radius, la0, lo1);
            Vector3 c = OnSphere(radius, la1, lo1), d = OnSphere(radius, la1, lo0);
            if (i > 0) triangle(a, b, c);
            if (i < kRings - 1) triangle(a, c, d);
        }
    }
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

    // The globe: sea, a few continents and two polar caps, turning once a minute.
    Node& globe = Node::Create("Globe");
    globe.transform.SetLocalPosition({0, -3.4f, 0});
    globe.transform.SetLocalEulerAngles({18, 0, 0});
    Node& spin = Node::Create("Spin", &globe);
    const float radius = 3.3f;
    MeshBuilder world;
    BuildGlobe(world, radius);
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
