/*
 * Presents a shop reward as a chain of phases: Hidden, Opening, Opened, Flying and back to Hidden.
 * Play starts the Ceremony routine, which runs the gift's own routine beside it; Tap and Collect
 * move the phase on, and FlyToRow ends in Land. Close is the common way out of every phase, and
 * Land goes through it too. The phase decides what a tap, OK or the back key does, so repeated
 * input is harmless. Items are not granted here: the class changes just what the shop's row
 * displays.
 */
#include "rewards/RewardCeremony.h"

#include "audio/AudioManager.h"
#include "platform/Node.h"
#include "platform/ParticleEffect.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "localization/TextLocalizationController.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/UiKit.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

constexpr float kDimAlpha = 0.9f;
constexpr Vector2 kItemAt{0, 150};
constexpr Vector2 kBoxAt{0, 40};
// Create uses one entry as a first picture and Play just the length, as a bound on the item type;
// the picture shown in a ceremony comes from SpriteManager.
const std::array<const char*, 4> kItemSprites = {"Sprites/Items/Item_Undo", "Sprites/Items/Item_Cleaner",
                                                 "Sprites/Items/Item_MagicWand", "Sprites/Items/Item_StartBoost"};

void PlaySound(std::string_view path) { AudioManager::GetSharedInstance().PlaySimpleSound(path); }

// The node's centre in the coordinates of `root`, one of its ancestors (centred anchors throughout).
Vector2 PositionIn(Node& node, const Node& root) {
    Vector2 at{0, 0};
    // The walk adds plain offsets and leaves out the root's own. It ignores scale and rotation, so
    // a scaled node on the way would put the result off. With a root that is not an ancestor it
    // runs to the top of the tree.
    for (Node* n = &node; n && n != &root; n = n->parent()) {
        if (auto* rect = n->GetComponent<RectTransform>()) at += rect->anchoredPosition;
    }
    return at;
}

}  // namespace

// A type without a case gives an empty ID, which Play passes on to the name's localisation as it
// is.
const char* RewardCeremony::ItemNameId(Enums::ItemType type) {
    switch (type) {
        case Enums::ItemType::ClearLowTier: return "Item_Cleaner";
        case Enums::ItemType::StartBoost: return "Item_StartBoost";
        case Enums::ItemType::TierUp: return "Item_Magic";
        default: return "";
    }
}

RewardCeremony& RewardCeremony::Create(Node& shopRoot) {
    Node& panel = UiKit::Fill(shopRoot, "RewardUI");
    auto& ceremony = panel.AddComponent<RewardCeremony>();
    ceremony._panel = &panel;
    // The dim takes every tap: the shop beneath waits until the reward has landed.
    Node& dimNode = UiKit::Fill(panel, "Dim");
    dimNode.GetComponent<RectTransform>()->sizeDelta = {900, 1600};
    Image& dim = dimNode.AddComponent<Image>();
    dim.color = {0.13f, 0.08f, 0.11f, kDimAlpha};
    dim.raycastTarget = true;
    ceremony._dim = &dim;
    ceremony._tapArea = &dimNode.AddComponent<Button>();

    Text& title = UiKit::LocalizedLabel(panel, "Title", "Item_Get", {0, 420}, {620, 90}, 58, UiKit::Cream());
    title.bold = true;
    ceremony._title = &title;

    // Assigning the built gift replaces the whole struct, so the item, name and count have to be
    // set on it after this line.
    ceremony._gift = GiftReveal::Build(panel, kBoxAt, 250);
    Node& item = UiKit::Child(panel, "Item", kItemAt, {250, 250});
    Image& itemImage = UiKit::Picture(item, "Icon", kItemSprites[2], {0, 0}, {250, 250});
    itemImage.preserveAspect = true;
    itemImage.raycastTarget = false;
    ceremony._itemImage = &itemImage;
    Text& name = UiKit::LocalizedLabel(panel, "Name", "Item_Magic", {0, -40}, {600, 80}, 50, UiKit::Cream());
    name.bold = true;
    // The localisation component is kept rather than the text, so that Play can switch the ID for
    // each reward.
    ceremony._name = name.node().GetComponent<TextLocalizationController>();
    Text& count = UiKit::Label(panel, "Count", {0, -130}, {300, 100}, 84, Color::FromHex("#FFD54F"));
    count.bold = true;
    ceremony._gift.item = &item;
    ceremony._gift.itemAt = kItemAt;
    ceremony._gift.name = &name;
    ceremony._gift.count = &count;

    Button& ok = UiKit::LocalizedPill(panel, "Button_Ok", "Button_Ok", true, {0, -330}, {300, 112});
    ceremony._okButton = &ok;
    panel.SetActive(false);
    // The rows are still empty here; the caller fills them. A row without an icon skips the
    // flight, and one without a count text shows no number.
    return ceremony;
}

