#pragma once
// A software picture of the world for pixel tests: a small screen, a fresh world, helpers to
// place canvases, images, cubes and cameras, and to read pixels (bottom-left origin).

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/Camera.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderDevice.h"
#include "platform/RenderSettings.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using Rgb = std::array<uint8_t, 3>;

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 375, kHeight = 667;  // half the reference canvas: 0.5 pixels a unit
    static constexpr Rgb kBackdrop{0xF6, 0xEB, 0xDD};

    void SetUp() override {
        World::Get().Clear();
        Screen::SetSize(kWidth, kHeight);
        device = RenderDevice::CreateSoftware(kWidth, kHeight);
        ASSERT_TRUE(device);
        RenderSettings::ambientLight = {1, 1, 1, 1};  // unshaded colours unless a test lights them
    }
    void TearDown() override {
        World::Get().Clear();
        device.reset();
        Screen::SetSize(750, 1334);
    }

    Texture2D Frame() {
        device->RenderFrame();
        return device->ReadFrame();
    }

    Node& MakeCanvas() {
        Node& n = Node::Create("Canvas");
        n.AddComponent<RectTransform>();
        n.AddComponent<Canvas>();
        return n;
    }

    // A plain coloured rectangle anchored at the parent's bottom-left corner, pivot bottom-left.
    Image& Box(Node& parent, Vector2 pos, Vector2 size, Color color, const char* name = "Box") {
        Node& n = Node::Create(name, &parent);
        auto& rt = n.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        auto& img = n.AddComponent<Image>();
        img.color = color;
        return img;
    }

    Camera& MakeCamera(Vector3 pos = {0, 0, -10}, Vector3 lookAt = {0, 0, 0}) {
        Node& n = Node::Create("Camera");
        n.transform.SetLocalPosition(pos);
        n.transform.LookAt(lookAt);
        auto& cam = n.AddComponent<Camera>();
        cam.backgroundColor = Color(0, 0, 0, 1);
        return cam;
    }

    MeshRenderer& Cube(Vector3 pos, float size, Color color, const char* name = "Cube") {
        Node& n = Node::Create(name);
        n.transform.SetLocalPosition(pos);
        auto& mr = n.AddComponent<MeshRenderer>();
        mr.mesh = MeshBuilder().Box({0, 0, 0}, {size, size, size}, color).Build();
        mr.sharedMaterial = std::make_shared<Material>("Test");
        return mr;
    }

    static bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance) return false;
        }
        return true;
    }

    std::unique_ptr<RenderDevice> device;
};

// Printed in failures; it must sit beside std::array for gtest to find it.
namespace std {
inline ostream& operator<<(ostream& os, const Rgb& c) {
    return os << "(" << int(c[0]) << ", " << int(c[1]) << ", " << int(c[2]) << ")";
}
}  // namespace std
