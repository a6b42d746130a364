#include "scenes/BoardShowcase.h"

#include <algorithm>
#include <optional>
#include <string>

#include "art/Buildings.h"
#include "board/PlayBoardController.h"
#include "data/GameData.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"

namespace {

std::optional<Enums::Country> CountryNamed(std::string_view name) {
    for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
        const auto country = static_cast<Enums::Country>(slot);
        if (name == Enums::CountryName(country)) return country;
    }
    return std::nullopt;
}

void BuildStage() {
    RenderSettings::ambientLight = {0.62f, 0.6f, 0.64f, 1};
    Node& sun = Node::Create("Directional Light");
    sun.transform.SetLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 0.55f;
    Node& camNode = Node::Create("Main Camera");
    camNode.tag = "MainCamera";
    camNode.transform.SetLocalPosition({0, 20.5f, -13.44f});
    camNode.transform.LookAt({0, 4.3f, 0});
    auto& cam = camNode.AddComponent<Camera>();
    cam.fieldOfView = 27;
    cam.backgroundColor = Color::FromHex("#BFE3F2");
}

// The tiles of the sorting snake, from the top-right corner: where the highest tier goes first.
std::vector<std::pair<int, int>> Snake() {
    std::vector<std::pair<int, int>> tiles;
    for (int y = 3, row = 0; y >= 0; --y, ++row) {
        for (int i = 0; i < 4; ++i) tiles.emplace_back(row % 2 == 0 ? 3 - i : i, y);
    }
    return tiles;
}

PlayBoardController& RaisedBoard(Enums::Country country) {
    GameData::SetSelectedCountry(country);
    Node& scene = Node::Create("InGame");
    PlayBoardController& board = PlayBoardController::Create(scene);
    board.InitBoard(4);
    board._stageBaseObject->transform.SetLocalPosition({0, 3.5f, 0});
    return board;
}

}  // namespace

bool BoardShowcase::Build(std::string_view setting) {
    if (setting.rfind("board:", 0) == 0) {
        const auto country = CountryNamed(setting.substr(6));
        if (!country) {
            Debug::LogError("showcase: no country named " + std::string(setting.substr(6)));
            return false;
        }
        BuildStage();
        PlayBoardController& board = RaisedBoard(*country);
        // The UK's template holds all sixteen buildings, past the first visit's landmark.
        const int shown = Buildings::TierCount(*country);
        const auto snake = Snake();
        for (int tier = shown; tier >= 1; --tier) {
            const auto [x, y] = snake[static_cast<size_t>(shown - tier)];
            board.FixedConstructBlock(x, y, tier);
        }
        return true;
    }
    if (setting == "landmarks") {
        BuildStage();
        PlayBoardController& board = RaisedBoard(Enums::Country::UK_2);
        const auto snake = Snake();
        for (int slot = Constants::COUNTRY_COUNT - 1, i = 0; slot >= 0; --slot, ++i) {
            const auto country = static_cast<Enums::Country>(slot);
            const auto [x, y] = snake[static_cast<size_t>(i)];
            Node& model =
                Node::Create(std::string("Landmark_") + Enums::CountryName(country), board._tileAnchor);
            model.transform.SetLocalPosition(board.GetTile(x, y)->BlockLocalPosition());
            auto& renderer = model.AddComponent<MeshRenderer>();
            renderer.mesh = Buildings::Get(country, Constants::GetCountryLandmarkTier(country));
            renderer.sharedMaterial = std::make_shared<Material>("Building");
        }
        return true;
    }
    return false;
}
