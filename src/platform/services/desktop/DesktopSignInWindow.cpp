#include "platform/services/desktop/DesktopSignInWindow.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/SpriteLoader.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/services/PlatformText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

// The game's palette, so the window sits among its panels.
const Color kInk = Color::FromHex("#6B4A3A");
const Color kSoftInk = Color::FromHex("#8C6A58");
const Color kCoral = Color::FromHex("#D9705B");
const Color kDimmer{0.23f, 0.15f, 0.12f, 0.55f};

constexpr Vector2 kWindowSize{640, 880};
constexpr Vector2 kFieldSize{540, 84};

// The window's texts: the ID in the game's tables and the English text.
struct Words {
    const char* id;
    const char* english;
};
constexpr Words kTitle{"SignIn_Title", "Your Rovaro account"};
constexpr Words kHint{"SignIn_Hint", "Sign in to back up your journey and continue it on another computer."};
constexpr Words kNameLabel{"SignIn_Name", "Account name"};
constexpr Words kPasswordLabel{"SignIn_Password", "Password"};
constexpr Words kSignIn{"SignIn_SignIn", "Sign in"};
constexpr Words kCreate{"SignIn_Create", "Create account"};
constexpr Words kCancel{"SignIn_Cancel", "Cancel"};
constexpr Words kMessages[] = {
    {"SignIn_Working", "Please wait\u2026"},
    {"SignIn_WrongPassword", "Wrong account name or password."},
    {"SignIn_NameTaken", "That account name is already taken."},
    {"SignIn_TooManyTries", "Too many tries. Please wait a minute and try again."},
    {"SignIn_Unreachable", "Cannot reach the server. Please check your connection."},
    {"SignIn_BadName", "Account names have 3 to 32 letters, digits, _ - or ."},
    {"SignIn_BadPassword", "Passwords have at least 8 characters."},
    {"SignIn_PasswordTooLong", "Passwords have at most 1,024 characters."},
    {"SignIn_Failed", "The server could not sign you in. Please try again later."},
    {"SignIn_SessionEnded", "Your session has ended. Please sign in again."},
};

std::string Say(const Words& words) {
    return PlatformText::Get(words.id, words.english);
}

std::string SayMessage(std::string_view id) {
    for (const Words& w : kMessages) {
        if (id == w.id) return Say(w);
    }
    return std::string(id);
}

Node& Child(Node& parent, std::string_view name, Vector2 position, Vector2 size) {
    Node& node = Node::Create(name, &parent);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return node;
}

Text& Label(Node& parent, std::string_view name, Vector2 position, Vector2 size, int fontSize, Color color,
            std::string text, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = Child(parent, name, position, size).AddComponent<Text>();
    label.font = PlatformText::Font();
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.text = std::move(text);
    label.bestFit = true;
    label.bestFitMin = fontSize * 2 / 3;
    return label;
}

Image& Face(Node& node, std::string_view sprite) {
    auto& image = node.AddComponent<Image>();
    image.sprite = LoadSprite(sprite);
    image.type = Image::Type::Sliced;
    return image;
}

Button& PillButton(Node& parent, std::string_view name, std::string_view sprite, Vector2 position, Vector2 size,
                   Color labelColor, std::string text) {
    Node& node = Child(parent, name, position, size);
    Face(node, sprite);
    auto& button = node.AddComponent<Button>();
    Text& label = Label(node, "Text", {0, 7}, {size.x - 40, size.y - 28}, 36, labelColor, std::move(text));
    label.bold = true;
    return button;
}

