#include "platform/ui/ScreenSignature.h"

#include <cstring>
#include <string>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/ParticleEffect.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/ui/Text.h"

namespace ScreenSignature {
namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const SpritePtr& s) {
        Add(static_cast<const void*>(s.get()));
        if (s) Add(s->version);
    }
};

void Visit(const Node& node, Hasher& h, Result& r) {
    h.Add(static_cast<const void*>(&node));
    h.Add(node.transform.localToWorldMatrix());
    for (const auto& c : node.components()) {
        h.Add(c->enabled());
        if (!c->enabled()) continue;
        const Component* p = c.get();
        if (auto* g = dynamic_cast<const Graphic*>(p)) {
            h.Add(g->color);
            h.Add(g->material);
            if (auto* t = dynamic_cast<const Text*>(p)) {
                h.Add(t->text);
                h.Add(t->font);
                h.Add(t->fontSize);
                h.Add(t->alignment);
                h.Add(t->lineSpacing);
                h.Add(t->wrap);
                h.Add(t->bestFit);
                h.Add(t->bestFitMin);
                h.Add(t->bold);
            } else if (auto* i = dynamic_cast<const Image*>(p)) {
                h.Add(i->sprite);
                h.Add(i->type);
                h.Add(i->fillMethod);
                h.Add(i->fillAmount);
                h.Add(i->preserveAspect);
            } else if (auto* ri = dynamic_cast<const RawImage*>(p)) {
                h.Add(ri->texture);
            }
        } else if (auto* rt = dynamic_cast<const RectTransform*>(p)) {
            h.Add(rt->anchorMin);
            h.Add(rt->anchorMax);
            h.Add(rt->pivot);
            h.Add(rt->anchoredPosition);
            h.Add(rt->sizeDelta);
        } else if (auto* cg = dynamic_cast<const CanvasGroup*>(p)) {
            h.Add(cg->alpha);
        } else if (auto* cv = dynamic_cast<const Canvas*>(p)) {
            h.Add(cv->sortingOrder);
        } else if (auto* mr = dynamic_cast<const MeshRenderer*>(p)) {
            h.Add(static_cast<const void*>(mr->mesh.get()));
            if (mr->mesh) h.Add(mr->mesh->version());
            h.Add(static_cast<const void*>(mr->sharedMaterial.get()));
            if (mr->sharedMaterial) h.Add(mr->sharedMaterial->FinalColor());
            h.Add(mr->sortingOrder);
        } else if (auto* cam = dynamic_cast<const Camera*>(p)) {
            h.Add(cam->fieldOfView);
            h.Add(cam->clearFlags);
            h.Add(cam->backgroundColor);
            h.Add(cam->cullingMask);
            h.Add(cam->depth);
        } else if (auto* fx = dynamic_cast<const ParticleEffect*>(p)) {
            if (!fx->particles().empty()) r.animating = true;
        } else if (auto* an = dynamic_cast<const Animation*>(p)) {
            if (an->isPlaying()) r.animating = true;
        }
    }
    // Inactive subtrees draw nothing; their change of state shows in the parent's child list.
    h.Add(node.childCount());
    for (const auto& child : node.children()) {
        h.Add(child->activeSelf());
        if (child->activeSelf() && !child->IsDestroyPending()) Visit(*child, h, r);
    }
}

}  // namespace

Result Compute() {
    Result r;
    Hasher h;
    h.Add(Screen::width());
    h.Add(Screen::height());
    for (const auto& root : World::Get().roots()) {
        h.Add(root->activeSelf());
        if (root->activeSelf() && !root->IsDestroyPending()) Visit(*root, h, r);
    }
    r.hash = h.h;
    return r;
}

}  // namespace ScreenSignature
