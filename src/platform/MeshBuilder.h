#pragma once
// Builds low-poly meshes out of simple solids: boxes, wedge roofs, cylinders and prisms, cones and
// frustums, domes and icospheres, and copies of other meshes. Every solid has its own vertices
// and its own colour (or a colour per face group), so flat shading gives each face one tone.
// Shapes are placed by the current transform (SetTransform / PushTransform), which applies on
// top of each shape's own position. A builder is a short-lived tool: build, then share the mesh.
//
//   MeshBuilder b;
//   b.Box({0, 0.5f, 0}, {1, 1, 1}, wall).Wedge({0, 1.25f, 0}, {1.1f, 0.5f, 1.1f}, roof, wall);
//   renderer.mesh = b.Build();

#include <vector>

#include "platform/Mesh.h"

class MeshBuilder {
  public:
    MeshBuilder();

    // An axis-aligned box; `top` colours the upper face.
    MeshBuilder& Box(const Vector3& center, const Vector3& size, const Color& color);
    MeshBuilder& Box(const Vector3& center, const Vector3& size, const Color& sides, const Color& top);
    // A gable roof: the ridge runs along x at the top of the box `size`, the slopes fall to the
    // front and back (z), the triangular gables face ±x.
    MeshBuilder& Wedge(const Vector3& center, const Vector3& size, const Color& roof, const Color& gable);
    MeshBuilder& Wedge(const Vector3& center, const Vector3& size, const Color& color) {
        return Wedge(center, size, color, color);
    }
    // A solid of revolution standing on `baseCenter`, `segments` sides (3 or more: 4 gives a
    // square tower, 6 a hexagonal one). topRadius 0 makes a cone (no cap).
    MeshBuilder& Frustum(const Vector3& baseCenter, float bottomRadius, float topRadius, float height,
                         int segments, const Color& sides, const Color& caps);
    MeshBuilder& Cylinder(const Vector3& baseCenter, float radius, float height, int segments,
                          const Color& color) {
        return Frustum(baseCenter, radius, radius, height, segments, color, color);
    }
    MeshBuilder& Cone(const Vector3& baseCenter, float radius, float height, int segments,
                      const Color& color) {
        return Frustum(baseCenter, radius, 0.0f, height, segments, color, color);
    }
    // Half a sphere on a flat base, `segments` around and `rings` from the base to the top.
    MeshBuilder& Dome(const Vector3& baseCenter, float radius, int segments, int rings, const Color& color);
    // A sphere from a subdivided icosahedron: 20 faces at 0, 80 at 1, 320 at 2.
    MeshBuilder& Icosphere(const Vector3& center, float radius, int subdivisions, const Color& color);
    // The unit icosphere itself: corners on the unit sphere and faces as corner indexes, each
    // subdivision splitting every face in four.
    struct UnitSphere {
        std::vector<Vector3> corners;
        std::vector<glm::uvec3> faces;
    };
    static UnitSphere UnitIcosphere(int subdivisions);
    // One triangle given clockwise as seen from the side that shows.
    MeshBuilder& Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);
    // A flat four-cornered face (a window, a door, a sign), corners clockwise as seen from the front.
    MeshBuilder& Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                      const Color& color) {
        return Triangle(a, b, c, color).Triangle(a, c, d, color);
    }
    // Another mesh, placed by `place` and the current transform; `tint` multiplies its colours.
    MeshBuilder& Append(const Mesh& mesh, const Matrix4& place = Matrix4(1.0f),
                        const Color& tint = Color::White());

    MeshBuilder& SetTransform(const Matrix4& m);
    MeshBuilder& PushTransform(const Matrix4& m);  // multiplies onto the current one
    MeshBuilder& PopTransform();

    size_t triangleCount() const { return _mesh.triangleCount(); }
    MeshPtr Build() const;

    // Translation, then rotation (Euler degrees, z-x-y), then scale.
    static Matrix4 TRS(const Vector3& position, const Vector3& eulerDegrees = {0, 0, 0},
                       const Vector3& scale = {1, 1, 1});

  private:
    // Adds a convex face (a polygon fan) turned so that it faces away from `inside`.
    void Face(std::initializer_list<Vector3> points, const Vector3& inside, const Color& color);
    void FaceList(const std::vector<Vector3>& points, const Vector3& inside, const Color& color);

    Mesh _mesh;
    std::vector<Matrix4> _stack;
};
