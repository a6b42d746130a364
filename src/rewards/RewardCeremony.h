#pragma once
// The shop's reward, opened in front of the player: a present drops in and opens (GiftReveal),
// the item rises with its name and count, and on OK (or the back key) it flies down into the
// shop's row of items, whose count then ticks up to what the player now holds. A tap while it
// opens skips to the end. The items are granted before it starts, so however it ends, skipped,
// collected or cut short by the shop closing, they are granted once and the row shows them.
// Lives on a node of the shop's panel, in the window's coordinates.

#include <array>

#include "data/RewardItem.h"
#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "rewards/GiftReveal.h"

class Button;
class Image;
class Text;
class TextLocalizationController;

class RewardCeremony : public Behaviour {
  public:
    static constexpr float kFlySeconds = 0.45f;
    static constexpr float kTickSeconds = 0.5f;
    static constexpr const char* kRoutine = "Ceremony";

    static RewardCeremony& Create(Node& shopRoot);
    // The localisation ID of an item's name ("Item_Magic", ...), empty for none.
    static const char* ItemNameId(Enums::ItemType type);

    // Where each item lands, by item type: its count in the shop's row and the icon beside it.
    struct Row {
        Ref<Text> count;
        Ref<Node> icon;
    };
    std::array<Row, 4> _rows{};

    // Opens `reward`; the row of its item shows `heldBefore` until the item lands.
    void Play(const RewardItem& reward, int heldBefore);
    // The tap on the screen: skips the opening, or collects once it has opened.
    void Tap();
    // OK and the back key: the item flies to its row.
    void Collect();
    // Ends at once: hidden, the row at its final count, no tween left running.
    void Close();

    bool IsShowing() const;
    bool IsOpened() const { return _phase == Phase::Opened; }
    bool IsFlying() const { return _phase == Phase::Flying; }

    void OnDisable() override;

    // Set by Create.
    GiftReveal _gift;
    Ref<Node> _panel;
    Ref<Image> _dim, _itemImage;
    Ref<Text> _title;
    Ref<TextLocalizationController> _name;
    Ref<Button> _okButton, _tapArea;

  private:
    enum class Phase { Hidden, Opening, Opened, Flying };
    Routine Ceremony();
    Routine FlyToRow();
    void Land();
    void BackButtonEvent() { Collect(); }
    void SetBackHandler(bool on);
    // The buttons are set after the component wakes, so they are wired on the first play.
    void Wire();

    Phase _phase = Phase::Hidden;
    RewardItem _reward{Enums::ItemType::TierUp, 0};
    int _heldBefore = 0;
    bool _backHandler = false;
    bool _landing = false;
    bool _isWired = false;
};
