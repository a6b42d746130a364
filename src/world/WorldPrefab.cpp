#include "world/WorldPrefab.h"

#include <cmath>
#include <string>

#include "art/GlobeArt.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderSettings.h"
#include "platform/Tween.h"
#include "world/AmbientLightController.h"
#include "ui/BackgroundManager.h"
#include "world/BackgroundPrefab.h"
#include "world/CloudRotationController.h"
#include "world/EarthSpinScript.h"
#include "world/GlobeOcclusion.h"
#include "world/WorldManager.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMarkerScale = 2.0f;

Node& Model(std::string_view name, MeshPtr mesh, Node* parent, bool lit = true) {
    Node& node = Node::Create(name, parent);
    auto& renderer = node.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.sharedMaterial = std::make_shared<Material>(std::string(name));
    renderer.sharedMaterial->lit = lit;
    return node;
}

// A node standing on the globe's surface at a place, +z outwards.
Node& Socket(std::string_view name, Vector2 latLon, float lift, Node& earth) {
    Node& socket = Node::Create(name, &earth);
    const Vector3 direction = GlobeArt::Direction(latLon);
    socket.transform.SetLocalPosition(direction * (GlobeArt::kRadius + lift));
    socket.transform.SetLocalRotation(GlobeArt::SurfaceRotation(direction));
    return socket;
}

Vector3 Front() {
    const float e = glm::radians(WorldPrefab::kFrontElevation);
    return {0, std::sin(e), -std::cos(e)};
}

// A slow float, as a balloon rides the air.
void Bob(Node& node, float height, float period) {
    Ref<Node> target = node;
    Tween::Value(node, 0, 1, period, [target, height](float t) {
        if (target) target->transform.SetLocalPosition({0, height * std::sin(2 * kPi * t), 0});
    }).Loops(-1);
}

void BuildCamera(WorldManager& manager) {
    Node& camNode = Node::Create("Main Camera");
    camNode.tag = "MainCamera";
    auto& camera = camNode.AddComponent<Camera>();
    camera.fieldOfView = 40;
    camera.farClipPlane = 300;
    camera.backgroundColor = Color::FromHex("#BFE4F6");
    camNode.AddComponent<Blur>().SetEnabled(false);
    // The sky rides with the camera, so the credits' move keeps it behind everything.
    Node& sky = Model("Sky", GlobeArt::Sky(200, 200), &camNode, false);
    sky.transform.SetLocalPosition({0, 0, 120});
    sky.GetComponent<MeshRenderer>()->sortingOrder = -10;

    const Vector3 front = Front() * GlobeArt::kRadius;
    Node& idle = Node::Create("MainCamIdle");
    idle.transform.SetLocalPosition({0, front.y + 4.6f, front.z - 14.5f});
    idle.transform.LookAt(front + Vector3(0, -0.4f, 0));
    Node& credit = Node::Create("MainCamCredit");
    credit.transform.SetLocalPosition({0, front.y + 7.5f, front.z - 20.0f});
    credit.transform.LookAt({0, 2.5f, 0});
    camNode.transform.SetLocalPosition(idle.transform.position());
    camNode.transform.SetLocalRotation(idle.transform.rotation());
    manager._mainCamIdleTransform = idle;
    manager._mainCamCreditTransform = credit;
}

GlobeOcclusion& BuildGlobe(WorldManager& manager) {
    Node& anchor = Node::Create("WorldAnchor");
    Node& earth = Model("Earth", GlobeArt::Earth(), &anchor);
    earth.GetComponent<MeshRenderer>()->sortingOrder = -1;
    auto& occlusion = anchor.AddComponent<GlobeOcclusion>();
    occlusion._globe = anchor;
    occlusion._radius = GlobeArt::kRadius;
    manager._worldAnchor = anchor;
    manager._earthObject = earth;

    // The stepping stones: a surface socket, the stone that rises along it, its visible part.
    Node& stones = Node::Create("SteppingStones", &earth);
    for (int leg = 0; leg < GlobeArt::kCountryCount - 1; ++leg) {
        for (int k = 0; k < GlobeArt::kStonesPerLeg; ++k) {
            const int index = leg * GlobeArt::kStonesPerLeg + k;
            Node& socket = Socket("Socket_" + std::to_string(index), GlobeArt::StoneLatLon(leg, k), 0.0f, stones);
            Node& stone = Node::Create("Stone_" + std::to_string(index), &socket);
            Node& visible = Model("Active", GlobeArt::Stone(), &stone);
            visible.transform.SetLocalRotation(GlobeArt::Stand());
            visible.transform.SetLocalScale(Vector3(1.4f));
            occlusion.Watch(*visible.GetComponent<MeshRenderer>(), 0.05f);
            manager._steppingStones.push_back(stone);
            manager._activeObject.push_back(visible);
        }
    }

    // The country places: a lock over each country still closed, a flag over each open one.
    Node& countries = Node::Create("Countries", &earth);
    for (int slot = 0; slot < GlobeArt::kCountryCount; ++slot) {
        Node& socket = Socket("Country_" + std::to_string(slot), GlobeArt::CountryLatLon(slot), 0.0f, countries);
        Node& open = Model("Open", GlobeArt::OpenMarker(slot), &socket);
        open.transform.SetLocalRotation(GlobeArt::Stand());
        open.transform.SetLocalScale(Vector3(kMarkerScale));
        occlusion.Watch(*open.GetComponent<MeshRenderer>(), 0.6f);
        // The UK is open from the start; the others wait for their turn.
        open.SetActive(slot == 0);
        manager._openCountryList.push_back(open);
        if (slot >= 1 && slot <= 6) {
            Node& lock = Model("Lock", GlobeArt::LockMarker(), &socket);
            lock.transform.SetLocalRotation(GlobeArt::Stand());
            lock.transform.SetLocalScale(Vector3(kMarkerScale));
            occlusion.Watch(*lock.GetComponent<MeshRenderer>(), 0.6f);
            manager._lockCountryList.push_back(lock);
        }
    }

    // The orientations that bring each country before the camera. They stay still; the anchor
    // turns towards them.
    Node& focus = Node::Create("CountryTransforms");
    for (int slot = 0; slot < GlobeArt::kCountryCount; ++slot) {
        Node& marker = Node::Create("Focus_" + std::to_string(slot), &focus);
        marker.transform.SetLocalRotation(
            GlobeArt::FacingRotation(GlobeArt::Direction(GlobeArt::CountryLatLon(slot)), Front()));
        manager._countryTransform[static_cast<size_t>(slot)] = marker;
    }
    return occlusion;
}

