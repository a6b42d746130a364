// The text renderer's texture cache: a page-sized block re-wrapped frame by frame (a panel that
// opens with a scale animation) keeps only the block in use; labels stay cached for reuse.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Node.h"
#include "platform/World.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Text.h"

TEST(TextCache, PageSizedBlocksGoAsSoonAsAFrameDrawsAnotherSize) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    World::Get().Clear();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextRenderer cache(renderer);
        Node& node = Node::Create("Texts");
        auto& page = node.AddComponent<Text>();
        page.font = "Fonts/Roboto-Medium";
        page.fontSize = 20;
        for (int i = 0; i < 300; ++i) page.text += "Every word of the terms of service, wrapped again. ";
        Node& other = Node::Create("Label");
        auto& label = other.AddComponent<Text>();
        label.font = page.font;
        label.text = "Play";

        // The label is drawn once; the page at a new width each frame, as its panel grows.
        cache.Draw(label, {0, 0, 200, 60}, 1.0f, Color{1, 1, 1, 1});
        for (int width = 300; width <= 400; width += 20) {
            cache.Draw(page, {0, 0, static_cast<float>(width), 500}, 1.0f, Color{1, 1, 1, 1});
            cache.EndFrame();
            EXPECT_EQ(cache.cachedCount(), 2u) << "the label and the page's latest width, at " << width;
        }
        // A frame that does not draw the page lets it go; the label is kept for a while yet.
        cache.EndFrame();
        EXPECT_EQ(cache.cachedCount(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    World::Get().Clear();
}
