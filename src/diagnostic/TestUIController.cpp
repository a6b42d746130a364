#include "diagnostic/TestUIController.h"

#include "diagnostic/Cookie.h"
#include "diagnostic/InternetChecker.h"
#include "diagnostic/ServerManager.h"
#include "platform/Debug.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

TestUIController::GridRect TestUIController::ButtonRect(int index, int line) {
    return {kMargin + (kButtonWidth + kMargin) * static_cast<float>(index),
            kMargin + (kButtonHeight + kLineGap) * static_cast<float>(line), kButtonWidth, kButtonHeight};
}

void TestUIController::Start() {
    ServerManager::GetSharedInstance().SetConnectURL(Settings::GetString("gameServerUrl"));
    DrawPass();
}

void TestUIController::DrawPass() {
    GridButton("Authorize", [this] { Authorize(); });
    // Counters start again for the next pass.
    _buttonIndex = 0;
    _lineIndex = 0;
}

void TestUIController::GridButton(std::string_view label, std::function<void()> onClick) {
    if (!_grid) return;
    const GridRect r = ButtonRect(_buttonIndex++, _lineIndex);
    Button& button = UiKit::PillButton(*_grid, label, "Sprites/UI/Button_Pill", {0, 0}, {r.width, r.height}, UiKit::Cream());
    auto* rect = button.node().GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {r.x, -r.y};
    if (auto* text = button.node().Find("Text")) text->GetComponent<Text>()->text = std::string(label);
    button.AddListener(std::move(onClick));
}

void TestUIController::Authorize() {
    const std::string id = Settings::GetString("gameServerTestId");
    AddAnswer("Authorize " + id + " ...");
    ServerManager::GetSharedInstance().Authorize(id, [this](WebProtocol::Response& response) {
        const std::string line = "Authorize: code " + std::to_string(response.code) +
                                 (response.message.empty() ? "" : " (" + response.message + ")");
        Debug::Log("[[test]] " + line);
        AddAnswer(line + (response.code == 0 && Cookie::IsSetCookie() ? ", cookie kept" : ""));
    });
}

void TestUIController::AddAnswer(std::string line) {
    _answers.push_back(std::move(line));
    while (_answers.size() > kShownLines) _answers.pop_front();
    if (!_answerText) return;
    std::string all;
    for (const auto& answer : _answers) all += answer + "\n";
    _answerText->text = all;
}

void TestUIController::Update() {
    if (!_statusText) return;
    const auto* checker = InternetChecker::_instance.Get();
    const auto* server = ServerManager::_instance.Get();
    _statusText->text = "Server: " + (server ? server->GetConnectURL() : std::string("-")) + "\nConnected: " +
                        (checker && checker->GetIsConnected() ? "yes" : "no") +
                        "   Cookie: " + (Cookie::IsSetCookie() ? "set" : "none") +
                        "   Queue: " + (server && server->GetIsProtocol() ? "busy" : "idle");
}
