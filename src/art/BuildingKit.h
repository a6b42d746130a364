#pragma once
// The parts the buildings are made of, on top of MeshBuilder: walls standing on the ground, gable,
// hip and pyramid roofs, window rows, column rows, battlements, domes, onion domes, spires, eaves
// and ground slabs. Every part is placed by the point it stands on (the centre of its base), in a
// building's own space: the tile is 1 x 1 around the origin, y up, the front faces -z.

#include "platform/MeshBuilder.h"

namespace Kit {

inline Color C(const char* hex) {
    return Color::FromHex(hex);
}

// A box standing on `base`.
void Box(MeshBuilder& b, Vector3 base, Vector3 size, const Color& sides, const Color& top);
inline void Box(MeshBuilder& b, Vector3 base, Vector3 size, const Color& c) {
    Box(b, base, size, c, c);
}
// A gable roof on `base` whose ridge runs along x (AlongZ: along z).
void Gable(MeshBuilder& b, Vector3 base, Vector3 size, const Color& roof, const Color& gable);
void GableAlongZ(MeshBuilder& b, Vector3 base, Vector3 size, const Color& roof, const Color& gable);
// A hip roof over sx x sz rising h; topFraction > 0 leaves a flat top (a mansard or an eave).
void Hip(MeshBuilder& b, Vector3 base, float sx, float sz, float h, float topFraction, const Color& c);
void Pyramid(MeshBuilder& b, Vector3 base, float side, float h, const Color& c);
void Cyl(MeshBuilder& b, Vector3 base, float r, float h, const Color& c, int segments = 8);
void Frustum(MeshBuilder& b, Vector3 base, float r0, float r1, float h, const Color& c, int segments = 8);
void Cone(MeshBuilder& b, Vector3 base, float r, float h, const Color& c, int segments = 8);
void Dome(MeshBuilder& b, Vector3 base, float r, const Color& c, int segments = 8);
// A bulb that swells past its foot and ends in a point.
void Onion(MeshBuilder& b, Vector3 base, float r, const Color& c);
void Ball(MeshBuilder& b, Vector3 centre, float r, const Color& c);
// n windows of w x h on the front face (z = zFace) between x0 and x1, bottoms at y.
void WindowsFront(MeshBuilder& b, float y, float zFace, float x0, float x1, int n, float w, float h,
                  const Color& c);
// The same on the left face (x = xFace) between z0 and z1.
void WindowsSide(MeshBuilder& b, float y, float xFace, float z0, float z1, int n, float w, float h,
                 const Color& c);
// n columns from `from` to `to` (x, z), standing on y.
void Columns(MeshBuilder& b, float y, Vector2 from, Vector2 to, int n, float r, float h, const Color& c);
// Merlons around the top edge of an sx x sz wall whose top is at y.
void Battlements(MeshBuilder& b, Vector3 centre, float sx, float sz, float y, const Color& c,
                 int perSide = 4);
// An upturned eave: a wide thin hip slab with its corners lifted.
void Eave(MeshBuilder& b, Vector3 base, float side, float h, const Color& c);
// A slab on the tile: lawn, water, sand.
void Ground(MeshBuilder& b, float sx, float sz, const Color& c, float h = 0.04f);
// A thin flag pole with its flag.
void Flag(MeshBuilder& b, Vector3 base, float h, const Color& cloth);

}  // namespace Kit
