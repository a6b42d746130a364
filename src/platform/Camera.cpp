#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/RenderDevice.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
void Collect(Node& node, std::vector<Camera*>& out) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    for (auto* c : node.GetComponents<Camera>()) {
        if (c->enabled()) out.push_back(c);
    }
    for (size_t i = 0; i < node.childCount(); ++i) Collect(node.GetChild(i), out);
}
}  // namespace

Camera* Camera::main() {
    for (Camera* c : AllInDrawOrder()) {
        if (c->node().tag == "MainCamera") return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllInDrawOrder() {
    std::vector<Camera*> out;
    for (const auto& root : World::Get().roots()) Collect(*root, out);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Vector2 Camera::targetSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    Vector2 s = targetSize();
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    Matrix4 world = glm::mat4_cast(transform().rotation());
    world[3] = Vector4(transform().position(), 1.0f);
    return glm::inverse(world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector3 v = Vector3(worldToCameraMatrix() * Vector4(p, 1.0f));
    float t = std::tan(fieldOfView * Math::kDegToRad * 0.5f);
    float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    float nx = v.x / (z * t * aspect()), ny = v.y / (z * t);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Vector3 vp = WorldToViewportPoint(p);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    float t = std::tan(fieldOfView * Math::kDegToRad * 0.5f);
    Vector3 local((vp.x * 2 - 1) * t * aspect(), (vp.y * 2 - 1) * t, 1.0f);
    return {transform().position(), glm::normalize(transform().rotation() * local)};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Rect r = pixelRect();
    Vector2 vp{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f,
               r.height > 0 ? (screen.y - r.y) / r.height : 0.5f};
    return ViewportPointToRay(vp);
}

void Camera::Render() {
    if (!targetTexture) {
        Debug::LogWarning("Camera.Render without a target texture: " + node().Path());
        return;
    }
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Debug::LogError("Camera.Render: no render device");
        return;
    }
    device->RenderCamera(*this);
}
