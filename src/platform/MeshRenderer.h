#pragma once
// Draws a mesh with a material at its node's transform, seen by the cameras whose culling mask
// holds the node's layer. Keeps the mesh's world-space triangles and their flat-shading normals,
// recomputed only when the mesh or the transform changes.

#include <vector>

#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Node.h"

class MeshRenderer : public Component {
  public:
    MeshPtr mesh;
    MaterialPtr sharedMaterial;
    // Renderers of a lower order draw first whatever their depth: the ground and the board's base
    // under everything standing on them.
    int sortingOrder = 0;

    // The renderer's own material: a copy of the shared one made on first use, so recolouring it
    // changes this renderer only.
    Material& material();

    struct WorldTriangle {
        Vector3 a, b, c;
        Vector3 normal;  // unit, outwards
        Color color;     // the average of its vertex colours
    };
    // The triangles in world space, refreshed when the mesh's version or the world matrix changed.
    const std::vector<WorldTriangle>& WorldTriangles();
    Bounds worldBounds();

  private:
    std::vector<WorldTriangle> _world;
    Bounds _worldBounds;
    Matrix4 _cachedMatrix{0.0f};
    const Mesh* _cachedMesh = nullptr;
    int _cachedVersion = -1;
    bool _ownMaterial = false;
};
