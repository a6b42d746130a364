#include <gtest/gtest.h>

#include <functional>

#include "platform/Debug.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace {

struct Solid {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vector3 inside;  // a point inside the solid
    size_t triangles;
};

const Color kC = Color::White();
const Solid kSolids[] = {
    {"Box",
     [](MeshBuilder& b) {
         b.Box({1, 2, 3}, {2, 1, 3}, kC);
     },
     {1, 2, 3},
     12},
    {"Wedge",
     [](MeshBuilder& b) {
         b.Wedge({0, 0, 0}, {2, 1, 2}, kC);
     },
     {0, -0.2f, 0},
     8},
    {"Cylinder",
     [](MeshBuilder& b) {
         b.Cylinder({0, 0, 0}, 1, 2, 8, kC);
     },
     {0, 1, 0},
     8 * 2 + 6 * 2},
    {"Cone",
     [](MeshBuilder& b) {
         b.Cone({0, 0, 0}, 1, 2, 6, kC);
     },
     {0, 0.5f, 0},
     6 + 4},
    {"Frustum",
     [](MeshBuilder& b) {
         b.Frustum({0, 0, 0}, 1, 0.5f, 1, 4, kC, kC);
     },
     {0, 0.5f, 0},
     8 + 4},
    {"Dome",
     [](MeshBuilder& b) {
         b.Dome({0, 0, 0}, 1, 8, 3, kC);
     },
     {0, 0.3f, 0},
     8 * 2 * 2 + 8 + 6},
    {"Icosphere",
     [](MeshBuilder& b) {
         b.Icosphere({0, 0, 0}, 1, 1, kC);
     },
     {0, 0, 0},
     80},
    {"Turned box",
     [](MeshBuilder& b) {
         b.SetTransform(MeshBuilder::TRS({5, 0, 0}, {0, 45, 30})).Box({0, 0, 0}, {1, 1, 1}, kC);
     },
     {5, 0, 0},
     12},
    {"Quad",
     [](MeshBuilder& b) {
         b.Quad({-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, kC);
     },
     {0, 0, 0},
     2},
    {"Mirrored box",
     [](MeshBuilder& b) {
         Mesh box = *MeshBuilder().Box({0, 0, 0}, {1, 1, 1}, kC).Build();
         b.Append(box, MeshBuilder::TRS({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}));
     },
     {0, 0, 0},
     12},
};

void PrintTo(const Solid& s, std::ostream* os) { *os << s.name << " of " << s.triangles << " triangles"; }

class Solids : public ::testing::TestWithParam<Solid> {};

}  // namespace

// Drawn faces are the ones whose front (clockwise) side looks outwards; a wrong winding would
// cull the outside of a building and show its inside.
TEST_P(Solids, EveryFaceLooksOutwards) {
    MeshBuilder b;
    GetParam().build(b);
    MeshPtr mesh = b.Build();
    ASSERT_TRUE(mesh->IsValid());
    EXPECT_EQ(mesh->triangleCount(), GetParam().triangles);
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        Vector3 a = mesh->vertices[mesh->triangles[i]], bb = mesh->vertices[mesh->triangles[i + 1]],
                c = mesh->vertices[mesh->triangles[i + 2]];
        Vector3 n = glm::cross(bb - a, c - a);
        EXPECT_GT(glm::dot(n, (a + bb + c) / 3.0f - GetParam().inside), 0) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(MeshBuilder, Solids, ::testing::ValuesIn(kSolids), [](const auto& p) {
    std::string n = p.param.name;
    std::erase(n, ' ');
    return n;
});

TEST(MeshRendererTest, WorldTrianglesFollowTheTransformAndTheMeshVersion) {
    World::Get().Clear();
    Node& n = Node::Create("House");
    auto& mr = n.AddComponent<MeshRenderer>();
    mr.mesh = MeshBuilder().Box({0, 0, 0}, {1, 1, 1}, Color(1, 0, 0, 1)).Build();
    EXPECT_EQ(mr.WorldTriangles().size(), 12u);
    EXPECT_NEAR(mr.worldBounds().center().x, 0, 1e-5f);
    n.transform.SetLocalPosition({3, 0, 0});
    EXPECT_NEAR(mr.worldBounds().center().x, 3, 1e-5f);
    n.transform.SetLocalScale({-1, 1, 1});  // mirrored: normals must still look outwards
    for (const auto& t : mr.WorldTriangles())
        EXPECT_GT(glm::dot(t.normal, (t.a + t.b + t.c) / 3.0f - Vector3(3, 0, 0)), 0);
    mr.mesh->vertices.resize(6);
    mr.mesh->colors.resize(6);
    mr.mesh->triangles = {0, 1, 2, 3, 4, 9};  // an index out of range
    mr.mesh->MarkChanged();
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    EXPECT_TRUE(mr.WorldTriangles().empty());
    EXPECT_TRUE(Debug::HasCaptured("out of range", true));
    Debug::SetCapture(false);
    World::Get().Clear();
}

TEST(MaterialTest, ColoursByNameAndOwnCopies) {
    auto shared = std::make_shared<Material>("Shared", Color(1, 0, 0, 1));
    shared->SetColor("_TintColor", Color(0.5f, 1, 1, 1));
    EXPECT_EQ(shared->GetColor("_Missing"), Color::White());
    EXPECT_EQ(shared->FinalColor(), Color(0.5f, 0, 0, 1));
    World::Get().Clear();
    Node& a = Node::Create("A");
    Node& b = Node::Create("B");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.sharedMaterial = rb.sharedMaterial = shared;
    ra.material().SetColor("_Color", Color(0, 1, 0, 1));  // only A changes
    EXPECT_EQ(rb.sharedMaterial->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(ra.sharedMaterial->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(ra.sharedMaterial->GetColor("_TintColor"), Color(0.5f, 1, 1, 1));
    World::Get().Clear();
}
