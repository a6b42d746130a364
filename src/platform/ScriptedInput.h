#pragma once
// Input read from a file for bots and reproducible runs: one action a line at a game time,
//   1.0 tap Canvas/PopupUI/OkButton      a button by node path (pressed and released at its centre)
//   2.5 drag 300 900 200 800 0.1         window pixels, y down, over 0.1 s
//   3.0 key right                        up, down, left, right, back, enter, tab, backspace
//   3.5 type Ada Lovelace                the rest of the line, typed into the focused text field
//   4.0 click 375 667                    a press and release at a window pixel
// '#' starts a comment. Bad lines are logged and skipped.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

enum class KeyCode;

class ScriptedInput {
public:
    struct Action {
        double time = 0;
        enum class Kind { Tap, Drag, Key, Click, Type } kind = Kind::Click;
        std::string path;       // tap
        Vector2 from{0, 0};     // drag, click (window pixels, y down)
        Vector2 to{0, 0};       // drag
        double duration = 0;    // drag
        std::string key;        // key
        std::string text;       // type
        int line = 0;
    };

    // Parses `text`; returns the actions in time order. Bad lines go to `errors`.
    static std::vector<Action> Parse(const std::string& text, std::vector<std::string>& errors);
    // The key of a "key" line's name; KeyCode::None for a name that is no key.
    static KeyCode KeyFor(const std::string& name);
    // Loads a file; a missing file logs one line and gives no actions.
    bool Load(const std::filesystem::path& file);
    void SetActions(std::vector<Action> actions) { _actions = std::move(actions); }

    // Queues the input events due at game time `now`. `toScreen` maps window pixels (y down) to
    // screen pixels (y up).
    void Apply(double now, const std::function<Vector2(Vector2)>& toScreen);
    bool Finished() const { return _next >= _actions.size() && _drags.empty(); }

private:
    struct ActiveDrag {
        Action action;
        bool started = false;
    };
    std::vector<Action> _actions;
    size_t _next = 0;
    std::vector<ActiveDrag> _drags;
};
