#include "platform/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

#include "platform/Debug.h"

namespace {
constexpr float kTau = 6.28318530718f;
}

MeshBuilder::MeshBuilder() : _stack{Matrix4(1.0f)} {}

Matrix4 MeshBuilder::TRS(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
    Matrix4 m = glm::translate(Matrix4(1.0f), position);
    m *= glm::mat4_cast(Math::Euler(eulerDegrees));
    return glm::scale(m, scale);
}

MeshBuilder& MeshBuilder::SetTransform(const Matrix4& m) {
    _stack.back() = m;
    return *this;
}

MeshBuilder& MeshBuilder::PushTransform(const Matrix4& m) {
    _stack.push_back(_stack.back() * m);
    return *this;
}

MeshBuilder& MeshBuilder::PopTransform() {
    if (_stack.size() > 1)
        _stack.pop_back();
    else
        Debug::LogWarning("MeshBuilder: PopTransform without PushTransform");
    return *this;
}

void MeshBuilder::FaceList(const std::vector<Vector3>& points, const Vector3& inside, const Color& color) {
    if (points.size() < 3) return;
    const Matrix4& m = _stack.back();
    std::vector<Vector3> p;
    p.reserve(points.size());
    for (const auto& v : points) p.push_back(Vector3(m * Vector4(v, 1.0f)));
    Vector3 in = Vector3(m * Vector4(inside, 1.0f));
    Vector3 centroid(0);
    for (const auto& v : p) centroid += v;
    centroid /= static_cast<float>(p.size());
    // Newell's normal of the polygon: robust for any convex fan.
    Vector3 normal(0);
    for (size_t i = 0; i < p.size(); ++i) normal += glm::cross(p[i], p[(i + 1) % p.size()]);
    // Clockwise from the front means cross(b - a, c - a) points to the viewer (outwards); flip the
    // fan if the polygon was given the other way round.
    bool reversed = glm::dot(normal, centroid - in) < 0;
    auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (const auto& v : p) {
        _mesh.vertices.push_back(v);
        _mesh.colors.push_back(color);
    }
    for (uint32_t i = 1; i + 1 < p.size(); ++i) {
        if (reversed)
            _mesh.triangles.insert(_mesh.triangles.end(), {base, base + i + 1, base + i});
        else
            _mesh.triangles.insert(_mesh.triangles.end(), {base, base + i, base + i + 1});
    }
}

void MeshBuilder::Face(std::initializer_list<Vector3> points, const Vector3& inside, const Color& color) {
    FaceList(std::vector<Vector3>(points), inside, color);
}

MeshBuilder& MeshBuilder::Box(const Vector3& c, const Vector3& size, const Color& color) {
    return Box(c, size, color, color);
}

MeshBuilder& MeshBuilder::Box(const Vector3& c, const Vector3& size, const Color& sides, const Color& top) {
    Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return c + Vector3(x * h.x, y * h.y, z * h.z); };
    Face({P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)}, c, top);
    Face({P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)}, c, sides);
    Face({P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)}, c, sides);
    Face({P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)}, c, sides);
    Face({P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1)}, c, sides);
    Face({P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)}, c, sides);
    return *this;
}

MeshBuilder& MeshBuilder::Wedge(const Vector3& c, const Vector3& size, const Color& roof,
                                const Color& gable) {
    Vector3 h = size * 0.5f;
    Vector3 inside = c + Vector3(0, -h.y * 0.34f, 0);
    Vector3 r0 = c + Vector3(-h.x, h.y, 0), r1 = c + Vector3(h.x, h.y, 0);
    Vector3 f0 = c + Vector3(-h.x, -h.y, -h.z), f1 = c + Vector3(h.x, -h.y, -h.z);
    Vector3 b0 = c + Vector3(-h.x, -h.y, h.z), b1 = c + Vector3(h.x, -h.y, h.z);
    Face({f0, r0, r1, f1}, inside, roof);
    Face({b0, b1, r1, r0}, inside, roof);
    Face({f0, b0, r0}, inside, gable);
    Face({f1, r1, b1}, inside, gable);
    Face({f0, f1, b1, b0}, inside, gable);
    return *this;
}

