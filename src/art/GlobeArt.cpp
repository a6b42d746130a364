#include "art/GlobeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "art/GlobeContinents.h"
#include "platform/MeshBuilder.h"

namespace {

constexpr float kPi = 3.14159265358979f;

Color Hex(const char* hex) { return Color::FromHex(hex); }

// The rotation carrying unit vector `from` onto unit vector `to` the short way.
Quaternion FromTo(const Vector3& from, const Vector3& to) {
    const float d = glm::dot(from, to);
    if (d < -0.9999f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), from);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(Vector3(0, 1, 0), from);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vector3 c = glm::cross(from, to);
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

// A small stable jitter per face, so neighbouring faces of one ground differ a little in tone.
float Jitter(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n % 1000u) / 1000.0f;
}

Color Shade(const Color& c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

Color GroundColor(GlobeContinents::Ground ground) {
    switch (ground) {
        case GlobeContinents::Ground::Sea: return Hex("#5DB4E6");
        case GlobeContinents::Ground::Shallow: return Hex("#7FCDEE");
        case GlobeContinents::Ground::Grass: return Hex("#A3D977");
        case GlobeContinents::Ground::Forest: return Hex("#78C27A");
        case GlobeContinents::Ground::Desert: return Hex("#F2D48F");
        case GlobeContinents::Ground::Tundra: return Hex("#CFE6B4");
        case GlobeContinents::Ground::Ice: return Hex("#F3F8FC");
    }
    return Color::White();
}

bool IsRaised(GlobeContinents::Ground g) {
    return g != GlobeContinents::Ground::Sea && g != GlobeContinents::Ground::Shallow;
}

// Whether MeshBuilder's solids wind a face (a, b, c) with cross(b - a, c - a) pointing outwards.
bool OutwardIsPositive() {
    static const bool positive = [] {
        const MeshPtr ball = MeshBuilder().Icosphere({0, 0, 0}, 1, 0, Color::White()).Build();
        const Vector3 a = ball->vertices[ball->triangles[0]];
        const Vector3 b = ball->vertices[ball->triangles[1]];
        const Vector3 c = ball->vertices[ball->triangles[2]];
        return glm::dot(glm::cross(b - a, c - a), a + b + c) > 0;
    }();
    return positive;
}

void AddFace(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, const Color& color) {
    if ((glm::dot(glm::cross(b - a, c - a), a + b + c) > 0) != OutwardIsPositive()) std::swap(b, c);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vector3& p : {a, b, c}) {
        mesh.vertices.push_back(p);
        mesh.colors.push_back(color);
    }
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2});
}

Vector2 LatLonOf(const Vector3& d) {
    const Vector3 n = glm::normalize(d);
    return {glm::degrees(std::asin(std::clamp(n.y, -1.0f, 1.0f))), glm::degrees(std::atan2(n.x, -n.z))};
}

// A thin two-sided triangle (fins, flags).
void TwoSided(MeshBuilder& b, const Vector3& p, const Vector3& q, const Vector3& r, const Color& color) {
    b.Triangle(p, q, r, color).Triangle(p, r, q, color);
}

}  // namespace

Vector2 GlobeArt::CountryLatLon(int slot) {
    static constexpr std::array<Vector2, kCountryCount> kPlaces = {{
        {51.6f, -1.2f},   // UK: southern England
        {46.8f, 2.4f},    // France
        {27.5f, 30.5f},   // Egypt
        {23.5f, 78.5f},   // India
        {34.5f, 106.0f},  // China
        {36.6f, 138.6f},  // Japan
        {39.0f, -97.0f},  // USA
        {55.4f, -3.8f},   // the return to the UK: beside the first visit, in the north
    }};
    return kPlaces[static_cast<size_t>(std::clamp(slot, 0, kCountryCount - 1))];
}

Vector3 GlobeArt::Direction(float latitude, float longitude) {
    const float la = glm::radians(latitude), lo = glm::radians(longitude);
    return {std::cos(la) * std::sin(lo), std::sin(la), -std::cos(la) * std::cos(lo)};
}

