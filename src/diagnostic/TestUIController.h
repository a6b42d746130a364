#pragma once
// The diagnostic screen "test": a grid of buttons laid out as an immediate-mode pass would place
// them (button n of line l at x = 10 + 250 n, y = 10 + 150 l from the top left, 240 x 120), and a
// list of what the game server answered. Its one button, "Authorize", signs the test ID in
// through ServerManager. Reached with `rovaro --diagnostic`; not one of the game's screens.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneInstance.h"

class Node;
class Text;
namespace WebProtocol {
class Response;
}

class TestUIController : public RegisteredInstance<TestUIController> {
public:
    static constexpr float kButtonWidth = 240, kButtonHeight = 120;
    static constexpr float kMargin = 10, kLineGap = 30;
    static constexpr std::size_t kShownLines = 12;

    // Where button `index` of line `line` goes: top-left corner and size, y down from the top.
    struct GridRect {
        float x, y, width, height;
    };
    static GridRect ButtonRect(int index, int line);

    void Start() override;
    void Update() override;

    // The sign-in request of the screen's button.
    void Authorize();
    // What the server answered, newest last.
    const std::deque<std::string>& Answers() const { return _answers; }

    Node* _grid = nullptr;
    Text* _statusText = nullptr;
    Text* _answerText = nullptr;

private:
    void DrawPass();
    void GridButton(std::string_view label, std::function<void()> onClick);
    void AddAnswer(std::string line);

    int _buttonIndex = 0;
    int _lineIndex = 0;
    std::deque<std::string> _answers;
};
