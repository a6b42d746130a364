// The board's prefab: the node tree the in-game scene holds for the board, the tile template and
// the block template of every country.
//
//   PlayBoard (PlayBoardController)
//     CapturePivot             turned by the photo screen
//       StageBase              the base; rises into view with MoveUpBoard
//         TileAnchor           tiles "Tile_x_y" and the sixteen blocks
//     TreasureEffect           the marker over a found treasure building
#include "board/PlayBoardController.h"

#include <algorithm>

#include "art/BoardArt.h"
#include "art/Buildings.h"
#include "data/GameData.h"
#include "platform/BoxCollider.h"
#include "platform/MeshRenderer.h"

namespace {

// The base starts below the camera's view and rises to its play height at the start of a game.
constexpr float kStageHiddenY = -6.0f;

MeshRenderer& AddRenderer(Node& node, MeshPtr mesh, MaterialPtr material) {
    auto& renderer = node.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.sharedMaterial = std::move(material);
    return renderer;
}

TileController& MakeTile(Node& parent) {
    // InitBoard makes the sixteen tiles column by column: the count alternates them as a checkerboard.
    static int made = 0;
    const int x = (made / 4) % 4, y = made % 4;
    made = (made + 1) % 16;
    Node& node = Node::Create("Tile", &parent);
    node.tag = "TileTag";
    AddRenderer(node, BoardArt::TileMesh((x + y) % 2 == 0), std::make_shared<Material>("Tile"));
    auto& collider = node.AddComponent<BoxCollider>();
    collider.center = {0, -0.2f, 0};
    collider.size = {1.0f, 0.8f, 1.0f};
    return node.AddComponent<TileController>();
}

// The UK's template carries all sixteen buildings, so screens that show the first journey's
// buildings and the return both use it.
int AnchorCount(int country) {
    if (country == static_cast<int>(Enums::Country::UK))
        return Constants::GetCountryLandmarkTier(Enums::Country::UK_2) + 1;
    return Constants::GetCountryLandmarkTier(country) + 1;
}

BlockController& MakeBlock(int country, Node& parent) {
    Node& node = Node::Create("Block", &parent);
    std::vector<Node*> anchors;
    for (int tier = 0; tier < AnchorCount(country); ++tier) {
        Node& anchor = Node::Create("Tier_" + std::to_string(tier), &node);
        // Anchor 0 is the empty block: nothing to draw.
        if (tier > 0)
            AddRenderer(anchor, Buildings::Get(static_cast<Enums::Country>(country), tier),
                        std::make_shared<Material>("Building"));
        anchors.push_back(&anchor);
    }
    BlockController& block = node.AddComponent<BlockController>();
    block.SetTierAnchors(std::move(anchors));
    return block;
}

}  // namespace

PlayBoardController& PlayBoardController::Create(Node& parent) {
    Node& root = Node::Create("PlayBoard", &parent);
    PlayBoardController& board = root.AddComponent<PlayBoardController>();
    Node& pivot = Node::Create("CapturePivot", &root);
    pivot.transform.SetLocalEulerAngles({0, -45, 0});  // Upper points to the upper left of the screen
    Node& stage = Node::Create("StageBase", &pivot);
    stage.transform.SetLocalPosition({0, kStageHiddenY, 0});
    for (int country = 0; country < Constants::COUNTRY_COUNT; ++country)
        board._stageBaseList.push_back(BoardArt::StageBaseMaterial(country));
    // The base wears the played country's colours from the start: it is on screen while it rises,
    // before InitBoard runs.
    const int played = std::clamp(GameData::GetSelectedCountryIndex(), 0, Constants::COUNTRY_COUNT - 1);
    AddRenderer(stage, BoardArt::StageBaseMesh(), board._stageBaseList[static_cast<size_t>(played)]).sortingOrder = -1;
    Node& tiles = Node::Create("TileAnchor", &stage);
    tiles.transform.SetLocalPosition({-1.5f, 0, -1.5f});
    Node& marker = Node::Create("TreasureEffect", &root);
    AddRenderer(marker, BoardArt::TreasureMarkerMesh(), std::make_shared<Material>("TreasureMarker"));
    marker.SetActive(false);

    board._captureObject = &pivot;
    board._stageBaseObject = &stage;
    board._tileAnchor = &tiles;
    board._treasureEffectObject = &marker;
    board._baseTilePrefab = MakeTile;
    for (int country = 0; country < Constants::COUNTRY_COUNT; ++country) {
        board._blockPrefab[static_cast<size_t>(country)] = [country](Node& p) -> BlockController& {
            return MakeBlock(country, p);
        };
    }
    return board;
}
