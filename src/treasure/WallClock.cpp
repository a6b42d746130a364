#include "treasure/WallClock.h"

namespace {

class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

WallClock& WallClock::System() {
    static SystemWallClock clock;
    return clock;
}
