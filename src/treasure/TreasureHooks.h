#pragma once
// The calls the treasure manager makes into the play screen, which is built after it. Each hook
// does nothing until the play screen fills it (in its Awake), and it answers for its own presence:
// a filled hook acts only while the play screen is loaded. Lives for the whole process.

#include <functional>

struct TreasureHooks {
    struct PlaySceneUIController {
        // Shows or hides the play screen's treasure notice.
        static inline std::function<void(bool isOn)> SetTreasureUI;
    };
};
