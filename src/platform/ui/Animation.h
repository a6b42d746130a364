#pragma once
// Named animation clips on a node ("Popup_Appear", "Popup_Disappear"): each clip is a function
// that starts tweens on the node, with a length in seconds. Playing a clip kills the node's running
// tweens first, as a clip replaces the one before it.

#include <functional>
#include <map>
#include <string>

#include "platform/Node.h"

class Animation : public Component {
public:
    struct Clip {
        std::function<void(Node&)> play;
        float length = 0;
    };

    void AddClip(const std::string& name, Clip clip) { _clips[name] = std::move(clip); }
    bool HasClip(const std::string& name) const { return _clips.count(name) > 0; }
    // False (and one log line) when there is no such clip.
    bool Play(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    float ClipLength(const std::string& name) const;

private:
    std::map<std::string, Clip> _clips;
    std::string _current;
    double _endsAt = 0;
};
