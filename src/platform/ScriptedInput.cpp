#include "platform/ScriptedInput.h"

#include <algorithm>

#include "platform/CanvasPlacement.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"

bool ScriptedInput::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogError("input file not found: " + file.string() + "; running without scripted input");
        return false;
    }
    auto text = Resources::ReadFile(file);
    if (!text) return false;
    std::vector<std::string> errors;
    _actions = Parse(*text, errors);
    for (const auto& e : errors) Debug::LogError("input file " + file.string() + " " + e + "; skipped");
    _next = 0;
    return true;
}

namespace {

bool Ends(const ScriptedInput::Action& drag, double now) {
    return drag.duration <= 0 || now >= drag.time + drag.duration - 1e-9;
}

}  // namespace

void ScriptedInput::Apply(double now, const std::function<Vector2(Vector2)>& toScreen) {
    using E = Input::EventType;
    while (_next < _actions.size() && _actions[_next].time <= now + 1e-9) {
        const Action& a = _actions[_next++];
        switch (a.kind) {
            case Action::Kind::Tap: {
                Node* node = Node::FindPath(a.path);
                auto* rt = node ? node->GetComponent<CanvasPlacement>() : nullptr;
                if (!node || !node->activeInHierarchy() || !rt) {
                    Debug::LogError("input line " + std::to_string(a.line) + ": no visible node " + a.path);
                    break;
                }
                Vector2 c = rt->screenRect().center();
                Input::Queue({E::PointerDown, c});
                Input::Queue({E::PointerUp, c});
                break;
            }
            case Action::Kind::Click: {
                Vector2 p = toScreen(a.from);
                Input::Queue({E::PointerDown, p});
                Input::Queue({E::PointerUp, p});
                break;
            }
            case Action::Kind::Key: Input::Queue({E::Key, {0, 0}, ScriptedInput::KeyFor(a.key)}); break;
            case Action::Kind::Type: {
                Input::Event typed{E::Text};
                typed.text = a.text;
                Input::Queue(typed);
                break;
            }
            case Action::Kind::Drag: _drags.push_back({a, false}); break;
        }
    }
    for (auto& d : _drags) {
        const Action& a = d.action;
        if (!d.started) {
            Input::Queue({E::PointerDown, toScreen(a.from)});
            d.started = true;
        }
        // The frame clock sums 1/60 steps and lands a hair short of the end: the drag ends (and
        // lets go) by the same tolerance that takes it off the list, or the finger stays down.
        const bool ends = Ends(a, now);
        double t = ends ? 1.0 : std::clamp((now - a.time) / a.duration, 0.0, 1.0);
        Vector2 p = a.from + (a.to - a.from) * static_cast<float>(t);
        Input::Queue({E::PointerMove, toScreen(p)});
        if (ends) Input::Queue({E::PointerUp, toScreen(a.to)});
    }
    std::erase_if(_drags, [now](const ActiveDrag& d) { return Ends(d.action, now); });
}
