// The cost of one turn of the board: a move in a random direction, then (if anything moved) the
// respawn with its snapshot and the record's save when the turn found a tier, over many random
// games. The board turn runs the real controller with
// its tiles, pool, the move view's slide tween and waiting reveal, sounds and log; the frames that
// play the animations between turns are not timed. The reference is a plain 4 x 4 int array doing
// the same rules.
#include "AllocationCount.h"
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <algorithm>
#include <random>
#include <vector>

#include "board/Board.h"
#include "board/PlayBoardController.h"
#include "data/GameData.h"
#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

namespace {

// A booted app with a fresh UK board on a scene of its own. `logArgument` 0: the game's log lines
// go to <data>/log.txt as in play; 1: the log file is closed, to show what the turn costs without
// its file writes.
PlayBoardController& BootBoard(App& app, const char* name, int64_t logArgument) {
    app.Boot(HeadlessBenchOptions(name, 11));
    if (logArgument == 1) Debug::CloseLogFile();
    GameData::ResetData();
    GameData::SetSelectedCountry(Enums::Country::UK);
    // Kept across loads: the title scene the app boots into moves on to other scenes.
    Node& scene = Node::Create("InGame");
    Node::DontDestroyOnLoad(scene);
    PlayBoardController& board = PlayBoardController::Create(scene);
    board.InitBoard(4);
    GameData::ClearPrevData();
    board.RegenerateBoard();
    return board;
}

void BM_BoardTurn(benchmark::State& state) {
    App app(RegisterScenes);
    PlayBoardController& board = BootBoard(app, "rovaro-bench-board", state.range(0));
    long games = 1, moved = 0;
    for (auto _ : state) {
        // The swipe is the player's, not the turn's: drawn before the clock starts.
        const auto dir = static_cast<Direction>(Random::Range(0, 4));
        const auto start = std::chrono::steady_clock::now();
        board.MoveTileDirection(dir);
        const bool anything = board._moveCount > 0;
        if (anything) {
            board._moveCount = 0;
            board.Respawn(Random::Range(0, 100) < 90 ? 1 : 2);
        }
        // The record's save of a turn that found a tier, as the turn makes it (the turn's end
        // adds the resume write: BM_BoardTurnEnd).
        board.SaveFoundProgress();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        moved += anything;
        for (int i = 0; i < 10; ++i) app.Frame();  // the slides and pops play out
        if (!anything && !board.CheckMovable(Direction::Upper) && !board.CheckMovable(Direction::Left)) {
            GameData::ClearPrevData();
            board.RegenerateBoard();
            ++games;
        }
    }
    state.counters["games"] = static_cast<double>(games);
    state.counters["moved"] =
        benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
    app.Shutdown();
}
BENCHMARK(BM_BoardTurn)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kNanosecond)->Iterations(200000);

