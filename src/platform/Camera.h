#pragma once
// A perspective camera: draws the meshes and particles on the layers of its culling mask into its
// viewport (a rectangle of the screen in 0..1 units), cameras in ascending depth, after clearing as
// its clear flags say. With a target texture it draws there instead of the screen: Render() does it
// at once, for captures. Lives as a component of its node; the node's transform places it (looking
// along its local +z).

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Ray.h"

class RenderTexture;

class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;   // bit n = layer n
    Rect rect{0, 0, 1, 1};  // viewport in 0..1 of the target
    float depth = 0;        // draw order, lowest first
    std::shared_ptr<RenderTexture> targetTexture;
    // The user-interface camera: its captures hold the canvases too. In the frame canvases always
    // draw on top of every camera.
    bool drawsCanvases = false;

    static int LayerMask(int layer) { return 1 << layer; }
    bool SeesLayer(int layer) const { return (cullingMask & LayerMask(layer)) != 0; }

    // The enabled camera tagged "MainCamera" on an active node, or null.
    static Camera* main();
    // Every enabled camera on an active node, by depth, then tree order.
    static std::vector<Camera*> AllInDrawOrder();

    // Size in pixels of what it draws into: its target texture, else the screen.
    Vector2 targetSize() const;
    // The viewport in target pixels (bottom-left origin).
    Rect pixelRect() const;
    float aspect() const;

    // World to the camera's own space (x right, y up, z forward, unscaled).
    Matrix4 worldToCameraMatrix() const;
    // x, y in 0..1 across the viewport (bottom-left 0, 0); z = distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // x, y in target pixels (bottom-left origin); z as above.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
    // A ray from the camera through a screen pixel (bottom-left origin).
    Ray ScreenPointToRay(Vector2 screen) const;

    // Draws this camera into its target texture now (nothing, with a log line, without one).
    void Render();
};
