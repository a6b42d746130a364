#include "scenes/Showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Blur.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderSettings.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/SpriteLoader.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kViewerLayer = 8;
const Color kInk = Color::FromHex("#6B4A3A");

// Turns its node about y, as the 3D viewer shows a building.
class Spinner : public Behaviour {
  public:
    float degreesPerSecond = 30;
    void Update() override {
        Vector3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y + degreesPerSecond * Time::deltaTime(), e.z});
    }
};

// Photographs the board once the first frame is drawn and shows it as a polaroid.
class PhotoTaker : public Behaviour {
  public:
    Ref<RawImage> target;
    Ref<Camera> camera;
    void Start() override { StartRoutine(Take(), "Take"); }

  private:
    Routine Take() {
        co_await EndOfFrame();
        if (!camera || !target) co_return;
        int w = Screen::width(), h = Screen::height();
        camera->targetTexture = std::make_shared<RenderTexture>(w, h, 24);
        camera->Render();
        // The board's middle, as the capture panel frames it.
        int side = w * 2 / 3;
        Texture2D photo = camera->targetTexture->ReadPixels(
            {static_cast<float>((w - side) / 2), static_cast<float>((h - side) / 2), static_cast<float>(side),
             static_cast<float>(side)});
        camera->targetTexture.reset();
        target->texture = photo.ToSprite("Showcase photo");
        target->color = Color::White();
    }
};

Node& Ui(Node& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    Node& n = Node::Create(name, &parent);
    auto& rt = n.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return n;
}

Image& AddImage(Node& n, const std::string& sprite, Image::Type type = Image::Type::Simple) {
    auto& img = n.AddComponent<Image>();
    img.sprite = LoadSprite(sprite);
    img.type = type;
    return img;
}

Text& AddText(Node& n, const std::string& text, const std::string& font, int size, Color color,
              TextAnchor align = TextAnchor::MiddleCenter) {
    auto& t = n.AddComponent<Text>();
    t.text = text;
    t.font = font;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    return t;
}

Node& Label(Node& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize = 22, Color color = kInk) {
    Node& n = Ui(parent, name, anchor, pos, size);
    AddText(n, text, "Fonts/Roboto-Medium", fontSize, color);
    return n;
}

MeshPtr House(const Color& wall, const Color& roof) {
    MeshBuilder b;
    b.Box({0, 0.45f, 0}, {1.1f, 0.9f, 0.9f}, wall)
        .Wedge({0, 1.15f, 0}, {1.3f, 0.5f, 1.1f}, roof, wall)
        .Box({0.3f, 1.25f, 0.2f}, {0.16f, 0.4f, 0.16f}, Color::FromHex("#B0846A"))
        .Box({0, 0.25f, -0.46f}, {0.26f, 0.5f, 0.04f}, Color::FromHex("#8C5E46"));
    return b.Build();
}

MeshPtr Tower(const Color& stone, const Color& roof) {
    MeshBuilder b;
    b.Frustum({0, 0, 0}, 0.55f, 0.45f, 1.6f, 8, stone, stone)
        .Frustum({0, 1.6f, 0}, 0.6f, 0.6f, 0.15f, 8, Color::FromHex("#EADBC8"), Color::FromHex("#EADBC8"))
        .Cone({0, 1.75f, 0}, 0.62f, 0.9f, 8, roof);
    return b.Build();
}

MeshPtr DomeHall(const Color& wall, const Color& dome) {
    MeshBuilder b;
    b.Box({0, 0.4f, 0}, {1.3f, 0.8f, 1.3f}, wall)
        .Cylinder({0, 0.8f, 0}, 0.5f, 0.2f, 10, wall)
        .Dome({0, 1.0f, 0}, 0.5f, 10, 4, dome)
        .Cylinder({0, 1.48f, 0}, 0.04f, 0.3f, 4, Color::FromHex("#F2B441"));
    for (float x : {-0.55f, 0.55f})
        b.Cylinder({x, 0.8f, -0.55f}, 0.1f, 0.5f, 6, wall).Cone({x, 1.3f, -0.55f}, 0.13f, 0.3f, 6, dome);
    return b.Build();
}