Vector2 GlobeArt::StoneLatLon(int leg, int k) {
    leg = std::clamp(leg, 0, kCountryCount - 2);
    const Vector3 a = Direction(CountryLatLon(leg));
    const Vector3 b = Direction(CountryLatLon(leg + 1));
    const float t = static_cast<float>(k + 1) / static_cast<float>(kStonesPerLeg + 1);
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    Vector3 p = angle < 1e-4f ? a : (std::sin((1 - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
    // Bow the path a little to one side so that even the short hop to France reads as a trail.
    const Vector3 side = glm::normalize(glm::cross(a, b));
    p = glm::normalize(p + side * (std::sin(kPi * t) * std::max(0.12f * angle, 0.035f)));
    return LatLonOf(p);
}

Quaternion GlobeArt::SurfaceRotation(const Vector3& direction) {
    const Vector3 z = glm::normalize(direction);
    Vector3 north = Vector3(0, 1, 0) - z * z.y;
    if (glm::length(north) < 1e-4f) north = Vector3(0, 0, 1);
    const Vector3 y = -glm::normalize(north);
    const Vector3 x = glm::cross(y, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion GlobeArt::Stand() { return FromTo({0, 1, 0}, {0, 0, 1}); }

Quaternion GlobeArt::FacingRotation(const Vector3& direction, const Vector3& front) {
    const Vector3 d = glm::normalize(direction);
    const Vector3 f = glm::normalize(front);
    Vector3 dFlat(d.x, 0, d.z), fFlat(f.x, 0, f.z);
    Quaternion yaw(1, 0, 0, 0);
    if (glm::length(dFlat) > 1e-4f && glm::length(fFlat) > 1e-4f) {
        yaw = FromTo(glm::normalize(dFlat), glm::normalize(fFlat));
    }
    const Quaternion tilt = FromTo(glm::normalize(yaw * d), f);
    return glm::normalize(tilt * yaw);
}

MeshPtr GlobeArt::Earth() {
    static const MeshPtr earth = BuildEarth();
    return earth;
}

MeshPtr GlobeArt::BuildEarth() {
    {
        MeshBuilder::UnitSphere sphere = MeshBuilder::UnitIcosphere(5);
        std::vector<Vector3>& v = sphere.corners;
        std::vector<glm::uvec3>& f = sphere.faces;
        // Ground per face; a corner rises only when every face around it is land, so coasts slope.
        std::vector<GlobeContinents::Ground> ground(f.size());
        std::vector<int> landFaces(v.size(), 0), faces(v.size(), 0);
        for (size_t i = 0; i < f.size(); ++i) {
            const Vector2 ll = LatLonOf(v[f[i].x] + v[f[i].y] + v[f[i].z]);
            ground[i] = GlobeContinents::GroundAt(ll.x, ll.y);
            if (!IsRaised(ground[i])) {
                for (unsigned corner : {f[i].x, f[i].y, f[i].z}) {
                    const Vector2 c = LatLonOf(v[corner]);
                    if (GlobeContinents::IsOnNarrowIsland(c.x, c.y)) ground[i] = GlobeContinents::Ground::Grass;
                }
            }
            for (unsigned corner : {f[i].x, f[i].y, f[i].z}) {
                ++faces[corner];
                if (IsRaised(ground[i])) ++landFaces[corner];
            }
        }
        auto radius = [&](unsigned corner) {
            if (landFaces[corner] == faces[corner]) return kRadius * 1.012f;
            return kRadius * (landFaces[corner] > 0 ? 1.003f : 1.0f);
        };
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices.reserve(f.size() * 3);
        mesh->colors.reserve(f.size() * 3);
        mesh->triangles.reserve(f.size() * 3);
        for (size_t i = 0; i < f.size(); ++i) {
            const Color base = GroundColor(ground[i]);
            const float spread = IsRaised(ground[i]) ? 0.08f : 0.05f;
            const Color color = Shade(base, 1.0f - spread * 0.5f + spread * Jitter(static_cast<uint32_t>(i)));
            AddFace(*mesh, v[f[i].x] * radius(f[i].x), v[f[i].y] * radius(f[i].y), v[f[i].z] * radius(f[i].z),
                    color);
        }
        mesh->MarkChanged();
        return mesh;
    }
}

MeshPtr GlobeArt::Stone() {
    static const MeshPtr stone = MeshBuilder()
                                     .Frustum({0, 0, 0}, 0.085f, 0.07f, 0.05f, 6, Hex("#D9BE94"), Hex("#FFF0D4"))
                                     .Frustum({0, 0.05f, 0}, 0.05f, 0.035f, 0.012f, 6, Hex("#F7DDB3"), Hex("#FFE7A8"))
                                     .Build();
    return stone;
}

MeshPtr GlobeArt::LockMarker() {
    static const MeshPtr lock = [] {
        const Color gold = Hex("#F4B942"), goldTop = Hex("#FFD977"), steel = Hex("#B9B4C9");
        MeshBuilder b;
        b.Cylinder({0, 0, 0}, 0.1f, 0.03f, 8, Hex("#E6D3B3"))
            .Cylinder({0, 0.03f, 0}, 0.015f, 0.1f, 4, Hex("#C9B08A"))
            // The shackle: two posts and a bar over the body.
            .Box({-0.07f, 0.34f, 0}, {0.035f, 0.14f, 0.035f}, steel)
            .Box({0.07f, 0.34f, 0}, {0.035f, 0.14f, 0.035f}, steel)
            .Box({0, 0.41f, 0}, {0.175f, 0.035f, 0.035f}, steel, Hex("#D9D5E6"))
            .Box({0, 0.21f, 0}, {0.24f, 0.2f, 0.09f}, gold, goldTop)
            .Box({0, 0.225f, -0.047f}, {0.035f, 0.035f, 0.01f}, Hex("#6B4A3A"))
            .Box({0, 0.19f, -0.047f}, {0.015f, 0.05f, 0.01f}, Hex("#6B4A3A"));
        return b.Build();
    }();
    return lock;
}

MeshPtr GlobeArt::OpenMarker(int slot) {
    slot = std::clamp(slot, 0, kCountryCount - 1);
    const Color red = Hex("#E8505B"), white = Hex("#FFFFFF"), blue = Hex("#3E5BA9");
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.1f, 0.03f, 8, Hex("#FFF1DC"))
        .Cylinder({0, 0.03f, 0}, 0.012f, 0.52f, 5, Hex("#B08968"))
        .Icosphere({0, 0.56f, 0}, 0.03f, 0, Hex("#F7C948"));
    // The cloth: 0.26 wide, 0.165 high, hanging from the top of the pole. Marks on it are a
    // little thicker than the cloth, so they stand in front from both sides.
    constexpr float x0 = 0.012f, w = 0.26f, top = 0.53f, h = 0.165f;
    auto cloth = [&](const Color& c) { b.Box({x0 + w * 0.5f, top - h * 0.5f, 0}, {w, h, 0.012f}, c); };
    auto mark = [&](float cx, float cy, float mw, float mh, const Color& c, float depth = 0.016f) {
        b.Box({x0 + cx * w, top - cy * h, 0}, {mw * w, mh * h, depth}, c);
    };
    auto stripes = [&](std::initializer_list<const char*> colors, bool vertical) {
        const float n = static_cast<float>(colors.size());
        float i = 0;
        for (const char* c : colors) {
            if (vertical) mark((i + 0.5f) / n, 0.5f, 1 / n, 1, Hex(c), 0.012f);
            else mark(0.5f, (i + 0.5f) / n, 1, 1 / n, Hex(c), 0.012f);
            i += 1;
        }
    };
    switch (slot) {
        case 0:
        case 7:  // the Union Flag, simplified: a blue field with a white-bordered red cross
            cloth(blue);
            mark(0.5f, 0.5f, 1, 0.3f, white);
            mark(0.5f, 0.5f, 0.22f, 1, white);
            mark(0.5f, 0.5f, 1, 0.16f, red, 0.02f);
            mark(0.5f, 0.5f, 0.12f, 1, red, 0.02f);
            break;
        case 1: stripes({"#3E5BA9", "#FFFFFF", "#E8505B"}, true); break;
        case 2:
            stripes({"#E8505B", "#FFFFFF", "#3A3A3A"}, false);
            mark(0.5f, 0.5f, 0.12f, 0.2f, Hex("#D4A437"));
            break;
        case 3:
            stripes({"#FF9E3D", "#FFFFFF", "#3FA34D"}, false);
            mark(0.5f, 0.5f, 0.1f, 0.16f, Hex("#2F4FA2"));
            break;
        case 4:
            cloth(red);
            mark(0.2f, 0.3f, 0.14f, 0.22f, Hex("#F7C948"));
            break;
        case 5:
            cloth(white);
            // The red sun: a disc facing out of the cloth.
            b.PushTransform(MeshBuilder::TRS({x0 + w * 0.5f, top - h * 0.5f, 0}, {90, 0, 0}));
            b.Cylinder({0, -0.01f, 0}, 0.045f, 0.02f, 12, red);
            b.PopTransform();
            break;
        case 6:
            stripes({"#E8505B", "#FFFFFF", "#E8505B", "#FFFFFF", "#E8505B"}, false);
            mark(0.22f, 0.3f, 0.44f, 0.6f, blue);
            break;
        default: cloth(white); break;
    }
    if (slot == 7) b.Icosphere({0, 0.6f, 0}, 0.04f, 0, Hex("#F7C948"));
    return b.Build();
}

MeshPtr GlobeArt::WhaleBalloon() {
    static const MeshPtr whale = [] {
        const Color body = Hex("#7CC6E8"), belly = Hex("#FFF2DE"), fin = Hex("#5FAFD8");
        const Color rope = Hex("#C89B6D"), basket = Hex("#B57B4E"), rim = Hex("#E0A96D");
        MeshBuilder b;
        // The whale: a long round body, a cream belly, a tail with flukes, a fin and a smile.
        b.PushTransform(MeshBuilder::TRS({0, 0.9f, 0}, {0, 0, 0}, {0.62f, 0.36f, 0.36f}));
        b.Icosphere({0, 0, 0}, 1.0f, 2, body);
        b.PopTransform();
        b.PushTransform(MeshBuilder::TRS({0.05f, 0.8f, 0}, {0, 0, 0}, {0.5f, 0.27f, 0.3f}));
        b.Icosphere({0, 0, 0}, 1.0f, 1, belly);
        b.PopTransform();
        b.PushTransform(MeshBuilder::TRS({-0.62f, 0.95f, 0}, {0, 0, 18}, {0.32f, 0.14f, 0.14f}));
        b.Icosphere({0, 0, 0}, 1.0f, 1, body);
        b.PopTransform();
        TwoSided(b, {-0.85f, 1.02f, 0}, {-1.12f, 1.32f, 0.16f}, {-0.98f, 1.02f, 0}, fin);
        TwoSided(b, {-0.85f, 1.02f, 0}, {-1.12f, 1.32f, -0.16f}, {-0.98f, 1.02f, 0}, fin);
        TwoSided(b, {-0.85f, 1.02f, 0}, {-1.2f, 1.1f, 0.02f}, {-1.12f, 1.32f, 0}, fin);
        TwoSided(b, {-0.1f, 1.2f, 0}, {-0.32f, 1.38f, 0}, {-0.32f, 1.2f, 0}, fin);
        for (float z : {-0.3f, 0.3f}) {
            b.Icosphere({0.34f, 0.98f, z}, 0.045f, 0, Hex("#3B2F2F"));
            b.Icosphere({0.38f, 0.86f, z * 1.02f}, 0.05f, 0, Hex("#FFB3B3"));
        }
        // Ropes down to the basket.
        for (float x : {-0.14f, 0.14f}) {
            for (float z : {-0.12f, 0.12f}) b.Box({x, 0.42f, z}, {0.015f, 0.28f, 0.015f}, rope);
        }
        b.Frustum({0, 0.12f, 0}, 0.15f, 0.19f, 0.18f, 8, basket, basket)
            .Frustum({0, 0.3f, 0}, 0.2f, 0.2f, 0.03f, 8, rim, rim);
        // Agnes in the basket: coral dress, face, auburn hair with a yellow ribbon.
        b.Frustum({0.02f, 0.28f, 0}, 0.085f, 0.06f, 0.1f, 8, Hex("#F28E7A"), Hex("#F28E7A"))
            .Icosphere({0.02f, 0.45f, 0}, 0.075f, 1, Hex("#FFDCC4"))
            .Dome({0.02f, 0.46f, 0.012f}, 0.082f, 8, 3, Hex("#B5653E"))
            .Box({0.02f, 0.535f, 0.02f}, {0.11f, 0.025f, 0.025f}, Hex("#F7C948"));
        for (float x : {-0.005f, 0.045f}) b.Icosphere({x, 0.455f, -0.07f}, 0.011f, 0, Hex("#3B2F2F"));
        return b.Build();
    }();
    return whale;
}

MeshPtr GlobeArt::Propeller() {
    static const MeshPtr propeller = MeshBuilder()
                                         .Cylinder({0, 0, 0}, 0.02f, 0.1f, 5, Hex("#B08968"))
                                         .Box({0, 0.11f, 0}, {0.42f, 0.02f, 0.06f}, Hex("#FFD86B"))
                                         .Box({0, 0.11f, 0}, {0.06f, 0.02f, 0.42f}, Hex("#FF9E80"))
                                         .Icosphere({0, 0.125f, 0}, 0.035f, 0, Hex("#F28E7A"))
                                         .Build();
    return propeller;
}

MeshPtr GlobeArt::Cloud(int variant) {
    const Color white = Hex("#FFFFFF"), shade = Hex("#EEF4FA");
    MeshBuilder b;
    const float k = 1.0f + 0.25f * static_cast<float>(variant % 3);
    b.Icosphere({0, 0, 0}, 0.32f * k, 1, white)
        .Icosphere({0.3f * k, -0.05f * k, 0.02f}, 0.24f * k, 1, white)
        .Icosphere({-0.3f * k, -0.07f * k, -0.02f}, 0.22f * k, 1, shade);
    if (variant % 2 == 0) b.Icosphere({0.1f * k, 0.16f * k, 0.05f}, 0.2f * k, 1, white);
    return b.Build();
}

MeshPtr GlobeArt::Sky(float width, float height) {
    const Color top = Hex("#7FC4EC"), middle = Hex("#BFE4F6"), bottom = Hex("#FFE6CF");
    auto mesh = std::make_shared<Mesh>();
    constexpr int kBands = 36;
    for (int i = 0; i < kBands; ++i) {
        const float t0 = static_cast<float>(i) / kBands, t1 = static_cast<float>(i + 1) / kBands;
        const float tm = (t0 + t1) * 0.5f;
        const Color c = tm < 0.5f ? Lerp(bottom, middle, tm * 2) : Lerp(middle, top, (tm - 0.5f) * 2);
        const float y0 = (t0 - 0.5f) * height, y1 = (t1 - 0.5f) * height, x = width * 0.5f;
        // Facing -z: seen from a camera in front of it.
        const Vector3 a{-x, y0, 0}, b{x, y0, 0}, cc{x, y1, 0}, d{-x, y1, 0};
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (const Vector3& p : {a, b, cc, d}) {
            mesh->vertices.push_back(p);
            mesh->colors.push_back(c);
        }
        // Wind both ways; the renderer keeps whichever faces the camera.
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3, base, base + 2, base + 1, base,
                                base + 3, base + 2});
    }
    mesh->MarkChanged();
    return mesh;
}