// The end of a turn as the session makes it after the respawn: the board's EndTurn, which saves
// the record when the turn found a tier, writes the snapshot store for a resume after a kill and
// tells the listeners. Timed alone and with the turn it ends (move, respawn, end): the frame of a
// turn must stay well under a millisecond. `writes` counts the store's writes the turns made.
void BM_BoardTurnEnd(benchmark::State& state) {
    App app(RegisterScenes);
    PlayBoardController& board = BootBoard(app, "rovaro-bench-turn-end", 1);
    std::vector<double> endNs, wholeNs;
    long writes = 0;
    using Clock = std::chrono::steady_clock;
    auto ns = [](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); };
    for (auto _ : state) {
        const auto dir = static_cast<Direction>(Random::Range(0, 4));
        const std::string storedBefore = Preferences::GetString(GameData::kPrevDataKey);
        const auto start = Clock::now();
        board.MoveTileDirection(dir);
        const bool anything = board._moveCount > 0;
        board._moveCount = 0;
        if (anything) board.Respawn(Random::Range(0, 100) < 90 ? 1 : 2);
        const auto endStart = Clock::now();
        const TurnEnd turn = board.EndTurn(anything);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (anything) {
            endNs.push_back(ns(end - endStart));
            wholeNs.push_back(ns(end - start));
            writes += Preferences::GetString(GameData::kPrevDataKey) != storedBefore;
        }
        for (int i = 0; i < 10; ++i) app.Frame();
        if (turn.stuck) {
            GameData::ClearPrevData();
            board.RegenerateBoard();
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    auto p99 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() * 99 / 100];
    };
    state.counters["end_ns"] = median(endNs);
    state.counters["end_p99_ns"] = p99(endNs);
    state.counters["turn_with_end_ns"] = median(wholeNs);
    state.counters["turn_with_end_p99_ns"] = p99(wholeNs);
    state.counters["moved_turns"] = static_cast<double>(endNs.size());
    state.counters["writes"] = static_cast<double>(writes);
    app.Shutdown();
}
BENCHMARK(BM_BoardTurnEnd)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same rules on 16 ints: squeeze each line towards the edge, merge each block once, spawn on a
// random empty cell, keep the last two snapshots.
class ReferenceBoard {
  public:
    explicit ReferenceBoard(unsigned seed) : _rng(seed) { NewGame(); }

    void NewGame() {
        _cells.fill(0);
        Spawn(1);
        Spawn(1);
        _snapshots = 0;
        Snapshot();
    }
    // Returns the steps and merges made.
    int Move(int dir) {
        int moves = 0;
        for (int line = 0; line < 4; ++line) {
            int idx[4];
            for (int i = 0; i < 4; ++i) {
                switch (dir) {
                    case 0:
                        idx[i] = line * 4 + 3 - i;
                        break;  // Upper
                    case 1:
                        idx[i] = i * 4 + line;
                        break;  // Left
                    case 2:
                        idx[i] = (3 - i) * 4 + line;
                        break;  // Right
                    default:
                        idx[i] = line * 4 + i;
                        break;  // Lower
                }
            }
            int out = -1;
            bool outMerged = false;
            for (int i = 0; i < 4; ++i) {
                const int t = _cells[idx[i]];
                if (t == 0) continue;
                _cells[idx[i]] = 0;
                if (out >= 0 && _cells[idx[out]] == t && !outMerged && t < kLandmark) {
                    moves += i - out;
                    _cells[idx[out]] = t + 1;
                    outMerged = true;
                    if (t + 1 > _foundTier) _foundTier = t + 1;
                } else {
                    ++out;
                    moves += i - out;
                    _cells[idx[out]] = t;
                    outMerged = false;
                }
            }
        }
        return moves;
    }
    void Respawn(int tier) {
        Spawn(tier);
        Snapshot();
    }
    bool Movable() const {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                const int t = _cells[x * 4 + y];
                if (t == 0) return true;
                if (y < 3 && t < kLandmark && _cells[x * 4 + y + 1] == t) return true;
                if (x < 3 && t < kLandmark && _cells[(x + 1) * 4 + y] == t) return true;
            }
        }
        return false;
    }
    int Uniform(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }

  private:
    static constexpr int kLandmark = 8;
    void Spawn(int tier) {
        int empty[16], n = 0;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                if (_cells[x * 4 + y] == 0) empty[n++] = x + y * 4;
            }
        }
        if (n > 0) {
            const int c = empty[Uniform(n)];
            _cells[(c % 4) * 4 + c / 4] = tier;
        }
        if (tier > _foundTier) _foundTier = tier;
    }
    void Snapshot() {
        _store[_snapshots % 2] = _cells;
        ++_snapshots;
    }

    std::array<int, 16> _cells{};
    std::array<std::array<int, 16>, 2> _store{};
    int _snapshots = 0;
    int _foundTier = 0;
    std::minstd_rand _rng;
};

