#include "platform/RenderSettings.h"

#include <algorithm>

#include "platform/Light.h"
#include "platform/World.h"

namespace {
Light* FindLight(Node& node) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return nullptr;
    if (auto* l = node.GetComponent<Light>(); l && l->enabled()) return l;
    for (size_t i = 0; i < node.childCount(); ++i) {
        if (auto* l = FindLight(node.GetChild(i))) return l;
    }
    return nullptr;
}
}  // namespace

Light* RenderSettings::sun() {
    for (const auto& root : World::Get().roots()) {
        if (auto* l = FindLight(*root)) return l;
    }
    return nullptr;
}

Vector3 RenderSettings::DefaultLightDirection() {
    return glm::normalize(Math::Euler({50, -30, 0}) * Vector3(0, 0, 1));
}

RenderSettings::Lighting RenderSettings::Current() {
    Light* light = sun();
    Lighting l;
    l.direction = light ? light->direction() : DefaultLightDirection();
    l.color = light ? light->color : Color{1.0f, 0.96f, 0.9f, 1.0f};
    l.intensity = light ? light->intensity : 0.55f;
    l.ambient = ambientLight;
    return l;
}

Color RenderSettings::Lighting::Shade(const Color& base, const Vector3& normal) const {
    float k = std::max(0.0f, glm::dot(normal, -direction)) * intensity;
    auto ch = [&](float b, float a, float c) { return std::clamp(b * (a + c * k), 0.0f, 1.0f); };
    return {ch(base.r, ambient.r, color.r), ch(base.g, ambient.g, color.g), ch(base.b, ambient.b, color.b),
            base.a};
}
