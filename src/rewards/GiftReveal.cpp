/*
 * Stages a present's opening with tweens started at fixed waits of one routine. Build makes the
 * box, lid, rays and burst, and the caller then sets the item and its texts on the result. Play
 * begins with Reset, works through the drop, the shake, the flying lid, the rising item and the
 * count, and ends in Finish. Finish writes the last frame directly, so a skipped opening and a
 * full one leave the same picture. Parts that are not set are passed over, so a reveal without a
 * name or count still runs.
 */
#include "rewards/GiftReveal.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "platform/Node.h"
#include "platform/ParticleEffect.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

// Play fades the rays up to this and Finish sets it outright, so both ways of ending match.
constexpr float kRaysAlpha = 0.7f;

void Anchor(Node& node, Vector2 at) {
    if (auto* rect = node.GetComponent<RectTransform>()) rect->anchoredPosition = at;
}

Vector2 AnchorOf(Node& node) {
    auto* rect = node.GetComponent<RectTransform>();
    return rect ? rect->anchoredPosition : Vector2{0, 0};
}

}  // namespace

GiftReveal GiftReveal::Build(Node& parent, Vector2 centre, float boxWidth) {
    GiftReveal gift;
    // For a box 250 wide the rays are 650 across and sit 125 above its centre: with the ceremony's
    // box at y 40 that is 165, close behind its risen item at 150.
    Image& rays = UiKit::Picture(parent, "Rays", "Sprites/Rewards/Rays", centre + Vector2{0, boxWidth * 0.5f},
                                 Vector2{boxWidth * 2.6f, boxWidth * 2.6f});
    rays.raycastTarget = false;
    gift.rays = &rays;
    const Vector2 bodySize{boxWidth, boxWidth * 0.75f};
    Node& box = UiKit::Child(parent, "Gift", centre, bodySize);
    UiKit::Picture(box, "Body", "Sprites/Rewards/Gift_Body", {0, 0}, bodySize).raycastTarget = false;
    const Vector2 lidSize{boxWidth * 1.1f, boxWidth * 0.6f};
    // For a box 250 wide the body is 187.5 high and the lid 150, so the lid's centre is 93.75 + 27
    // = 120.75 above the body's and the two overlap.
    Image& lid = UiKit::Picture(box, "Lid", "Sprites/Rewards/Gift_Lid", {0, bodySize.y * 0.5f + lidSize.y * 0.18f},
                                lidSize);
    lid.raycastTarget = false;
    gift.box = &box;
    gift.lid = &lid.node();
    gift.boxAt = centre;
    Node& burstNode = UiKit::Child(parent, "Burst", centre + Vector2{0, bodySize.y * 0.5f}, {10, 10});
    auto& burst = burstNode.AddComponent<ParticleEffect>();
    burst.look = ParticleEffect::Look::Spark;
    burst.colors = {Color::FromHex("#FFD54F"), Color::FromHex("#FF8A75"), Color::FromHex("#7FC3E8"),
                    Color::FromHex("#9BE08A"), Color::FromHex("#FFFFFF")};
    burst.burstCount = 70;
    burst.spread = 75;
    burst.direction = {0, 1, 0};
    burst.speedMin = 260;
    burst.speedMax = 620;
    burst.gravity = 700;
    burst.drag = 0.9f;
    burst.startSize = 30;
    burst.endSize = 10;
    burst.endAlpha = 0.0f;
    burst.lifetimeMin = 0.7f;
    burst.lifetimeMax = 1.3f;
    gift.burst = &burst;
    return gift;
}

void GiftReveal::Reset() {
    // Tweens die before the values below are written, or one left from an earlier play would go on
    // changing them.
    for (Node* n : {box.Get(), lid.Get(), item.Get()}) {
        if (n) Tween::Kill(*n);
    }
    if (rays) {
        Tween::Kill(rays->node());
        rays->SetAlpha(0);
    }
    if (box) {
        box->SetActive(true);
        // Active but at scale zero, so the box is out of sight until Play scales it up.
        box->transform.SetLocalScale(Vector3(0.0f));
        box->transform.SetLocalEulerAngles({0, 0, 0});
        Anchor(*box, boxAt);
    }
    if (lid) {
        lid->transform.SetLocalEulerAngles({0, 0, 0});
        // The last play faded the lid out; without this the next box would arrive open.
        if (auto* image = lid->GetComponent<Image>()) image->SetAlpha(1);
    }
    if (item) {
        item->SetActive(false);
        item->transform.SetLocalScale(Vector3(0.0f));
    }
    for (Text* t : {name.Get(), count.Get()}) {
        if (t) t->node().SetActive(false);
    }
    if (burst) burst->Stop(true);
}

