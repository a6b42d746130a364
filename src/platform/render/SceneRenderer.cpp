#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderSettings.h"
#include "platform/World.h"
#include "platform/render/TextureCache.h"

namespace {

SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

template <class F>
void Walk(Node& node, const Camera& camera, F&& visit) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    if (camera.SeesLayer(node.layer)) visit(node);
    for (size_t i = 0; i < node.childCount(); ++i) Walk(node.GetChild(i), camera, visit);
}

}  // namespace

void SceneRenderer::Collect(Camera& camera) {
    _items.clear();
    _vertices.clear();
    const RenderSettings::Lighting light = RenderSettings::Current();
    auto project = [&](const Vector3& v) {
        // v in view space, v.z >= near.
        float nx = v.x / (v.z * _tanHalf * _aspect), ny = v.y / (v.z * _tanHalf);
        return SDL_FPoint{_viewport.x + (nx * 0.5f + 0.5f) * _viewport.w,
                          _viewport.y + (0.5f - ny * 0.5f) * _viewport.h};
    };
    auto emitPolygon = [&](const Vector3* poly, int n, const SDL_Color& color, int order) {
        float depth = 0;
        for (int i = 0; i < n; ++i) depth += poly[i].z;
        depth /= static_cast<float>(n);
        auto first = static_cast<uint32_t>(_vertices.size());
        SDL_FPoint p0 = project(poly[0]);
        for (int i = 1; i + 1 < n; ++i) {
            SDL_FPoint p1 = project(poly[i]), p2 = project(poly[i + 1]);
            _vertices.push_back({p0, color, {0, 0}});
            _vertices.push_back({p1, color, {0, 0}});
            _vertices.push_back({p2, color, {0, 0}});
        }
        auto count = static_cast<uint32_t>(_vertices.size()) - first;
        if (count) _items.push_back({order, depth, first, count, nullptr});
    };

    for (const auto& root : World::Get().roots()) {
        Walk(*root, camera, [&](Node& node) {
            for (auto* mr : node.GetComponents<MeshRenderer>()) {
                if (!mr->enabled() || !mr->mesh) continue;
                const auto& tris = mr->WorldTriangles();
                if (tris.empty()) continue;
                // Whole renderers outside the view (behind, past the far plane, beside) cost nothing.
                Bounds b = mr->worldBounds();
                Vector3 c = Vector3(_view * Vector4(b.center(), 1.0f));
                float radius = glm::length(b.size()) * 0.5f;
                if (c.z + radius < _near || c.z - radius > _far) continue;
                float tx = _tanHalf * _aspect, ty = _tanHalf;
                if ((std::fabs(c.x) - c.z * tx) / std::sqrt(1 + tx * tx) > radius) continue;
                if ((std::fabs(c.y) - c.z * ty) / std::sqrt(1 + ty * ty) > radius) continue;
                Color tint = mr->sharedMaterial ? mr->sharedMaterial->FinalColor() : Color::White();
                bool lit = !mr->sharedMaterial || mr->sharedMaterial->lit;
                for (const auto& t : tris) {
                    if (glm::dot(t.normal, t.a - _eye) >= 0) continue;  // facing away
                    Color base = t.color * tint;
                    if (base.a <= 0.0f) continue;
                    SDL_Color color = ToSdl(lit ? light.Shade(base, t.normal) : base);
                    Vector3 v[3] = {Vector3(_view * Vector4(t.a, 1.0f)), Vector3(_view * Vector4(t.b, 1.0f)),
                                    Vector3(_view * Vector4(t.c, 1.0f))};
                    int behind = (v[0].z < _near) + (v[1].z < _near) + (v[2].z < _near);
                    if (behind == 3) continue;
                    if (behind == 0) {
                        emitPolygon(v, 3, color, mr->sortingOrder);
                        continue;
                    }
                    // Clip against the near plane: one plane of Sutherland–Hodgman.
                    Vector3 out[4];
                    int n = 0;
                    for (int i = 0; i < 3; ++i) {
                        const Vector3& p = v[i];
                        const Vector3& q = v[(i + 1) % 3];
                        bool pin = p.z >= _near, qin = q.z >= _near;
                        if (pin) out[n++] = p;
                        if (pin != qin) out[n++] = p + (q - p) * ((_near - p.z) / (q.z - p.z));
                    }
                    if (n >= 3) emitPolygon(out, n, color, mr->sortingOrder);
                }
            }
            for (auto* fx : node.GetComponents<ParticleEffect>()) {
                if (!fx->enabled() || fx->onCanvas() || fx->particles().empty()) continue;
                SDL_Texture* tex = fx->look == ParticleEffect::Look::Spark  ? _textures.Spark()
                                   : fx->look == ParticleEffect::Look::Soft ? _textures.SoftDot()
                                                                            : nullptr;
                for (const auto& p : fx->particles()) {
                    Vector3 v = Vector3(_view * Vector4(p.position, 1.0f));
                    if (v.z < _near || v.z > _far) continue;
                    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                    float size = fx->startSize + (fx->endSize - fx->startSize) * life;
                    float alpha = p.color.a * (1.0f + (fx->endAlpha - 1.0f) * life);
                    if (size <= 0 || alpha <= 0) continue;
                    SDL_FPoint c = project(v);
                    float half = size * 0.5f / (v.z * _tanHalf) * _viewport.h * 0.5f;
                    SDL_Color col = ToSdl(p.color.WithAlpha(alpha));
                    float ang = p.rotation * Math::kDegToRad;
                    float cs = std::cos(ang) * half, sn = std::sin(ang) * half;
                    if (fx->look != ParticleEffect::Look::Spark) cs = half, sn = 0;
                    SDL_FPoint q[4] = {{c.x - cs + sn, c.y - sn - cs},
                                       {c.x + cs + sn, c.y + sn - cs},
                                       {c.x + cs - sn, c.y + sn + cs},
                                       {c.x - cs - sn, c.y - sn + cs}};
                    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    auto first = static_cast<uint32_t>(_vertices.size());
                    for (int k : {0, 1, 2, 0, 2, 3}) _vertices.push_back({q[k], col, uv[k]});
                    // Particles draw over the meshes of the same order at equal depth.
                    _items.push_back({0, v.z - 1e-3f, first, 6, tex});
                }
            }
        });
    }
}

