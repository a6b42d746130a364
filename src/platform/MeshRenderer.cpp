#include "platform/MeshRenderer.h"

#include "platform/Debug.h"

Material& MeshRenderer::material() {
    if (!_ownMaterial) {
        sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
        _ownMaterial = true;
    }
    return *sharedMaterial;
}

const std::vector<MeshRenderer::WorldTriangle>& MeshRenderer::WorldTriangles() {
    if (!mesh) {
        _world.clear();
        _cachedMesh = nullptr;
        return _world;
    }
    Matrix4 m = transform().localToWorldMatrix();
    if (mesh.get() == _cachedMesh && mesh->version() == _cachedVersion && m == _cachedMatrix) return _world;
    _cachedMesh = mesh.get();
    _cachedVersion = mesh->version();
    _cachedMatrix = m;
    _world.clear();
    std::string why;
    if (!mesh->IsValid(&why)) {
        Debug::LogWarning("mesh of " + node().Path() + " not drawn: " + why);
        return _world;
    }
    const auto& v = mesh->vertices;
    const auto& col = mesh->colors;
    std::vector<Vector3> world(v.size());
    for (size_t i = 0; i < v.size(); ++i) world[i] = Vector3(m * Vector4(v[i], 1.0f));
    // A mirroring transform turns the winding around.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    _world.reserve(mesh->triangleCount());
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        uint32_t ia = mesh->triangles[i], ib = mesh->triangles[i + 1], ic = mesh->triangles[i + 2];
        if (mirrored) std::swap(ib, ic);
        WorldTriangle t{world[ia], world[ib], world[ic], {}, {}};
        Vector3 n = glm::cross(t.b - t.a, t.c - t.a);
        float len = glm::length(n);
        if (len <= 1e-12f) continue;  // degenerate: nothing to draw
        t.normal = n / len;
        if (col.empty()) {
            t.color = Color::White();
        } else {
            const Color &ca = col[ia], &cb = col[ib], &cc = col[ic];
            t.color = {(ca.r + cb.r + cc.r) / 3, (ca.g + cb.g + cc.g) / 3, (ca.b + cb.b + cc.b) / 3,
                       (ca.a + cb.a + cc.a) / 3};
        }
        _world.push_back(t);
    }
    if (!world.empty()) {
        _worldBounds = {world[0], world[0]};
        for (const auto& p : world) {
            _worldBounds.min = glm::min(_worldBounds.min, p);
            _worldBounds.max = glm::max(_worldBounds.max, p);
        }
    }
    return _world;
}

Bounds MeshRenderer::worldBounds() {
    WorldTriangles();
    return _worldBounds;
}