void RewardCeremony::Wire() {
    // A second set of listeners would make each press of a button act twice.
    if (_isWired) return;
    _isWired = true;
    if (_okButton)
        _okButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            Collect();
        });
    if (_tapArea) _tapArea->AddListener([this] { Tap(); });
}

void RewardCeremony::OnDisable() {
    // A scene change or a closing shop: nothing may stay half-way.
    if (_phase != Phase::Hidden) Close();
}

bool RewardCeremony::IsShowing() const { return _phase != Phase::Hidden; }

void RewardCeremony::SetBackHandler(bool on) {
    // Registers or removes just on a change, so FlyToRow and then Close can both switch it off and
    // the handler is removed once.
    if (on == _backHandler) return;
    _backHandler = on;
    auto& back = AndroidBackButtonManager::GetSharedInstance();
    // Removal passes a callback built from the same object and method as the one that was added.
    const auto handler = Callback::Of(*this, &RewardCeremony::BackButtonEvent);
    if (on)
        back.SetBackButtonEvent(handler);
    else
        back.RemoveBackButtonEvent(handler);
}

void RewardCeremony::Play(const RewardItem& reward, int heldBefore) {
    // A ceremony still running is ended first, which writes its final count to its row before the
    // new reward replaces it.
    if (_phase != Phase::Hidden) Close();
    _reward = reward;
    _heldBefore = heldBefore;
    // The unsigned cast lets one comparison with the size reject negative values as well as those
    // too large.
    const auto type = static_cast<std::size_t>(reward._itemType);
    // The shop has already written the new total to this row, so the old count is put back until
    // the item lands.
    if (type < _rows.size() && _rows[type].count) _rows[type].count->SetText(std::to_string(heldBefore));
    if (_itemImage && type < kItemSprites.size()) {
        _itemImage->sprite = SpriteManager::_instance ? SpriteManager::_instance->GetItemSprite(static_cast<int>(type))
                                                      : nullptr;
    }
    if (_name) _name->SetLocalizationString(ItemNameId(reward._itemType));
    Wire();
    _phase = Phase::Opening;
    _panel->SetActive(true);
    SetBackHandler(true);
    StartRoutine(Ceremony(), kRoutine);
}

// Keeps step with the gift's routine by waiting on the same constants: the title comes at 0.75 s,
// and OK 0.95 s later, at 1.7.
Routine RewardCeremony::Ceremony() {
    if (_dim) {
        _dim->SetAlpha(0);
        Tween::Fade(*_dim, kDimAlpha, 0.25f, Ease::OutQuad);
    }
    if (_title) _title->node().SetActive(false);
    if (_okButton) _okButton->node().SetActive(false);
    PlaySound("Sounds/SFX/UI_popup");
    // Under its own name, so that Tap and Close can stop it apart from this routine.
    StartRoutine(_gift.Play(_reward._count), "Gift");
    co_await Wait(GiftReveal::kOpenAt);
    if (_title) {
        _title->node().SetActive(true);
        _title->node().transform.SetLocalScale(Vector3(0.5f));
        Tween::Scale(_title->node(), 1.0f, 0.3f, Ease::OutBack);
    }
    co_await Wait(GiftReveal::kLength - GiftReveal::kOpenAt);
    // From here a tap collects instead of skipping.
    _phase = Phase::Opened;
    if (_okButton) {
        _okButton->node().SetActive(true);
        _okButton->node().transform.SetLocalScale(Vector3(0.4f));
        Tween::Scale(_okButton->node(), 1.0f, 0.25f, Ease::OutBack);
    }
}

void RewardCeremony::Tap() {
    if (_phase == Phase::Opening) {
        // Both routines stop before the last frame is written, or their later steps would play
        // over it.
        StopRoutine("Gift");
        StopRoutine(kRoutine);
        _gift.Finish(_reward._count);
        if (_dim) {
            Tween::Kill(_dim->node());
            _dim->SetAlpha(kDimAlpha);
        }
        // The title and OK may be still hidden or half grown, depending on when the tap came, so
        // both are forced to their final state.
        for (Node* n : {_title ? &_title->node() : nullptr, _okButton ? &_okButton->node() : nullptr}) {
            if (!n) continue;
            Tween::Kill(*n);
            n->SetActive(true);
            n->transform.SetLocalScale(Vector3(1.0f));
        }
        _phase = Phase::Opened;
    } else if (_phase == Phase::Opened) {
        Collect();
    }
}