void BM_BoardTurnReference(benchmark::State& state) {
    ReferenceBoard board(11);
    long games = 1, moved = 0;
    for (auto _ : state) {
        const bool anything = board.Move(board.Uniform(4)) > 0;
        if (anything) board.Respawn(board.Uniform(100) < 90 ? 1 : 2);
        moved += anything;
        if (!anything && !board.Movable()) {
            board.NewGame();
            ++games;
        }
        benchmark::DoNotOptimize(board);
    }
    state.counters["games"] = static_cast<double>(games);
    state.counters["moved"] =
        benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardTurnReference)->Unit(benchmark::kNanosecond);

// The same turn on the game's Board: the move with its merges, the found tier, the spawn and the
// last two snapshots, with the reference's generator and seed, so both play the very same games.
class RulesTurn {
  public:
    explicit RulesTurn(unsigned seed) : _rng(seed) { NewGame(); }

    void NewGame() {
        _board = Board{};
        Spawn(1);
        Spawn(1);
        _snapshots = 0;
        Snapshot();
    }
    bool Move(int dir) {
        const Board::MoveResult result = _board.Move(static_cast<Direction>(dir), kLandmark);
        if (result.topTier > _foundTier) _foundTier = result.topTier;
        return result.Moved();
    }
    void Respawn(int tier) {
        Spawn(tier);
        Snapshot();
    }
    bool Movable() const { return _board.CanMove(kLandmark); }
    int Uniform(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }

  private:
    static constexpr int kLandmark = 8;
    void Spawn(int tier) {
        std::array<int, Board::kTiles> empty;
        const int n = _board.EmptyTiles(empty);
        if (n > 0) {
            const int c = empty[static_cast<std::size_t>(Uniform(n))];
            _board.Spawn(Board::Index(c % Board::kSize, c / Board::kSize), tier);
        }
        if (tier > _foundTier) _foundTier = tier;
    }
    void Snapshot() {
        _store[static_cast<std::size_t>(_snapshots % 2)] = _board.Tiers();
        ++_snapshots;
    }

    Board _board;
    std::array<std::array<int, Board::kTiles>, 2> _store{};
    int _snapshots = 0;
    int _foundTier = 0;
    std::minstd_rand _rng;
};

// One turn of either plain board; true when a game ended (counted, then a new one started).
template <class B>
inline bool PlainTurn(B& board) {
    const bool anything = board.Move(board.Uniform(4));
    if (anything) board.Respawn(board.Uniform(100) < 90 ? 1 : 2);
    if (!anything && !board.Movable()) {
        board.NewGame();
        return true;
    }
    return false;
}

}  // namespace

// The rules alone: the game's Board doing the reference's work (BM_BoardTurnReference).
void BM_BoardRules(benchmark::State& state) {
    RulesTurn board(11);
    long games = 1;
    for (auto _ : state) {
        games += PlainTurn(board);
        benchmark::DoNotOptimize(board);
    }
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_BoardRules)->Unit(benchmark::kNanosecond);

