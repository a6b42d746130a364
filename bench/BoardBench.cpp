// The cost of one turn of the board: a move in a random direction, then (if anything moved) the
// respawn with its snapshot, over many random games. The board turn runs the real controller with
// its tiles, pool, slide routines, tweens and log; the frames that play the animations between
// turns are not timed. The reference is a plain 4 x 4 int array doing the same rules.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <random>

#include "board/Board.h"
#include "board/BoardHooks.h"
#include "board/PlayBoardController.h"
#include "data/GameData.h"
#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Debug.h"
#include "platform/Random.h"

namespace {

void BM_BoardTurn(benchmark::State& state) {
    App app(RegisterScenes);
    app.Boot(HeadlessBenchOptions("rovaro-bench-board", 11));
    // Argument 0: the game's log lines go to <data>/log.txt as in play; 1: the log file is closed,
    // to show what the turn costs without its file writes.
    if (state.range(0) == 1) Debug::CloseLogFile();
    BoardHooks::ResetAll();
    GameData::ResetData();
    GameData::SetSelectedCountry(Enums::Country::UK);
    // Kept across loads: the title scene the app boots into moves on to other scenes.
    Node& scene = Node::Create("InGame");
    Node::DontDestroyOnLoad(scene);
    PlayBoardController& board = PlayBoardController::Create(scene);
    board.InitBoard(4);
    GameData::ClearPrevData();
    board.RegenerateBoard();
    long games = 1, moved = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        board.MoveTileDirection(static_cast<Direction>(Random::Range(0, 4)));
        const bool anything = board._moveCount > 0;
        if (anything) {
            board._moveCount = 0;
            board.Respawn(Random::Range(0, 100) < 90 ? 1 : 2);
        }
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

}  // namespace

// The rules alone: one move of the plain Board in a random direction and a spawn, no scene.
void BM_BoardRules(benchmark::State& state) {
    std::mt19937 rng(7);
    constexpr int kLandmark = 8;
    Board board;
    auto spawn = [&](int tier) {
        std::array<int, Board::kTiles> empty{};
        const int count = board.EmptyTiles(empty);
        if (count == 0) return;
        const int c = empty[static_cast<size_t>(std::uniform_int_distribution<int>(0, count - 1)(rng))];
        board.Spawn(Board::Index(c % Board::kSize, c / Board::kSize), tier);
    };
    spawn(1);
    spawn(1);
    for (auto _ : state) {
        const Board::MoveResult result = board.Move(static_cast<Direction>(rng() % 4), kLandmark);
        benchmark::DoNotOptimize(result);
        if (result.Moved()) {
            spawn(rng() % 10 == 0 ? 2 : 1);
        } else if (!board.CanMove(kLandmark)) {
            board = Board{};
            spawn(1);
            spawn(1);
        }
    }
}
BENCHMARK(BM_BoardRules)->Unit(benchmark::kNanosecond);
