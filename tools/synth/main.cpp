// rovaro-synth: writes every sound and piece of music of the game into a folder, at the resource
// paths the game loads them by. Run by the build; each file is made on a thread of its own.
//   rovaro-synth OUTPUT_DIR [NAME_FILTER]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Pieces.h"

namespace {

struct Job {
    const char* path;  // resource path, without ".wav"
    std::function<Wave()> make;
};

const std::vector<Job>& Jobs() {
    static const std::vector<Job> jobs = {
        {"Sounds/New_Sound/BGM_LONDON", pieces::London},
        {"Sounds/New_Sound/BGM_FRANCE", pieces::France},
        {"Sounds/New_Sound/BGM_EGYPT", pieces::Egypt},
        {"Sounds/New_Sound/BGM_INDIA", pieces::India},
        {"Sounds/New_Sound/BGM_CHINA", pieces::China},
        {"Sounds/New_Sound/BGM_JAPAN", pieces::Japan},
        {"Sounds/New_Sound/BGM_USA", pieces::Usa},
        {"Sounds/New_Sound/BGM_LOBBY", pieces::Lobby},
        {"Sounds/New_Sound/CUT_SCENE_1", pieces::CutScene1},
        {"Sounds/New_Sound/CUT_SCENE_2", pieces::CutScene2},
        {"Sounds/New_Sound/CUT_SCENE_3", pieces::CutScene3},
        {"Sounds/New_Sound/QUIZ_RELEASE_TIME", pieces::Quiz},
        {"Sounds/New_Sound/GAME_FIREWORK", effects::Firework},
        {"Sounds/New_Sound/FIREWORK_LAUNCH", effects::FireworkLaunch},
        {"Sounds/New_Sound/FIREWORK_BURST_SMALL", [] { return effects::FireworkBurst(0); }},
        {"Sounds/New_Sound/FIREWORK_BURST_MEDIUM", [] { return effects::FireworkBurst(1); }},
        {"Sounds/New_Sound/FIREWORK_BURST_LARGE", [] { return effects::FireworkBurst(2); }},
        {"Sounds/New_Sound/REWARD_GIFT_OPEN", effects::GiftOpen},
        {"Sounds/New_Sound/UI_BUTTON_TOUCH", effects::ButtonTouch},
        {"Sounds/New_Sound/UI_POPUP_CLOSE", effects::PopupClose},
        {"Sounds/New_Sound/GAME_MATCH", effects::Match},
        {"Sounds/New_Sound/FOUND_NEW_BUILDING", effects::FoundNewBuilding},
        {"Sounds/New_Sound/BUILD_LANDMARK", effects::BuildLandmark},
        {"Sounds/New_Sound/GAME_TRAVEL_END", effects::TravelEnd},
        {"Sounds/New_Sound/GAME_FAIL", effects::GameFail},
        {"Sounds/New_Sound/CANT_MOVE", effects::CantMove},
        {"Sounds/New_Sound/CAMERA_SHUTTER", effects::CameraShutter},
        {"Sounds/New_Sound/COSTUME_CHANGE", effects::CostumeChange},
        {"Sounds/New_Sound/ITEM_CLEANER", effects::ItemCleaner},
        {"Sounds/New_Sound/ITEM_MAGICSTICK", effects::ItemMagicStick},
        {"Sounds/New_Sound/ITEM_START_BOOST", effects::ItemStartBoost},
        {"Sounds/New_Sound/ITEM_UNDO", effects::ItemUndo},
        {"Sounds/New_Sound/NPC_AGNES_APPEAR", effects::AgnesAppear},
        {"Sounds/New_Sound/NPC_ALBERT_APPEAR", effects::AlbertAppear},
        {"Sounds/New_Sound/QUIZ_CORRECT", effects::QuizCorrect},
        {"Sounds/New_Sound/QUIZ_INCORRECT", effects::QuizIncorrect},
        {"Sounds/New_Sound/GAME_START_BUTTON", effects::GameStartButton},
        {"Sounds/New_Sound/BALLOON_NEXT_COUNTRY", effects::BalloonNextCountry},
        {"Sounds/SFX/move", effects::BlockMove},
        {"Sounds/SFX/Bld_move", effects::GlobeMove},
        {"Sounds/SFX/UI_popup", effects::Popup},
        {"Sounds/SFX/UI_unlockcountry", effects::UnlockCountry},
        {"Sounds/SFX/item_hammer", effects::Hammer},
        // The treasure-found sound is named without a folder where it is played.
        {"FOUND_QUIZ_BUILDING", effects::FoundQuizBuilding},
    };
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rovaro-synth OUTPUT_DIR [NAME_FILTER]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string filter = argc > 2 ? argv[2] : "";
    const auto began = std::chrono::steady_clock::now();
    std::vector<const Job*> todo;
    for (const auto& job : Jobs())
        if (filter.empty() || std::string(job.path).find(filter) != std::string::npos) todo.push_back(&job);

    // Music first: the long pieces set the total time, so they start before the short effects.
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 16));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < todo.size();) {
                const Job& job = *todo[i];
                const Wave wave = job.make();
                const auto file = root / (std::string(job.path) + ".wav");
                if (!wave.WriteWav(file)) {
                    std::fprintf(stderr, "rovaro-synth: cannot write %s\n", file.string().c_str());
                    ++failures;
                    continue;
                }
                std::printf("%-40s %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS\n", job.path, wave.Seconds(),
                            20 * std::log10(std::max(wave.Peak(), 1e-9)),
                            20 * std::log10(std::max(wave.Rms(), 1e-9)));
            }
        });
    }
    for (auto& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("rovaro-synth: %zu files in %.2f s\n", todo.size(), seconds);
    return failures == 0 ? 0 : 1;
}