void RewardCeremony::Collect() {
    // The back key can arrive while the present is opening: Tap skips to Opened and the flight
    // then starts in the same call. When Hidden or already Flying, the next line returns.
    if (_phase == Phase::Opening) Tap();
    if (_phase != Phase::Opened) return;
    _phase = Phase::Flying;
    StartRoutine(FlyToRow(), kRoutine);
}

Routine RewardCeremony::FlyToRow() {
    // The reward is already on its way, so the back key has nothing left to do here.
    SetBackHandler(false);
    for (Node* n : {_title ? &_title->node() : nullptr, _okButton ? &_okButton->node() : nullptr,
                    _gift.name ? &_gift.name->node() : nullptr, _gift.count ? &_gift.count->node() : nullptr}) {
        if (n) n->SetActive(false);
    }
    if (_gift.rays) Tween::Fade(*_gift.rays, 0, 0.25f);
    if (_dim) Tween::Fade(*_dim, 0, kFlySeconds, Ease::InQuad);
    const auto type = static_cast<std::size_t>(_reward._itemType);
    Node* icon = type < _rows.size() ? _rows[type].icon.Get() : nullptr;
    if (_gift.item && icon && _panel) {
        // Both positions are measured from the panel's parent, so their difference is the icon's
        // place inside the panel: an icon at (100, -400) with the panel at (0, 20) gives (100,
        // -420). The icon must therefore lie under that parent.
        const Vector2 target = PositionIn(*icon, *_panel->parent()) - PositionIn(*_panel, *_panel->parent());
        if (auto* rect = _gift.item->GetComponent<RectTransform>())
            Tween::AnchorPos(*rect, target, kFlySeconds, Ease::InQuad);
        // The 250 wide picture arrives 95 wide.
        Tween::Scale(*_gift.item, 0.38f, kFlySeconds, Ease::InQuad);
        co_await Wait(kFlySeconds);
    }
    // Land closes the ceremony, which must not stop the routine it is called from.
    _landing = true;
    Land();
    _landing = false;
}

void RewardCeremony::Land() {
    const auto type = static_cast<std::size_t>(_reward._itemType);
    const int held = _heldBefore + _reward._count;
    // Close comes before the tweens below, because it kills those on the count's node and writes
    // the final number. The tick then runs from the old count: 3 held and 2 won goes from 3 to 5.
    Close();
    if (type >= _rows.size()) return;
    PlaySound("Sounds/New_Sound/ITEM_MAGICSTICK");
    if (Text* text = _rows[type].count.Get()) {
        Ref<Text> label(text);
        Tween::Value(text->node(), static_cast<float>(_heldBefore), static_cast<float>(held), kTickSeconds,
                     [label](float v) {
                         if (Text* t = label.Get()) t->SetText(std::to_string(static_cast<int>(v + 0.5f)));
                     });
    }
    if (Node* icon = _rows[type].icon.Get()) {
        Tween::Kill(*icon, true);
        Ref<Node> node(icon);
        // The icon swells as the item lands, then settles back; the Ref guards the second half if
        // the icon has gone by then.
        Tween::Scale(*icon, 1.3f, 0.12f, Ease::OutQuad).OnComplete([node] {
            if (Node* n = node.Get()) Tween::Scale(*n, 1.0f, 0.2f, Ease::OutBack);
        });
    }
}

void RewardCeremony::Close() {
    // Read before the phase is cleared. The shop calls Close even when nothing shows, and without
    // this test an old reward's total would overwrite a row that may have changed since.
    const bool wasShowing = _phase != Phase::Hidden;
    // Set before the panel is switched off below, so an OnDisable caused by that finds Hidden and
    // does not call Close again.
    _phase = Phase::Hidden;
    StopRoutine("Gift");
    if (!_landing) StopRoutine(kRoutine);
    SetBackHandler(false);
    _gift.Reset();
    for (Node* n : {_dim ? &_dim->node() : nullptr, _title ? &_title->node() : nullptr,
                    _okButton ? &_okButton->node() : nullptr}) {
        if (n) Tween::Kill(*n);
    }
    const auto type = static_cast<std::size_t>(_reward._itemType);
    if (wasShowing && type < _rows.size()) {
        if (Text* text = _rows[type].count.Get()) {
            // Ends a tick still running on this text, which would otherwise overwrite the final
            // count.
            Tween::Kill(text->node());
            text->SetText(std::to_string(_heldBefore + _reward._count));
        }
    }
    if (_panel && _panel->activeSelf()) _panel->SetActive(false);
}
