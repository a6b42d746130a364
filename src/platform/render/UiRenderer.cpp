#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ParticleEffect.h"
#include "platform/SpriteLoader.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// Screen-space angle (SDL: degrees clockwise) of a node turned about z.
double ScreenAngle(const Node& node) {
    Quaternion q = node.transform.rotation();
    if (std::fabs(q.w) > 0.99999f) return 0.0;
    return -2.0 * std::atan2(static_cast<double>(q.z), static_cast<double>(q.w)) / Math::kDegToRad;
}

bool IsGrey(const Graphic& g) {
    return g.material == "Material/Grayscale";
}

// Edges on whole pixels: SDL would otherwise cut a fractional rectangle short on its right and top.
SDL_FRect Snap(const SDL_FRect& r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

}  // namespace

SDL_FRect UiRenderer::ToSdl(const Rect& r) const {
    return {r.x, static_cast<float>(_height) - r.y - r.height, r.width, r.height};
}

UiRenderer::Cover UiRenderer::FindCover(const std::vector<Canvas*>& canvases, int targetWidth, int targetHeight) {
    _width = targetWidth;
    _height = targetHeight;
    _scale = Canvas::ScaleFactor();
    Cover found;
    for (Canvas* canvas : canvases) Search(canvas->node(), 1.0f, false, *canvas, found);
    return found;
}

// Walks the tree as DrawNode does, without drawing.
void UiRenderer::Search(Node& node, float alpha, bool clipped, const Canvas& canvas, Cover& found) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    auto* rt = node.GetComponent<RectTransform>();
    const auto full = [&] {
        const SDL_FRect d = Snap(ToSdl(rt->screenRect()));
        return d.x <= 0 && d.y <= 0 && d.x + d.w >= static_cast<float>(_width) &&
               d.y + d.h >= static_cast<float>(_height);
    };
    if (rt && alpha > 0.0f && !clipped && full() && ScreenAngle(node) == 0.0) {
        Button* button = node.GetComponent<Button>();
        const float stateAlpha = button && button->enabled() ? button->StateColor().a : 1.0f;
        for (auto* g : node.GetComponents<Graphic>()) {
            auto* image = dynamic_cast<Image*>(g);
            if (!image || !image->enabled() || Byte(g->color.a * alpha * stateAlpha) != 255) continue;
            if (image->type != Image::Type::Simple || (image->preserveAspect && image->sprite)) continue;
            float k = 1.0f;
            SDL_Texture* tex = image->sprite ? SpriteTexture(image->sprite, IsGrey(*image), k) : _textures.White();
            if (TextureCache::IsOpaque(tex)) found = {&canvas, g};
        }
    }
    // A mask's subtree is drawn within it: nothing under one counts as a cover.
    if (rt && node.GetComponent<RectMask>()) clipped = true;
    for (size_t i = 0; i < node.childCount(); ++i) Search(node.GetChild(i), alpha, clipped, canvas, found);
}

void UiRenderer::Draw(Canvas& canvas, int targetHeight, const Graphic* from) {
    _height = targetHeight;
    _scale = Canvas::ScaleFactor();
    _graphics = 0;
    _from = from;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    DrawNode(canvas.node(), 1.0f, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void UiRenderer::DrawNode(Node& node, float alpha, const SDL_Rect* clip) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    auto* rt = node.GetComponent<RectTransform>();
    SDL_Rect ownClip;
    const SDL_Rect* childClip = clip;
    if (rt) {
        SDL_FRect dst = ToSdl(rt->screenRect());
        if (alpha > 0.0f) {
            Button* button = node.GetComponent<Button>();
            Color stateTint = button && button->enabled() ? button->StateColor() : Color::White();
            double angle = ScreenAngle(node);
            for (auto* g : node.GetComponents<Graphic>()) {
                if (_from) {
                    // Under the cover: hidden.
                    if (g != _from) continue;
                    _from = nullptr;
                }
                if (!g->enabled()) continue;
                Color c = g->color;
                c.a *= alpha;
                if (c.a <= 0.0f) continue;
                ++_graphics;
                if (auto* text = dynamic_cast<Text*>(g)) {
                    _text.Draw(*text, dst, _scale, c);
                    continue;
                }
                c = c * stateTint;
                if (auto* image = dynamic_cast<Image*>(g))
                    DrawImage(*image, dst, c, angle);
                else if (auto* raw = dynamic_cast<RawImage*>(g))
                    DrawRawImage(*raw, dst, c, angle);
            }
        }
        if (node.GetComponent<RectMask>()) {
            SDL_Rect r{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                       static_cast<int>(std::ceil(dst.x + dst.w) - std::floor(dst.x)),
                       static_cast<int>(std::ceil(dst.y + dst.h) - std::floor(dst.y))};
            if (clip) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&r, clip, &both)) both = {r.x, r.y, 0, 0};
                r = both;
            }
            ownClip = r;
            childClip = &ownClip;
        }
    }
    for (auto* fx : node.GetComponents<ParticleEffect>()) {
        if (fx->enabled() && fx->onCanvas() && alpha > 0.0f && !_from) DrawParticles(*fx, alpha);
    }
    for (size_t i = 0; i < node.childCount(); ++i) {
        // Every child starts from this node's clip; a sibling's mask must not leak into the next.
        if (childClip) {
            if (childClip->w <= 0 || childClip->h <= 0) return;  // nothing of the subtree shows
            SDL_RenderSetClipRect(_renderer, childClip);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        DrawNode(node.GetChild(i), alpha, childClip);
    }
    if (clip)
        SDL_RenderSetClipRect(_renderer, clip);
    else
        SDL_RenderSetClipRect(_renderer, nullptr);
}