// A name the server would refuse, told before asking it.
bool IsAccountName(const std::string& name) {
    if (name.size() < 3 || name.size() > 32) return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

DesktopSignInWindow& DesktopSignInWindow::Open(Done done, const std::string& messageId) {
    if (DesktopSignInWindow* open = _current.Get()) {
        open->_done.push_back(std::move(done));
        return *open;
    }
    Node& root = Node::Create(kRootName);
    Node::DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<RectTransform>().Stretch();
    auto& window = root.AddComponent<DesktopSignInWindow>();
    _current = &window;
    window._done.push_back(std::move(done));
    window.Build();
    window.ShowMessage(messageId);
    window._name->Focus();
    Debug::Log("Account: the sign-in window is open");
    return window;
}

void DesktopSignInWindow::Build() {
    Node& root = node();
    // The dimmer catches every tap meant for the game behind.
    Node& dim = Child(root, "Dim", {0, 0}, {0, 0});
    dim.GetComponent<RectTransform>()->Stretch();
    dim.AddComponent<Image>().color = kDimmer;

    Node& box = Child(root, "Window", {0, 0}, kWindowSize);
    Face(box, "Sprites/UI/Popup");
    Label(box, "Title", {0, 358}, {540, 64}, 44, kCoral, Say(kTitle)).bold = true;
    Label(box, "Hint", {0, 278}, {540, 90}, 28, kSoftInk, Say(kHint));

    auto field = [&](std::string_view name, float y, const Words& caption, bool password) -> InputField& {
        Label(box, std::string(name) + "Label", {0, y + 62}, {kFieldSize.x - 20, 40}, 26, kSoftInk, Say(caption),
              TextAnchor::MiddleLeft);
        Node& face = Child(box, name, {0, y}, kFieldSize);
        Face(face, "Sprites/UI/TextField");
        face.AddComponent<Button>().pressedColor = Color::White();
        // A long name or password scrolls inside the field's frame, clipped to it.
        Node& viewport = Child(face, "Viewport", {0, 0}, {kFieldSize.x - 52, kFieldSize.y - 20});
        viewport.AddComponent<RectMask>();
        Text& text = Label(viewport, "Text", {0, 0}, {kFieldSize.x - 52, kFieldSize.y - 20}, 32, kInk, "",
                           TextAnchor::MiddleLeft);
        text.bestFit = false;
        text.wrap = false;
        text.raycastTarget = false;
        Text& hint = Label(face, "Placeholder", {0, 0}, {kFieldSize.x - 52, kFieldSize.y - 20}, 30,
                           Color::FromHex("#C4AD9C"), Say(caption), TextAnchor::MiddleLeft);
        hint.bestFit = false;
        // Caret and selection sit at the text's left edge and move along it.
        auto bar = [&](std::string_view barName, Color color, float width) -> Image& {
            Node& n = Child(text.node(), barName, {0, 0}, {width, 42});
            auto* rect = n.GetComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = {0, 0.5f};
            rect->pivot = {0, 0.5f};
            auto& image = n.AddComponent<Image>();
            image.color = color;
            image.raycastTarget = false;
            return image;
        };
        Image& selection = bar("Selection", {0.95f, 0.56f, 0.48f, 0.35f}, 0);
        Image& caret = bar("Caret", kCoral, 3);
        auto& input = face.AddComponent<InputField>();
        input._text = &text;
        input._placeholder = &hint;
        input._caret = &caret;
        input._selection = &selection;
        input._password = password;
        // One more than the server takes, so a longer paste is told so rather than cut silently.
        input._characterLimit = password ? static_cast<int>(kMaxPasswordBytes) + 1 : 32;
        input.SetText("");
        return input;
    };
    _name = &field("NameField", 130, kNameLabel, false);
    _password = &field("PasswordField", -20, kPasswordLabel, true);
    _nameFace = _name->node().GetComponent<Image>();
    _passwordFace = _password->node().GetComponent<Image>();

    _message = &Label(box, "Message", {0, -112}, {560, 70}, 26, kCoral, "");
    // Behind the buttons, so it shows as a coral rim around the one the keyboard is on.
    Node& ring = Child(box, "FocusRing", {0, 0}, {0, 0});
    Face(ring, "Sprites/UI/Button_Pill_Cream").color = kCoral;
    ring.GetComponent<Image>()->raycastTarget = false;
    ring.SetActive(false);
    _ring = &ring;
    _signIn = &PillButton(box, "SignInButton", "Sprites/UI/Button_Pill", {0, -208}, {540, 100}, Color::White(),
                          Say(kSignIn));
    _create = &PillButton(box, "CreateButton", "Sprites/UI/Button_Pill_Cream", {-138, -322}, {264, 92}, kSoftInk,
                          Say(kCreate));
    _cancel = &PillButton(box, "CancelButton", "Sprites/UI/Button_Pill_Cream", {138, -322}, {264, 92}, kSoftInk,
                          Say(kCancel));
    _signIn->AddListener([this] { SignIn(); });
    _create->AddListener([this] { CreateAccount(); });
    _cancel->AddListener([this] { Cancel(); });

    _name->_onTab = [this] { MoveFocus(ShiftTab() ? -1 : 1); };
    _password->_onTab = [this] { MoveFocus(ShiftTab() ? -1 : 1); };
    _name->_onSubmit = [this] { _password->GetText().empty() ? _password->Focus() : SignIn(); };
    _password->_onSubmit = [this] { SignIn(); };
    _name->_onCancel = _password->_onCancel = [this] { Cancel(); };
    // The window shows which field has the focus, however it got there.
    _name->_onFocusChanged = _password->_onFocusChanged = [this] { FocusChanged(); };

    // The same small pop the game's panels open with.
    box.transform.SetLocalScale(Vector3(0.85f));
    Tween::Scale(box, Vector3(1.0f), 0.2f, Ease::OutBack);
}

bool DesktopSignInWindow::ShiftTab() {
    for (const auto& e : Input::keyboardEvents())
        if (e.type == Input::EventType::Key && e.key == KeyCode::Tab) return e.shift;
    return false;
}

Button* DesktopSignInWindow::FocusedButton() const {
    switch (_focus) {
        case kSignInStop: return _signIn.Get();
        case kCreateStop: return _create.Get();
        case kCancelStop: return _cancel.Get();
        default: return nullptr;
    }
}

void DesktopSignInWindow::MoveFocus(int step) {
    SetFocus(((_focus + step) % kStops + kStops) % kStops);
}

void DesktopSignInWindow::SetFocus(int stop) {
    _focus = stop;
    _focusFrame = Time::frameCount();
    if (stop == kNameStop) return _name->Focus();
    if (stop == kPasswordStop) return _password->Focus();
    _name->Unfocus();
    _password->Unfocus();
    _focus = stop;  // the fields' focus callbacks ran in between
    // The window holds the keyboard itself while a button has the focus.
    Input::SetKeyboardCaptured(true);
    ShowRing();
}

void DesktopSignInWindow::ShowRing() {
    Button* button = FocusedButton();
    if (!_ring) return;
    _ring->SetActive(button != nullptr);
    if (!button) return;
    auto* target = button->node().GetComponent<RectTransform>();
    auto* rect = _ring->GetComponent<RectTransform>();
    rect->anchoredPosition = target->anchoredPosition + Vector2(0, 2);
    rect->sizeDelta = target->sizeDelta + Vector2(kRingWidth * 2, kRingWidth * 2);
}

void DesktopSignInWindow::FocusChanged() {
    if (_name && _name->isFocused()) _focus = kNameStop;
    if (_password && _password->isFocused()) _focus = kPasswordStop;
    ShowRing();
    auto show = [](Ref<Image>& face, bool focused) {
        if (face) face->sprite = LoadSprite(focused ? "Sprites/UI/TextField_Focused" : "Sprites/UI/TextField");
    };
    show(_nameFace, _name && _name->isFocused());
    show(_passwordFace, _password && _password->isFocused());
}

std::string DesktopSignInWindow::message() const {
    return _message ? _message->text : std::string();
}

void DesktopSignInWindow::ShowMessage(std::string_view id) {
    if (_message) _message->text = id.empty() ? std::string() : SayMessage(id);
}

void DesktopSignInWindow::SetBusy(bool busy) {
    for (Button* b : {_signIn.Get(), _create.Get()}) {
        if (b) b->interactable = !busy;
    }
}

void DesktopSignInWindow::SignIn() {
    Send(false);
}

void DesktopSignInWindow::CreateAccount() {
    Send(true);
}

void DesktopSignInWindow::Send(bool create) {
    if (_request || _finished) return;
    const std::string name = _name->GetText();
    const std::string password = _password->GetText();
    if (!IsAccountName(name)) return ShowMessage("SignIn_BadName");
    // As the server counts: in bytes of UTF-8.
    if (password.size() > kMaxPasswordBytes) return ShowMessage("SignIn_PasswordTooLong");
    if (password.size() < 8) return ShowMessage("SignIn_BadPassword");
    const std::string root = AccountSession::ServerRoot();
    if (root.empty()) {
        Debug::LogError("Account: the setting gameDataServerUrl holds no server address");
        return ShowMessage("SignIn_Unreachable");
    }
    _creating = create;
    const std::string body = nlohmann::json{{"name", name}, {"password", password}}.dump();
    _request = Http::Post(root + (create ? "/accounts" : "/sessions"), body, "application/json", {},
                          kRequestTimeoutSeconds);
    ShowMessage("SignIn_Working");
    SetBusy(true);
}

void DesktopSignInWindow::Cancel() {
    if (_finished) return;
    Debug::Log("Account: sign-in cancelled");
    if (_request) _request->Abort();
    Finish(std::nullopt);
}

void DesktopSignInWindow::Update() {
    // A button's keys: the frame that moved the focus here has been read by whoever had it.
    if (FocusedButton() && !_finished && _focusFrame != Time::frameCount()) {
        _focusFrame = Time::frameCount();
        const std::vector<Input::Event> events = Input::keyboardEvents();
        for (const auto& e : events) {
            if (e.type != Input::EventType::Key || _finished) continue;
            if (e.key == KeyCode::Tab) {
                MoveFocus(e.shift ? -1 : 1);
                if (!FocusedButton()) break;  // a field reads the rest
            } else if (e.key == KeyCode::Return) {
                if (Button* b = FocusedButton(); b && b->IsInteractable()) b->Invoke();
            } else if (e.key == KeyCode::Escape) {
                Cancel();
            }
        }
    }
    if (!_request || !_request->isDone()) return;
    const auto request = std::move(_request);
    _request.reset();
    SetBusy(false);
    const long status = request->statusCode();
    if (status == 201 || status == 200) {
        const auto json = nlohmann::json::parse(request->text(), nullptr, false);
        if (json.is_object() && json.contains("id") && json["id"].is_number_integer() && json.contains("name") &&
            json["name"].is_string() && json.contains("token") && json["token"].is_string()) {
            AccountSession session{std::to_string(json["id"].get<long long>()), json["name"].get<std::string>(),
                                   json["token"].get<std::string>()};
            Debug::Log(std::string("Account: ") + (_creating ? "created and signed in as " : "signed in as ") +
                       session.name);
            return Finish(std::move(session));
        }
        Debug::LogError("Account: the server's answer to a sign-in cannot be read");
        return ShowMessage("SignIn_Failed");
    }
    // Never the body: it could echo what was sent.
    Debug::LogWarning("Account: sign-in refused: " + (status ? std::to_string(status) : request->error()));
    switch (status) {
        case 0: return ShowMessage("SignIn_Unreachable");
        case 401: return ShowMessage("SignIn_WrongPassword");
        case 409: return ShowMessage("SignIn_NameTaken");
        case 429: return ShowMessage("SignIn_TooManyTries");
        case 400: return ShowMessage(_creating ? "SignIn_BadName" : "SignIn_WrongPassword");
        default: return ShowMessage("SignIn_Failed");
    }
}

void DesktopSignInWindow::Finish(std::optional<AccountSession> session) {
    _finished = true;
    _name->Unfocus();
    _password->Unfocus();
    if (FocusedButton()) Input::SetKeyboardCaptured(false);
    _focus = kNameStop;
    // Closed before the answer, so a caller may open it again from its callback.
    if (_current.Get() == this) _current = nullptr;
    Node::Destroy(node());
    auto done = std::move(_done);
    _done.clear();
    for (auto& d : done) {
        if (d) d(session);
    }
}

void DesktopSignInWindow::OnDestroy() {
    if (_current.Get() == this) _current = nullptr;
    // The fields may outlive this component by a moment as the window's nodes go.
    for (InputField* field : {_name.Get(), _password.Get()}) {
        if (field) field->_onFocusChanged = nullptr;
    }
    if (_request) _request->Abort();
    if (FocusedButton() && !_finished) Input::SetKeyboardCaptured(false);
}
