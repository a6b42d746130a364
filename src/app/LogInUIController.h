#pragma once
// The login panel: asks a player who has not chosen yet whether to sign in with the platform's
// game account or play as a guest. A sign-in fetches the account's backup and offers to restore
// it (RestoreConfirmation); an account without one gets the device's progress as its first
// backup. The opener's completion action runs once the player has chosen and the panel closes.
// Lives with the title scene; reached through `_instance`; opens only through SetOnUI.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Object.h"
#include "platform/SceneInstance.h"
#include "ui/PanelController.h"

class Button;

class LogInUIController : public RegisteredInstance<LogInUIController, PanelController> {
public:

    // Set up with the screen (LogInUIPrefab).
    Ref<Node> _logo;
    Ref<Button> _googleButton;  // the sign-in of the first platform
    Ref<Button> _appleButton;   // the second platform's, kept hidden
    Ref<Button> _guestButton;

    void Start() override;

    // Opens the panel and keeps the action to run once the player has chosen.
    void SetOnUI(std::function<void()> onLogInComplete);
    void CloseUI();
    void SocialLoginButtonCallback();
    void GuestButtonCallback();

    // The one-button notice that a sign-in or a fetch failed; its button runs `ok`.
    static void ShowNoticePopup(std::function<void()> ok = {});

private:
    void OnRecordFetched(std::vector<std::uint8_t> bytes);
    void OnFetchFailed(bool noRecord);
    void Complete();
    static void CloseSystemLoading();

    std::function<void()> _onLogInComplete;
};