Routine GiftReveal::Play(int itemCount) {
    Reset();
    // With no present to open there is nothing to time, so the result appears at once.
    if (!box || !lid) {
        Finish(itemCount);
        co_return;
    }
    const Vector2 lidAt = AnchorOf(*lid);
    // The box drops in with a bounce, then shakes as if something inside wants out.
    Tween::Scale(*box, 1.0f, 0.32f, Ease::OutBack);
    co_await Wait(0.36);
    // The last angle is 0, so the box ends upright. Four waits of 0.095 after the 0.36 make 0.74
    // s, in step with kOpenAt (0.75), at which the ceremony shows its title.
    for (float angle : {-9.0f, 8.0f, -6.0f, 0.0f}) {
        Tween::Rotate(*box, {0, 0, angle}, 0.09f, Ease::InOutQuad);
        co_await Wait(0.095);
    }
    // The lid flies off, spinning away and fading.
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/REWARD_GIFT_OPEN");
    if (auto* rect = lid->GetComponent<RectTransform>())
        Tween::AnchorPos(*rect, lidAt + Vector2{150, 260}, 0.45f, Ease::OutQuad);
    Tween::Rotate(*lid, {0, 0, -50}, 0.45f, Ease::OutQuad);
    if (auto* image = lid->GetComponent<Image>()) Tween::Fade(*image, 0, 0.45f, Ease::InQuad);
    if (burst) burst->Emit(burst->burstCount);
    if (rays) {
        Tween::Fade(*rays, kRaysAlpha, 0.35f, Ease::OutQuad);
        // A full turn ends at the angle it began with, so the endless loop shows no jump.
        Tween::Rotate(rays->node(), {0, 0, -360}, 14.0f).Loops(-1);
    }
    // The item rises out of the box and swells into place.
    if (item) {
        item->SetActive(true);
        // The item starts from the box's centre, so it seems to come out of it.
        Anchor(*item, boxAt);
        if (auto* rect = item->GetComponent<RectTransform>()) Tween::AnchorPos(*rect, itemAt, 0.45f, Ease::OutQuad);
        Tween::Scale(*item, 1.0f, 0.5f, Ease::OutBack);
    }
    // The empty box sinks away.
    Tween::Scale(*box, 0.0f, 0.35f, Ease::InQuad).Delay(0.15f);
    // This half second covers the box's 0.15 delay and 0.35 shrink, so it has shrunk away before
    // it is switched off.
    co_await Wait(kRisenAt - kOpenAt);
    box->SetActive(false);
    if (name) {
        name->node().SetActive(true);
        name->node().transform.SetLocalScale(Vector3(0.6f));
        Tween::Scale(name->node(), 1.0f, 0.25f, Ease::OutBack);
    }
    if (count) {
        count->node().SetActive(true);
        count->SetText(CountText(0));
        // The tween callbacks below hold this Ref and check it, since the text may be gone when
        // they run.
        Ref<Text> label(count.Get());
        // Adding 0.5 before the cast rounds to the nearest whole: 2.6 shows as x3, where a bare
        // cast would show x2.
        Tween::Value(count->node(), 0, static_cast<float>(itemCount), 0.3f, [label](float v) {
            if (Text* t = label.Get()) t->SetText(CountText(static_cast<int>(v + 0.5f)));
        });
        count->node().transform.SetLocalScale(Vector3(1.0f));
        // The delay equals the 0.3 s of counting, so the number swells once it has reached its
        // total.
        Tween::Scale(count->node(), 1.25f, 0.15f, Ease::OutQuad).Delay(0.3f).OnComplete([label] {
            if (Text* t = label.Get()) Tween::Scale(t->node(), 1.0f, 0.15f, Ease::OutQuad);
        });
    }
    co_await Wait(kLength - kRisenAt);
    Finish(itemCount);
}

// Does not stop Play: whoever skips must stop that routine first, or its remaining steps would run
// over this frame.
void GiftReveal::Finish(int itemCount) {
    if (box) {
        Tween::Kill(*box);
        box->SetActive(false);
    }
    if (lid) Tween::Kill(*lid);
    if (rays) {
        // The turn is ambient and goes on; the fade ends now.
        rays->SetAlpha(kRaysAlpha);
        // A skip before the lid comes off finds no turn running and starts one here; otherwise the
        // running turn is kept and no second one is added.
        if (!Tween::IsTweening(rays->node())) Tween::Rotate(rays->node(), {0, 0, -360}, 14.0f).Loops(-1);
    }
    if (item) {
        Tween::Kill(*item);
        item->SetActive(true);
        item->transform.SetLocalScale(Vector3(1.0f));
        Anchor(*item, itemAt);
    }
    if (name) {
        Tween::Kill(name->node());
        name->node().SetActive(true);
        name->node().transform.SetLocalScale(Vector3(1.0f));
    }
    if (count) {
        // The counting tween has to end before the text is written, or its next step would put a
        // lower number back.
        Tween::Kill(count->node());
        count->node().SetActive(true);
        count->node().transform.SetLocalScale(Vector3(1.0f));
        count->SetText(CountText(itemCount));
    }
}
