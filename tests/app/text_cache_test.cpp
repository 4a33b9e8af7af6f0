/*
 * Checks, by counting rasterised pieces, that a text is turned into textures once and reused while
 * its characters stay the same. Each simulated frame lays the text out, fetches a texture for
 * every piece and ends the frame.
 */
#include "app/text_cache.h"

#include <gtest/gtest.h>

#include "support/sdl_context.h"

namespace app {
namespace {

TEST(TextCacheTest, AnUnchangedTextIsNotRasterisedAgain) {
  testsupport::SdlContext sdl;
  TextCache cache(sdl.renderer(), sdl.fonts());
  auto drawFrame = [&](const std::string& text, SDL_Color colour) {
    const TextLayout& layout = cache.Layout({{text, colour, 36}}, {.width = 300, .height = 100}, 1.0f);
    for (const auto& piece : layout.pieces) {
      EXPECT_NE(cache.Texture(piece), nullptr);
    }
    cache.EndFrame();
  };
  drawFrame("Cells 细胞", {255, 255, 255, 255});
  const auto first = cache.rasterised();
  // Latin and Chinese come from different faces, so this text makes two pieces.
  EXPECT_EQ(first, 2u);
  for (int frame = 0; frame < 120; ++frame) {
    drawFrame("Cells 细胞", {255, 255, 255, 255});
  }
  drawFrame("Cells 细胞", {200, 0, 0, 255});  // tinted when drawn
  EXPECT_EQ(cache.rasterised(), first);
  drawFrame("Cells 细胞!", {255, 255, 255, 255});
  EXPECT_GT(cache.rasterised(), first);
}

}  // namespace
}  // namespace app