MeshPtr Tree() {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.09f, 0.45f, 5, Color::FromHex("#A67C52"))
        .Icosphere({0, 0.8f, 0}, 0.42f, 1, Color::FromHex("#8FD3B6"));
    return b.Build();
}

Node& Model(const std::string& name, MeshPtr mesh, Vector3 pos, float yaw = 0, int layer = 0) {
    Node& n = Node::Create(name);
    n.layer = layer;
    n.transform.SetLocalPosition(pos);
    n.transform.SetLocalEulerAngles({0, yaw, 0});
    auto& mr = n.AddComponent<MeshRenderer>();
    mr.mesh = std::move(mesh);
    mr.sharedMaterial = std::make_shared<Material>("Building");
    return n;
}

void BuildWorld(Camera*& mainCamera) {
    RenderSettings::ambientLight = {0.62f, 0.6f, 0.64f, 1};
    Node& sun = Node::Create("Directional Light");
    sun.transform.SetLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();

    Node& camNode = Node::Create("Main Camera");
    camNode.tag = "MainCamera";
    camNode.transform.SetLocalPosition({0, 20.5f, -13.44f});
    camNode.transform.LookAt({0, 0, 1.2f});
    auto& cam = camNode.AddComponent<Camera>();
    cam.fieldOfView = 42;
    cam.backgroundColor = Color::FromHex("#BFE3F2");
    cam.cullingMask = ~Camera::LayerMask(kViewerLayer);
    // --set showcase_blur=N shows the blur behind the interface at N iterations.
    auto& blur = camNode.AddComponent<Blur>();
    blur.iterations = std::clamp(Settings::GetInt("showcase_blur", 0), 0, Blur::kMaxIterations);
    blur.SetEnabled(blur.iterations > 0);
    mainCamera = &cam;

    // The board: a base under everything, 16 tiles, a few buildings.
    MeshBuilder base;
    base.Box({0, -0.35f, 0}, {9.4f, 0.7f, 9.4f}, Color::FromHex("#E8C9A0"), Color::FromHex("#F6E3C6"));
    Node& board = Model("Board", base.Build(), {0, 0, 0});
    board.GetComponent<MeshRenderer>()->sortingOrder = -1;
    const Color tileA = Color::FromHex("#B9E4C9"), tileB = Color::FromHex("#A3D9B8");
    MeshPtr tiles[2] = {
        MeshBuilder().Box({0, 0.1f, 0}, {2.0f, 0.2f, 2.0f}, Color::FromHex("#86C09F"), tileA).Build(),
        MeshBuilder().Box({0, 0.1f, 0}, {2.0f, 0.2f, 2.0f}, Color::FromHex("#7AB693"), tileB).Build()};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            Node& tile = Model("Tile_" + std::to_string(x) + "_" + std::to_string(y), tiles[(x + y) % 2],
                               {-3.3f + 2.2f * x, 0, -3.3f + 2.2f * y});
            tile.tag = "TileTag";
            tile.AddComponent<BoxCollider>().size = {2.0f, 0.2f, 2.0f};
        }
    }
    auto at = [](int x, int y) { return Vector3(-3.3f + 2.2f * x, 0.2f, -3.3f + 2.2f * y); };
    const Color cream = Color::FromHex("#FFF1DC"), coral = Color::FromHex("#FF8A7A"),
                sky = Color::FromHex("#8EC9F0");
    const Color butter = Color::FromHex("#FFD86B"), lavender = Color::FromHex("#B8A6E8");
    Model("House_1", House(cream, coral), at(0, 0), 10);
    Model("House_2", House(Color::FromHex("#FFE4C4"), sky), at(1, 0), -15);
    Model("House_3", House(cream, lavender), at(0, 1), 5);
    Model("Tower", Tower(Color::FromHex("#F3E0C8"), coral), at(2, 1));
    Model("Hall", DomeHall(cream, sky), at(3, 2), 0);
    Model("Tower_2", Tower(Color::FromHex("#EAD7F2"), butter), at(1, 3));
    Model("House_4", House(Color::FromHex("#FFE9D6"), butter), at(3, 0), 20);
    Model("Tree_1", Tree(), at(2, 3) + Vector3(-0.4f, 0, 0));
    Model("Tree_2", Tree(), at(2, 3) + Vector3(0.45f, 0, 0.3f));
    Model("Cubes_Far", MeshBuilder().Box({0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, lavender).Build(), at(3, 3));
    Model("Cubes_Near", MeshBuilder().Box({0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, coral).Build(),
          at(2, 2) + Vector3(0.3f, 0, -0.2f));

    Node& fireworks = Node::Create("Fireworks");
    fireworks.transform.SetLocalPosition({0.6f, 4.0f, 1.0f});
    auto& fx = fireworks.AddComponent<ParticleEffect>();
    fx.SetupFireworks();
    fx.loop = true;
    fx.Play();
    fx.Simulate(0.7f);  // already blooming on the first frame

    // The 3D viewer: a second camera on its own layer, drawn into a corner.
    Node& viewerCam = Node::Create("Viewer Camera");
    viewerCam.transform.SetLocalPosition({100, 2.2f, -4.2f});
    viewerCam.transform.LookAt({100, 1.0f, 0});
    auto& vc = viewerCam.AddComponent<Camera>();
    vc.cullingMask = Camera::LayerMask(kViewerLayer);
    vc.depth = 1;
    vc.fieldOfView = 35;
    vc.backgroundColor = Color::FromHex("#FFF3E4");
    vc.rect = {0.635f, 0.06f, 0.32f, 0.17f};
    Node& landmark =
        Model("Viewer_Landmark", DomeHall(Color::FromHex("#FFF6EC"), butter), {100, 0, 0}, 0, kViewerLayer);
    landmark.AddComponent<Spinner>();
    landmark.transform.SetLocalScale({1.4f, 1.4f, 1.4f});

    // Smoke from a chimney, puff after puff.
    Node& chimney = Node::Create("Chimney_Puff");
    chimney.transform.SetLocalPosition(at(0, 0) + Vector3(0.3f, 1.5f, 0.2f));
    auto& puff = chimney.AddComponent<ParticleEffect>();
    puff.SetupPuff();
    puff.burstCount = 3;
    puff.startSize = 0.25f;
    puff.endSize = 0.6f;
    puff.loop = true;
    puff.burstInterval = 0.35f;
    puff.Play();
    puff.Simulate(0.8f);
}

void BuildUi(Camera& mainCamera) {
    Node& canvasNode = Node::Create("Canvas");
    canvasNode.AddComponent<RectTransform>();
    canvasNode.AddComponent<Canvas>();
    Node& root = canvasNode;

    // Title banner.
    Node& banner = Ui(root, "Banner", {0.5f, 1}, {0, -70}, {690, 100});
    AddImage(banner, "Sprites/UI/Panel", Image::Type::Sliced);
    Label(banner, "Title", {0.5f, 0.5f}, {0, 0}, {660, 80}, "Rovaro renderer showcase", 40);

    // Widgets row: buttons in their three states, close, badge, toggles.
    Node& row = Ui(root, "Widgets", {0.5f, 1}, {0, -235}, {710, 200});
    AddImage(row, "Sprites/UI/Panel", Image::Type::Sliced).color = Color(1, 1, 1, 0.92f);
    const char* states[3] = {"Normal", "Pressed", "Disabled"};
    for (int i = 0; i < 3; ++i) {
        Node& b = Ui(row, std::string("Pill_") + states[i], {0, 1}, {115.0f + 170.0f * i, -58}, {160, 64});
        AddImage(b, "Sprites/UI/Button_Pill", Image::Type::Sliced);
        auto& button = b.AddComponent<Button>();
        if (i == 1) button.SetPressed(true);
        if (i == 2) button.interactable = false;
        Label(b, "Text", {0.5f, 0.5f}, {0, 4}, {150, 50}, states[i], 24, Color::White());
    }
    Node& round = Ui(row, "Round", {0, 1}, {590, -62}, {96, 96});
    AddImage(round, "Sprites/UI/Button_Round");
    round.AddComponent<Button>();
    Node& roundIcon = Ui(round, "Icon", {0.5f, 0.5f}, {0, 4}, {62, 62});
    AddImage(roundIcon, "Sprites/Items/Item_Undo");
    Node& badge = Ui(round, "Image_Noti", {1, 1}, {-8, -8}, {36, 36});
    AddImage(badge, "Sprites/UI/Badge");
    Label(badge, "Count", {0.5f, 0.5f}, {0, 1}, {36, 36}, "3", 20, Color::White());
    Node& close = Ui(row, "Close", {1, 1}, {-40, -40}, {60, 60});
    AddImage(close, "Sprites/UI/Button_Close");
    close.AddComponent<Button>();

    Node& tOn = Ui(row, "Toggle_On", {0, 0}, {80, 46}, {112, 64});
    AddImage(tOn, "Sprites/UI/Toggle_On");
    Node& tOff = Ui(row, "Toggle_Off", {0, 0}, {205, 46}, {112, 64});
    AddImage(tOff, "Sprites/UI/Toggle_Off");
    for (int i = 0; i < 3; ++i) {
        Node& tab = Ui(row, "Tab_" + std::to_string(i), {0, 0}, {345.0f + 125.0f * i, 38}, {120, 60});
        AddImage(tab, i == 0 ? "Sprites/UI/Tab_Selected" : "Sprites/UI/Tab", Image::Type::Sliced);
        Label(tab, "Text", {0.5f, 0.5f}, {0, -4}, {110, 40},
              i == 0   ? "Food"
              : i == 1 ? "Art"
                       : "Music",
              22, i == 0 ? Color::White() : kInk);
    }

    // Items column: each icon, the wand also in grey, and a radial timer.
    Node& items = Ui(root, "Items", {0, 0.5f}, {70, 40}, {120, 430});
    const char* icons[4] = {"Sprites/Items/Item_Cleaner", "Sprites/Items/Item_MagicWand",
                            "Sprites/Items/Item_StartBoost", "Sprites/Items/Item_Undo"};
    for (int i = 0; i < 4; ++i) {
        Node& slot = Ui(items, "Slot_" + std::to_string(i), {0.5f, 1}, {0, -55.0f - 105.0f * i}, {100, 100});
        AddImage(slot, "Sprites/UI/Button_Round").color = Color::FromHex("#FFF6EC");
        Node& icon = Ui(slot, "Icon", {0.5f, 0.5f}, {0, 3}, {76, 76});
        AddImage(icon, icons[i]);
    }
    Node& grey = Ui(root, "Wand_Grey", {1, 0.5f}, {-70, 200}, {90, 90});
    AddImage(grey, "Sprites/Items/Item_MagicWand").material = "Material/Grayscale";
    Node& timer = Ui(root, "Timer", {1, 0.5f}, {-70, 95}, {90, 90});
    auto& pie = AddImage(timer, "Sprites/UI/Badge", Image::Type::Filled);
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillAmount = 0.7f;

    // A polaroid of the board, captured off-screen from the main camera.
    Node& polaroid = Ui(root, "Polaroid", {1, 0.5f}, {-80, -40}, {130, 150});
    AddImage(polaroid, "Sprites/UI/Panel", Image::Type::Sliced).color = Color::White();
    Node& photo = Ui(polaroid, "Photo", {0.5f, 1}, {0, -60}, {110, 110});
    auto& raw = photo.AddComponent<RawImage>();
    raw.color = Color::FromHex("#DDD0C0");
    auto& taker = polaroid.AddComponent<PhotoTaker>();
    taker.target = &raw;
    taker.camera = &mainCamera;

    // The caption over the 3D viewer's corner of the screen.
    Node& caption = Ui(root, "ViewerCaption", {0.795f, 0.23f}, {0, 22}, {200, 44});
    AddImage(caption, "Sprites/UI/Tab_Selected", Image::Type::Sliced);
    Label(caption, "Text", {0.5f, 0.5f}, {0, -2}, {190, 40}, "3D viewer", 22, kInk);

    // A clipped scroll list and a half-transparent group.
    Node& list = Ui(root, "ScrollList", {1, 0.5f}, {-80, -212}, {130, 170});
    AddImage(list, "Sprites/UI/Panel", Image::Type::Sliced);
    Node& viewport = Ui(list, "Viewport", {0.5f, 0.5f}, {0, 0}, {112, 150});
    viewport.AddComponent<RectMask>();
    Node& content = Ui(viewport, "Content", {0.5f, 1}, {0, 35}, {112, 320});
    content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.viewport = viewport.GetComponent<RectTransform>();
    const char* rows[5] = {"London", "Paris", "Cairo", "Delhi", "Beijing"};
    for (int i = 0; i < 5; ++i) {
        Node& r = Ui(content, std::string("Row_") + rows[i], {0.5f, 1}, {0, -30.0f - 62.0f * i}, {108, 54});
        AddImage(r, i % 2 ? "Sprites/UI/Tab" : "Sprites/UI/Tab_Selected", Image::Type::Sliced);
        Label(r, "Text", {0.5f, 0.5f}, {0, -3}, {100, 40}, rows[i], 20, i % 2 ? kInk : Color::White());
    }

    // Texts in the eight languages, each in its language's font.
    Node& langs = Ui(root, "Languages", {0, 0}, {250, 230}, {480, 420});
    AddImage(langs, "Sprites/UI/Popup", Image::Type::Sliced);
    struct Line {
        const char* font;
        const char* text;
    };
    const Line lines[8] = {
        {"Fonts/Roboto-Medium", "English: Build the landmark!"},
        {"Fonts/BMDOHYEON_ttf", "한국어: 랜드마크를 지어 보세요!"},
        {"Fonts/NotoSansJP-Bold", "日本語：ランドマークを建てよう！"},
        {"Arial.ttf", "简体中文：建造这个国家的地标！"},
        {"Arial.ttf", "繁體中文：建造這個國家的地標！"},
        {"Fonts/Roboto-Medium", "Deutsch: Baue das Wahrzeichen! Größe"},
        {"Fonts/Roboto-Medium", "Español: ¡Construye el monumento! Año"},
        {"Fonts/Roboto-Medium", "Français : Bâtis le monument, où ?"},
    };
    for (int i = 0; i < 8; ++i) {
        Node& l = Ui(langs, "Lang_" + std::to_string(i), {0, 1}, {250, -52.0f - 45.0f * i}, {410, 44});
        AddText(l, lines[i].text, lines[i].font, 22, kInk, TextAnchor::MiddleLeft);
    }
    // Faded by a CanvasGroup, and one fully hidden by alpha 0.
    Node& faded = Ui(root, "Faded", {0.5f, 0}, {0, 500}, {300, 60});
    faded.AddComponent<CanvasGroup>().alpha = 0.55f;
    AddImage(faded, "Sprites/UI/Button_Pill", Image::Type::Sliced).color = Color::FromHex("#FFD86B");
    Label(faded, "Text", {0.5f, 0.5f}, {0, 4}, {280, 44}, "CanvasGroup 55 %", 24, Color::White());
    Node& hidden = Ui(root, "Hidden", {0.5f, 0}, {0, 430}, {300, 60});
    hidden.AddComponent<CanvasGroup>().alpha = 0.0f;
    AddImage(hidden, "Sprites/UI/Button_Pill", Image::Type::Sliced);
    Node& sparkle = Ui(faded, "Sparkle", {1, 0.5f}, {-10, 0}, {10, 10});
    auto& sp = sparkle.AddComponent<ParticleEffect>();
    sp.SetupSparkle();
    sp.startSize = 34;
    sp.speedMin = 30;
    sp.speedMax = 80;
    sp.shapeRadius = 20;
    sp.loop = true;
    sp.burstInterval = 0.6f;
    sp.Play();
    sp.Simulate(0.2f);
}

}  // namespace

void Showcase::Build() {
    Camera* main = nullptr;
    BuildWorld(main);
    BuildUi(*main);
}
