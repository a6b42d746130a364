#pragma once
// The diagnostic scene "test": a camera, a canvas and the diagnostic screen's controller.
namespace DiagnosticScene {
inline constexpr const char* kName = "test";
void Build();
}  // namespace DiagnosticScene
