#pragma once
// Triangles of a model in its own space, with one colour per vertex. Front faces wind clockwise
// as seen from the front (the left-handed convention), which is the side drawn; the back side is
// culled. Shared by every MeshRenderer that shows it; changing it bumps `version` so renderers
// refresh what they cached.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<Color> colors;        // one per vertex; white where missing
    std::vector<uint32_t> triangles;  // three vertex indices per triangle

    size_t triangleCount() const { return triangles.size() / 3; }
    Bounds bounds() const;
    // Call after editing the arrays.
    void MarkChanged() { ++_version; }
    int version() const { return _version; }
    // False, with the reason, for an index out of range or a colour array of the wrong length.
    bool IsValid(std::string* why = nullptr) const;

  private:
    int _version = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;