// The three figures of a turn side by side in one run, in interleaved rounds so that the load of a
// shared machine falls on all three alike: the plain-array reference, the rules on Board, and the
// whole turn of the play session (the controller's move and respawn with the slides, pops, sounds
// and log lines they start; the frames that play them out are not timed). The plain figures are
// the median of the rounds' means, the whole turn the median of turns timed one by one; the ratios
// are against the reference; allocations count every heap allocation inside the timed whole turns,
// and allocating_turns how many of those turns made any.
// Each whole turn is timed by its own pair of clock reads; clock_ns is the median of such a pair
// around nothing, in the same rounds, and turn_net_ns the whole turn without it.
void BM_BoardTurnSideBySide(benchmark::State& state) {
    App app(RegisterScenes);
    PlayBoardController& board = BootBoard(app, "rovaro-bench-turns", state.range(0));

    ReferenceBoard reference(11);
    RulesTurn rules(11);
    // Short rounds, so that most of them run without being preempted on a loaded machine.
    constexpr int kRounds = 300;
    constexpr int kPlainTurns = 2000;
    constexpr int kWholeTurns = 50;
    std::vector<double> referenceNs, rulesNs, wholeNs, clockNs;
    long allocations = 0, allocatingTurns = 0, wholeTurns = 0, referenceGames = 0, rulesGames = 0;
    referenceNs.reserve(kRounds);
    rulesNs.reserve(kRounds);
    wholeNs.reserve(kRounds * kWholeTurns);
    clockNs.reserve(kRounds * kWholeTurns);
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // A warm-up turn set fills the pools and caches the steady state runs on.
    for (int i = 0; i < 200; ++i) {
        board.MoveTileDirection(static_cast<Direction>(Random::Range(0, 4)));
        if (board._moveCount > 0) {
            board._moveCount = 0;
            board.Respawn(1);
        } else if (!board.CheckMovable(Direction::Upper) && !board.CheckMovable(Direction::Left)) {
            GameData::ClearPrevData();
            board.RegenerateBoard();
        }
        for (int f = 0; f < 10; ++f) app.Frame();
    }
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            auto start = Clock::now();
            for (int i = 0; i < kPlainTurns; ++i) {
                referenceGames += PlainTurn(reference);
                benchmark::DoNotOptimize(reference);
            }
            referenceNs.push_back(seconds(Clock::now() - start) * 1e9 / kPlainTurns);
            start = Clock::now();
            for (int i = 0; i < kPlainTurns; ++i) {
                rulesGames += PlainTurn(rules);
                benchmark::DoNotOptimize(rules);
            }
            rulesNs.push_back(seconds(Clock::now() - start) * 1e9 / kPlainTurns);
            for (int i = 0; i < kWholeTurns; ++i) {
                const auto dir = static_cast<Direction>(Random::Range(0, 4));
                const long before = BenchAllocations();
                const auto begin = Clock::now();
                board.MoveTileDirection(dir);
                const bool anything = board._moveCount > 0;
                if (anything) {
                    board._moveCount = 0;
                    board.Respawn(Random::Range(0, 100) < 90 ? 1 : 2);
                }
                board.SaveFoundProgress();
                wholeNs.push_back(seconds(Clock::now() - begin) * 1e9);
                const long allocated = BenchAllocations() - before;
                allocations += allocated;
                allocatingTurns += allocated > 0;
                const auto emptyBegin = Clock::now();
                clockNs.push_back(seconds(Clock::now() - emptyBegin) * 1e9);
                ++wholeTurns;
                for (int f = 0; f < 10; ++f) app.Frame();
                if (!anything && !board.CheckMovable(Direction::Upper) && !board.CheckMovable(Direction::Left)) {
                    GameData::ClearPrevData();
                    board.RegenerateBoard();
                }
            }
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double ref = median(referenceNs), rul = median(rulesNs), whole = median(wholeNs);
    state.counters["reference_ns"] = ref;
    state.counters["rules_ns"] = rul;
    state.counters["turn_ns"] = whole;
    const double clock = median(clockNs);
    state.counters["clock_ns"] = clock;
    state.counters["turn_net_ns"] = whole - clock;
    double wholeSum = 0;
    for (double ns : wholeNs) wholeSum += ns;
    state.counters["turn_mean_ns"] = wholeNs.empty() ? 0.0 : wholeSum / static_cast<double>(wholeNs.size());
    state.counters["rules_x_ref"] = rul / ref;
    state.counters["turn_x_ref"] = whole / ref;
    state.counters["allocs_per_turn"] = static_cast<double>(allocations) / static_cast<double>(wholeTurns);
    // The turns that allocated at all: a merge to a tier never found saves the progress record.
    state.counters["allocating_turns"] = static_cast<double>(allocatingTurns);
    state.counters["same_games"] = referenceGames == rulesGames ? 1 : 0;
    app.Shutdown();
}
BENCHMARK(BM_BoardTurnSideBySide)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