void SceneRenderer::Draw(Camera& camera, int targetWidth, int targetHeight) {
    Rect r = camera.pixelRect();
    _lastTriangles = 0;
    if (r.width <= 0 || r.height <= 0) return;
    _viewport = {0, 0, r.width, r.height};
    SDL_Rect vp{static_cast<int>(std::lround(r.x)),
                static_cast<int>(std::lround(targetHeight - r.y - r.height)),
                static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    SDL_RenderSetViewport(_renderer, &vp);
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        SDL_Color bg = ToSdl(camera.backgroundColor);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
        // Over the whole target a clear does the same for far less than a filled rectangle.
        if (vp.x <= 0 && vp.y <= 0 && vp.x + vp.w >= targetWidth && vp.y + vp.h >= targetHeight)
            SDL_RenderClear(_renderer);
        else
            SDL_RenderFillRect(_renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _view = camera.worldToCameraMatrix();
    _eye = camera.transform().position();
    _tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * Math::kDegToRad * 0.5f);
    _aspect = r.width / r.height;
    _near = std::max(1e-3f, camera.nearClipPlane);
    _far = std::max(_near + 1e-3f, camera.farClipPlane);

    Collect(camera);
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    _batch.clear();
    SDL_Texture* current = nullptr;
    auto flush = [&] {
        if (_batch.empty()) return;
        SDL_RenderGeometry(_renderer, current, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
        _lastTriangles += _batch.size() / 3;
        _batch.clear();
    };
    for (const auto& item : _items) {
        if (item.texture != current) {
            flush();
            current = item.texture;
        }
        _batch.insert(_batch.end(), _vertices.begin() + item.first,
                      _vertices.begin() + item.first + item.count);
    }
    flush();
    SDL_RenderSetViewport(_renderer, nullptr);
}