void BuildBalloon(WorldManager& manager) {
    const Vector3 front = Front();
    Node& landing = Node::Create("WhaleBalloon_Landing_Pos");
    // Above and a little to the west of the focused country, so the flag stays in sight.
    landing.transform.SetLocalPosition(front * (GlobeArt::kRadius + 0.75f) + Vector3(-0.75f, 0, 0));
    manager._whaleBalloon_Landing_Pos = landing;

    Node& balloon = Node::Create("WhaleBalloon");
    // Where it waits in the sky before it flies to a newly opened country.
    balloon.transform.SetLocalPosition(landing.transform.position() + Vector3(-2.6f, 1.6f, -0.6f));
    Node& bob = Node::Create("Bob", &balloon);
    Node& body = Model("Whale", GlobeArt::WhaleBalloon(), &bob);
    body.transform.SetLocalScale(Vector3(0.85f));
    body.transform.SetLocalEulerAngles({0, -12, 0});
    Node& propeller = Model("Propeller", GlobeArt::Propeller(), &body);
    propeller.transform.SetLocalPosition({-0.05f, 1.2f, 0});
    propeller.AddComponent<EarthSpinScript>().speed = 220;
    Bob(bob, 0.06f, 3.2f);
    manager._whaleBalloon = balloon;

    Node& effect = Node::Create("OpenEffect");
    effect.transform.SetLocalPosition(front * (GlobeArt::kRadius + 1.2f));
    // Hidden before its effects are added, so that they first wake, and play, when it is shown.
    effect.SetActive(false);
    for (int i = 0; i < 3; ++i) {
        const float x = -1.4f + 1.4f * static_cast<float>(i);
        ParticleEffect& burst = BackgroundPrefab::Firework(effect, "Burst_" + std::to_string(i), {x, 0.4f * static_cast<float>(i % 2), 0},
                                         0.1f * static_cast<float>(i));
        burst.bursts = 2;
        burst.playOnAwake = true;
    }
    Node& sparkle = Node::Create("Sparkle", &effect);
    sparkle.transform.SetLocalPosition({0, -0.8f, 0});
    auto& glitter = sparkle.AddComponent<ParticleEffect>();
    glitter.SetupSparkle();
    glitter.burstCount = 40;
    glitter.shapeRadius = 0.9f;
    glitter.playOnAwake = true;
    manager._openEffectObject = effect;
}

void BuildScenery(GlobeOcclusion& occlusion) {
    RenderSettings::ambientLight = {0.64f, 0.62f, 0.64f, 1};
    Node& sun = Node::Create("Directional Light");
    sun.transform.SetLocalEulerAngles({38, 28, 0});
    sun.AddComponent<Light>().intensity = 0.5f;

    // Daylight that warms and cools a little over half a minute.
    Node& ambient = Node::Create("AmbientLight");
    auto& light = ambient.AddComponent<AmbientLightController>();
    light._ambientLightColor = RenderSettings::ambientLight;
    Ref<AmbientLightController> lightRef = light;
    const Color warm{0.68f, 0.63f, 0.6f, 1}, cool{0.6f, 0.62f, 0.67f, 1};
    Tween::Value(ambient, 0, 1, 30, [lightRef, warm, cool](float t) {
        if (lightRef) lightRef->_ambientLightColor = Lerp(warm, cool, 0.5f - 0.5f * std::cos(2 * kPi * t));
    }).Loops(-1);

    Node& layer = Node::Create("Clouds");
    layer.transform.SetLocalEulerAngles({12, 40, 0});
    constexpr float kPlaces[][2] = {{58, -20}, {30, 15}, {64, 60}, {20, 95}, {45, 150}, {10, -60},
                                    {48, -120}, {-10, 40}, {-30, 120}, {-25, -90}, {70, 170}, {5, -150}};
    int i = 0;
    for (const auto& place : kPlaces) {
        const Vector3 direction = GlobeArt::Direction(place[0], place[1]);
        Node& cloud = Model("Cloud_" + std::to_string(i), GlobeArt::Cloud(i), &layer);
        cloud.transform.SetLocalPosition(direction * (GlobeArt::kRadius + 1.5f));
        cloud.transform.SetLocalRotation(GlobeArt::SurfaceRotation(direction) * GlobeArt::Stand());
        occlusion.Watch(*cloud.GetComponent<MeshRenderer>(), 0.3f);
        ++i;
    }
    layer.AddComponent<CloudRotationController>();

    BackgroundPrefab::Create(Front() * (GlobeArt::kRadius + 2.4f), 2.0f, sun.GetComponent<Light>());
}

}  // namespace

WorldManager& WorldPrefab::Create() {
    Node& root = Node::Create("WorldManager");
    auto& manager = root.AddComponent<WorldManager>();
    BuildCamera(manager);
    BuildScenery(BuildGlobe(manager));
    BuildBalloon(manager);
    return manager;
}
