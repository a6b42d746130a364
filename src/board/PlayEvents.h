#pragma once
// What the board and the play session report to the screens of a game. The board and the
// session only announce; the in-game scene subscribes the screens (and the session to the board),
// so neither of them includes a screen. Listeners are objects of the same scene and leave with
// it: a listener that goes earlier unsubscribes itself.

#include <algorithm>
#include <vector>

class BlockController;

// The end of one turn of the play session.
struct TurnEnd {
    bool moved = false;   // something moved, and a block was spawned
    bool stuck = false;   // nothing moved and no move remains
    bool lesson = false;  // a turn of the play lesson (no spawn, no stuck test)
};

class BoardListener {
  public:
    // The country's found tier rose to `tier`, by a merge or the tier-up item (`byMerge`) or by
    // a spawn; the record holds it once the turn ends.
    virtual void OnNewTier(int /*tier*/, bool /*byMerge*/) {}
    // A block reached the tier of the treasure hidden in this country; a second later the
    // treasure's screens open.
    virtual void OnTreasureTierReached() {}
    virtual void OnTreasureShown() {}
    // An item holds the board's input for a moment (true), then lets it go (false).
    virtual void OnInputHeld(bool /*held*/) {}
    virtual void OnTurnEnd(const TurnEnd& /*turn*/) {}

  protected:
    ~BoardListener() = default;
};

// How the session's game goes, for the screens around the board.
class PlaySessionListener {
  public:
    // The game begins; `treasureHunt`: a treasure is hidden in this country.
    virtual void OnGameBegins(bool /*treasureHunt*/) {}
    // A story opens the scene before the board (the screen keeps its strips away meanwhile).
    virtual void OnStoryOpensScene() {}
    // The start-boost offer; true when a panel took it (it sets the board up when it closes).
    virtual bool OnStartBoostOffered() { return false; }
    // The board is up for the lesson: first the screen's lesson layout, then the lesson itself.
    virtual void OnLessonBoardReady() {}
    virtual void OnLessonOpens() {}
    // A fresh or resumed board takes swipes (the item buttons follow it).
    virtual void OnGameReady() {}
    // A tapped block of a high tier wants the tier-up confirmed; true when a panel asks.
    virtual bool OnTierUpConfirmAsked(BlockController& /*block*/) { return false; }
    // The tier-up item was spent on a block at once / the removal mode took a block.
    virtual void OnTierUpApplied() {}
    virtual void OnBlockRemoved() {}
    // The landmark stands: the celebration starts on `landmark`; 3 s later it is over.
    virtual void OnLandmarkCelebrated(BlockController& /*landmark*/) {}
    // `completesNext`: the landmark of the next country of the journey, else a finished journey.
    virtual void OnLandmarkShown(bool /*completesNext*/) {}

  protected:
    ~PlaySessionListener() = default;
};

// A list of listeners that tolerates a listener leaving while it is being told.
template <class Listener>
class ListenerList {
  public:
    void Add(Listener& listener) {
        if (std::find(_list.begin(), _list.end(), &listener) == _list.end()) _list.push_back(&listener);
    }
    void Remove(const Listener& listener) {
        auto it = std::find(_list.begin(), _list.end(), &listener);
        if (it != _list.end()) *it = nullptr;
        _dirty = true;
    }
    template <class F>
    void Each(F&& f) {
        for (size_t i = 0; i < _list.size(); ++i) {
            if (Listener* l = _list[i]) f(*l);
        }
        if (_dirty) {
            std::erase(_list, nullptr);
            _dirty = false;
        }
    }
    // The first listener whose answer is true answers.
    template <class F>
    bool Any(F&& f) {
        bool taken = false;
        Each([&](Listener& l) {
            if (!taken) taken = f(l);
        });
        return taken;
    }
    bool Empty() const { return _list.empty(); }

  private:
    std::vector<Listener*> _list;
    bool _dirty = false;
};