MeshBuilder& MeshBuilder::Frustum(const Vector3& base, float r0, float r1, float height, int segments,
                                  const Color& sides, const Color& caps) {
    if (segments < 3) segments = 3;
    Vector3 inside = base + Vector3(0, height * 0.3f, 0);
    std::vector<Vector3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        // Offset by half a step so a 4-sided frustum is a square aligned with the axes.
        float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        Vector3 dir(std::cos(a), 0, std::sin(a));
        bottom.push_back(base + dir * r0);
        top.push_back(base + dir * r1 + Vector3(0, height, 0));
    }
    Vector3 apex = base + Vector3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        if (r1 <= 0.0f)
            Face({bottom[i], bottom[j], apex}, inside, sides);
        else
            Face({bottom[i], bottom[j], top[j], top[i]}, inside, sides);
    }
    FaceList(bottom, inside, caps);
    if (r1 > 0.0f) FaceList(top, inside, caps);
    return *this;
}

MeshBuilder& MeshBuilder::Dome(const Vector3& base, float radius, int segments, int rings,
                               const Color& color) {
    if (segments < 3) segments = 3;
    if (rings < 1) rings = 1;
    Vector3 inside = base + Vector3(0, radius * 0.3f, 0);
    auto point = [&](int ring, int seg) {
        float polar = (kTau / 4) * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the base
        float a = kTau * static_cast<float>(seg) / static_cast<float>(segments);
        return base + Vector3(std::cos(a) * std::cos(polar), std::sin(polar), std::sin(a) * std::cos(polar)) *
                          radius;
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            int t = (s + 1) % segments;
            if (ring == rings - 1)
                Face({point(ring, s), point(ring, t), point(rings, 0)}, inside, color);
            else
                Face({point(ring, s), point(ring, t), point(ring + 1, t), point(ring + 1, s)}, inside, color);
        }
    }
    std::vector<Vector3> rim;
    for (int s = 0; s < segments; ++s) rim.push_back(point(0, s));
    FaceList(rim, inside, color);
    return *this;
}

MeshBuilder::UnitSphere MeshBuilder::UnitIcosphere(int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<glm::uvec3> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                 {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                 {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                 {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<unsigned, unsigned>, unsigned> mid;
        auto middle = [&](unsigned a, unsigned b) {
            const auto key = std::minmax(a, b);
            if (auto it = mid.find(key); it != mid.end()) return it->second;
            v.push_back(glm::normalize((v[a] + v[b]) * 0.5f));
            return mid[key] = static_cast<unsigned>(v.size() - 1);
        };
        std::vector<glm::uvec3> next;
        next.reserve(f.size() * 4);
        for (const auto& tri : f) {
            const unsigned a = middle(tri.x, tri.y), b = middle(tri.y, tri.z), c = middle(tri.z, tri.x);
            next.insert(next.end(), {{tri.x, a, c}, {tri.y, b, a}, {tri.z, c, b}, {a, b, c}});
        }
        f = std::move(next);
    }
    return {std::move(v), std::move(f)};
}

MeshBuilder& MeshBuilder::Icosphere(const Vector3& center, float radius, int subdivisions,
                                    const Color& color) {
    const UnitSphere sphere = UnitIcosphere(std::clamp(subdivisions, 0, 4));
    const auto& v = sphere.corners;
    for (const auto& tri : sphere.faces)
        Face({center + v[tri.x] * radius, center + v[tri.y] * radius, center + v[tri.z] * radius}, center,
             color);
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    const Matrix4& m = _stack.back();
    auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (const auto& p : {a, b, c}) {
        _mesh.vertices.push_back(Vector3(m * Vector4(p, 1.0f)));
        _mesh.colors.push_back(color);
    }
    _mesh.triangles.insert(_mesh.triangles.end(), {base, base + 1, base + 2});
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Matrix4& place, const Color& tint) {
    std::string why;
    if (!mesh.IsValid(&why)) {
        Debug::LogWarning("MeshBuilder: skipped an invalid mesh (" + why + ")");
        return *this;
    }
    Matrix4 m = _stack.back() * place;
    // A mirroring placement turns faces inside out; swap the winding back.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        _mesh.vertices.push_back(Vector3(m * Vector4(mesh.vertices[i], 1.0f)));
        _mesh.colors.push_back((i < mesh.colors.size() ? mesh.colors[i] : Color::White()) * tint);
    }
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (mirrored) std::swap(b, c);
        _mesh.triangles.insert(_mesh.triangles.end(), {base + a, base + b, base + c});
    }
    return *this;
}

MeshPtr MeshBuilder::Build() const {
    return std::make_shared<Mesh>(_mesh);
}
