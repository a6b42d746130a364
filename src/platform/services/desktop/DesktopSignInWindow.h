#pragma once
// The desktop's sign-in window for the player's account on the backup server: account name and
// password fields, "Sign in", "Create account" and "Cancel", and the server's answer in words
// (wrong password, name taken, too many tries, server unreachable). It is drawn by the platform
// over every scene in the game's look and the player's language (PlatformText). The name field
// has the focus as it opens; Tab and Shift+Tab go round the fields and the buttons (a coral ring
// marks the button the keyboard is on), Enter presses that button (Sign in from a field), Escape
// cancels. It
// lives on a node of its own, kept across scene loads, from Open until it answers: once, with the
// new session, or with nothing when the player cancels.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/services/desktop/AccountSession.h"

class Button;
class HttpRequest;
class Image;
class InputField;
class Text;

class DesktopSignInWindow : public Behaviour {
public:
    using Done = std::function<void(std::optional<AccountSession> session)>;
    static constexpr const char* kRootName = "SignInWindow";
    static constexpr int kSortingOrder = 1000;
    static constexpr double kRequestTimeoutSeconds = 10;
    // The server's limit, in bytes of UTF-8.
    static constexpr size_t kMaxPasswordBytes = 1024;

    // Opens the window (one at a time: a second Open while it is up keeps the first answer too).
    // `message` is shown at once, e.g. why a kept session could not be used.
    static DesktopSignInWindow& Open(Done done, const std::string& messageId = {});
    static DesktopSignInWindow* current() { return _current.Get(); }

    // The keyboard's stops, in Tab order.
    enum Stop { kNameStop, kPasswordStop, kSignInStop, kCreateStop, kCancelStop, kStops };
    static constexpr float kRingWidth = 7;

    void SignIn();
    void CreateAccount();
    void Cancel();

    InputField& nameField() { return *_name; }
    InputField& passwordField() { return *_password; }
    int focusStop() const { return _focus; }
    // The message shown under the fields ("" when none).
    std::string message() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Send(bool create);
    void Finish(std::optional<AccountSession> session);
    void ShowMessage(std::string_view id);
    void SetBusy(bool busy);
    void FocusChanged();
    void MoveFocus(int step);
    void SetFocus(int stop);
    void ShowRing();
    Button* FocusedButton() const;
    static bool ShiftTab();

    std::vector<Done> _done;
    Ref<InputField> _name, _password;
    Ref<Image> _nameFace, _passwordFace;
    Ref<Text> _message;
    Ref<Node> _ring;
    int _focus = kNameStop;
    int _focusFrame = -1;
    Ref<Button> _signIn, _create, _cancel;
    std::shared_ptr<HttpRequest> _request;
    bool _creating = false;
    bool _finished = false;
    static inline Ref<DesktopSignInWindow> _current;
};