SDL_Texture* UiRenderer::SpriteTexture(const SpritePtr& sprite, bool grey, float& k) {
    k = 1.0f;
    if (sprite && sprite->vector && !sprite->empty() && (_scale > 1.15f || _scale < 0.87f)) {
        // Drawn at the size shown (sharper above, lighter below the canvas's own size). Sized by
        // the screen's scale only, so a popup growing in does not rasterise every frame.
        int w = static_cast<int>(std::ceil(static_cast<float>(sprite->width) * _scale));
        int h = static_cast<int>(std::ceil(static_cast<float>(sprite->height) * _scale));
        SpritePtr sharp = SpriteLoader::Load(sprite->path, w, h);
        if (!sharp->empty() && sharp->version == sprite->version) {
            k = static_cast<float>(sharp->width) / static_cast<float>(sprite->width);
            return _textures.Get(sharp, grey);
        }
    }
    return _textures.Get(sprite, grey);
}

void UiRenderer::DrawImage(const Image& image, const SDL_FRect& rect, const Color& color, double angle) {
    float k = 1.0f;  // texture pixels per sprite pixel
    // No sprite: plain colour (flashes, dimmers); a sprite that failed to load draws nothing.
    SDL_Texture* tex = image.sprite ? SpriteTexture(image.sprite, IsGrey(image), k) : _textures.White();
    if (!tex) return;
    Tint(tex, color);
    const float sw = image.sprite ? static_cast<float>(image.sprite->width) : TextureCache::kWhiteSize;
    const float sh = image.sprite ? static_cast<float>(image.sprite->height) : TextureCache::kWhiteSize;
    SDL_FRect dst = Snap(rect);
    if (image.preserveAspect && image.sprite && sw > 0 && sh > 0 && image.type != Image::Type::Sliced) {
        float fit = std::min(rect.w / sw, rect.h / sh);
        dst = Snap(
            {rect.x + (rect.w - sw * fit) * 0.5f, rect.y + (rect.h - sh * fit) * 0.5f, sw * fit, sh * fit});
    }
    switch (image.type) {
        case Image::Type::Simple: {
            SDL_RenderCopyExF(_renderer, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
            break;
        }
        case Image::Type::Sliced: {
            Vector4 b = image.border;
            if (b == Vector4(0) && image.sprite) b = image.sprite->border;
            // Borders are in sprite pixels = canvas units; on screen they scale with the canvas.
            float l = b.x * _scale, bo = b.y * _scale, r = b.z * _scale, t = b.w * _scale;
            float fitX = (l + r) > dst.w ? dst.w / (l + r) : 1.0f,
                  fitY = (t + bo) > dst.h ? dst.h / (t + bo) : 1.0f;
            l *= fitX, r *= fitX, t *= fitY, bo *= fitY;
            // Edges on whole pixels, shared by neighbouring slices, so no seam shows between them.
            float sx[4] = {0, b.x, sw - b.z, sw}, sy[4] = {0, b.w, sh - b.y, sh};
            float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
            float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
            int si[4], sj[4];
            for (int i = 0; i < 4; ++i) {
                si[i] = static_cast<int>(std::lround(sx[i] * k));
                sj[i] = static_cast<int>(std::lround(sy[i] * k));
                dx[i] = std::round(dx[i]);
                dy[i] = std::round(dy[i]);
            }
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    SDL_Rect s{si[i], sj[j], si[i + 1] - si[i], sj[j + 1] - sj[j]};
                    SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
                    SDL_RenderCopyF(_renderer, tex, &s, &d);
                }
            }
            break;
        }
        case Image::Type::Filled: {
            float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
            if (f <= 0) break;
            if (image.fillMethod == Image::FillMethod::Horizontal) {
                SDL_Rect s{0, 0, static_cast<int>(std::lround(sw * k * f)), static_cast<int>(sh * k)};
                SDL_FRect d = Snap({dst.x, dst.y, dst.w * f, dst.h});
                if (s.w > 0) SDL_RenderCopyF(_renderer, tex, &s, &d);
            } else if (image.fillMethod == Image::FillMethod::Vertical) {
                int h = static_cast<int>(std::lround(sh * k * f));
                SDL_Rect s{0, static_cast<int>(sh * k) - h, static_cast<int>(sw * k), h};
                SDL_FRect d = Snap({dst.x, dst.y + dst.h * (1 - f), dst.w, dst.h * f});
                if (s.h > 0) SDL_RenderCopyF(_renderer, tex, &s, &d);
            } else {
                // A pie from twelve o'clock, clockwise, as a fan of textured triangles. Geometry takes
                // its tint from the vertices, not from the texture's colour.
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
                SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
                std::vector<SDL_Vertex> v;
                int steps = std::max(2, static_cast<int>(std::ceil(f * 48)));
                SDL_FPoint center{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
                auto at = [&](float turn) {
                    float a = turn * 6.2831853f;
                    float ux = std::sin(a), uy = -std::cos(a);
                    // Out to the rectangle's edge so the corners fill too.
                    float edge = 1.0f / std::max(std::fabs(ux), std::fabs(uy));
                    float tx = 0.5f + ux * edge * 0.5f, ty = 0.5f + uy * edge * 0.5f;
                    return SDL_Vertex{{dst.x + tx * dst.w, dst.y + ty * dst.h}, c, {tx, ty}};
                };
                for (int i = 0; i < steps; ++i) {
                    v.push_back({center, c, {0.5f, 0.5f}});
                    v.push_back(at(f * static_cast<float>(i) / static_cast<float>(steps)));
                    v.push_back(at(f * static_cast<float>(i + 1) / static_cast<float>(steps)));
                }
                SDL_RenderGeometry(_renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
            }
            break;
        }
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const SDL_FRect& dst, const Color& color, double angle) {
    SDL_Texture* tex = _textures.Get(image.texture, IsGrey(image));
    if (!tex) return;
    Tint(tex, color);
    float w = static_cast<float>(image.texture->width), h = static_cast<float>(image.texture->height);
    const Rect& uv = image.uvRect;
    // uv counts from the bottom; SDL rows from the top.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * w)),
                 static_cast<int>(std::lround((1 - uv.y - uv.height) * h)),
                 static_cast<int>(std::lround(uv.width * w)), static_cast<int>(std::lround(uv.height * h))};
    SDL_FRect d = Snap(dst);
    SDL_RenderCopyExF(_renderer, tex, &src, &d, angle, nullptr, SDL_FLIP_NONE);
}

void UiRenderer::DrawParticles(const ParticleEffect& fx, float alpha) {
    SDL_Texture* tex = fx.look == ParticleEffect::Look::Spark  ? _textures.Spark()
                       : fx.look == ParticleEffect::Look::Soft ? _textures.SoftDot()
                                                               : nullptr;
    std::vector<SDL_Vertex> v;
    v.reserve(fx.particles().size() * 6);
    for (const auto& p : fx.particles()) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = (fx.startSize + (fx.endSize - fx.startSize) * life) * _scale;
        float a = p.color.a * alpha * (1.0f + (fx.endAlpha - 1.0f) * life);
        if (size <= 0 || a <= 0) continue;
        SDL_FPoint c{p.position.x * _scale, static_cast<float>(_height) - p.position.y * _scale};
        float half = size * 0.5f;
        float ang = fx.look == ParticleEffect::Look::Spark ? p.rotation * Math::kDegToRad : 0.0f;
        float cs = std::cos(ang) * half, sn = std::sin(ang) * half;
        SDL_FPoint q[4] = {{c.x - cs + sn, c.y - sn - cs},
                           {c.x + cs + sn, c.y + sn - cs},
                           {c.x + cs - sn, c.y + sn + cs},
                           {c.x - cs - sn, c.y - sn + cs}};
        SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Color col{Byte(p.color.r), Byte(p.color.g), Byte(p.color.b), Byte(a)};
        for (int k : {0, 1, 2, 0, 2, 3}) v.push_back({q[k], col, uv[k]});
    }
    if (!v.empty()) SDL_RenderGeometry(_renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}
