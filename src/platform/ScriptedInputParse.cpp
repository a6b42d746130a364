// The text of an input file to actions; apart from the rest so it builds alone for fuzzing.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Input.h"
#include "platform/ScriptedInput.h"

KeyCode ScriptedInput::KeyFor(const std::string& name) {
    if (name == "up") return KeyCode::UpArrow;
    if (name == "down") return KeyCode::DownArrow;
    if (name == "left") return KeyCode::LeftArrow;
    if (name == "right") return KeyCode::RightArrow;
    if (name == "back") return KeyCode::Escape;
    if (name == "enter") return KeyCode::Return;
    if (name == "tab") return KeyCode::Tab;
    if (name == "backspace") return KeyCode::Backspace;
    return KeyCode::None;
}

std::vector<ScriptedInput::Action> ScriptedInput::Parse(const std::string& text, std::vector<std::string>& errors) {
    std::vector<Action> actions;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        Action a;
        a.line = number;
        std::string verb;
        if (!(in >> a.time)) {
            if (line.find_first_not_of(" \t\r") != std::string::npos) errors.push_back("line " + std::to_string(number) + ": no time");
            continue;
        }
        in >> verb;
        bool ok = true;
        if (verb == "tap") {
            a.kind = Action::Kind::Tap;
            ok = static_cast<bool>(in >> a.path);
        } else if (verb == "drag") {
            a.kind = Action::Kind::Drag;
            ok = static_cast<bool>(in >> a.from.x >> a.from.y >> a.to.x >> a.to.y >> a.duration) && a.duration >= 0;
        } else if (verb == "key") {
            a.kind = Action::Kind::Key;
            ok = static_cast<bool>(in >> a.key) && ScriptedInput::KeyFor(a.key) != KeyCode::None;
        } else if (verb == "type") {
            // The rest of the line after one space, spaces included.
            a.kind = Action::Kind::Type;
            std::getline(in, a.text);
            if (!a.text.empty() && a.text.front() == ' ') a.text.erase(0, 1);
            while (!a.text.empty() && (a.text.back() == '\r' || a.text.back() == '\n')) a.text.pop_back();
            ok = !a.text.empty();
        } else if (verb == "click") {
            a.kind = Action::Kind::Click;
            ok = static_cast<bool>(in >> a.from.x >> a.from.y);
        } else {
            ok = false;
        }
        // Times and places must be real numbers: a NaN would break the sort by time.
        const bool finite = std::isfinite(a.time) && std::isfinite(a.duration) && std::isfinite(a.from.x) &&
                            std::isfinite(a.from.y) && std::isfinite(a.to.x) && std::isfinite(a.to.y);
        if (!ok || !finite || a.time < 0) {
            errors.push_back("line " + std::to_string(number) + ": cannot read '" + line + "'");
            continue;
        }
        actions.push_back(a);
    }
    std::stable_sort(actions.begin(), actions.end(), [](const Action& x, const Action& y) { return x.time < y.time; });
    return actions;
}
