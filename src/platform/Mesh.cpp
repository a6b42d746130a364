#include "platform/Mesh.h"

#include <algorithm>
#include <string>

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices[0], vertices[0]};
    for (const auto& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

bool Mesh::IsValid(std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (triangles.size() % 3 != 0) return fail("triangle list is not a multiple of 3");
    if (!colors.empty() && colors.size() != vertices.size())
        return fail("colour count differs from vertex count");
    for (uint32_t i : triangles) {
        if (i >= vertices.size()) return fail("index " + std::to_string(i) + " out of range");
    }
    return true;
}
