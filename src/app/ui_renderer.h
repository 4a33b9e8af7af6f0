#pragma once
// Draws the UI's draw list with SDL's renderer: images (plain colour or
// sprite, whole, nine-sliced or filled, keeping their aspect when asked) and
// texts (their laid-out lines, each stretch in the face that has its glyphs),
// under each item's screen transform — so scale and rotation from the
// rectangle apply to both — with the CanvasGroup alpha, the draw list's order
// (sorting overrides included) and its clip rectangles (scroll views).
//
// Every shape becomes triangles in one batch; a frame whose texts did not
// change rasterises nothing.

#include <SDL.h>

#include <span>

#include "app/font_cache.h"
#include "app/glyph_cache.h"
#include "app/sprite_cache.h"
#include "app/triangle_batch.h"
#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"

namespace platform {
class Image;
class Text;
class World;
}  // namespace platform

namespace app {

// The UI's colour as SDL's, its alpha multiplied by `alpha`.
SDL_Color ToSdlColour(const platform::Color& colour, float alpha = 1);

class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, FontCache& fonts, const SpriteCache& sprites);

  // Clears the frame and draws every active root canvas of the world (laid
  // out by the frame loop).
  void DrawWorld(const platform::World& world);
  void Draw(std::span<const platform::DrawItem> items);

  // The list the last DrawWorld drew, in screen pixels.
  const platform::DrawList& drawList() const { return list_; }
  GlyphCache& glyphs() { return glyphs_; }
  const TriangleBatch& batch() const { return batch_; }

  SDL_Color clearColour{0, 0, 0, 255};

 private:
  void DrawImage(const platform::DrawItem& item, const platform::Image& image);
  void DrawText(const platform::DrawItem& item, const platform::Text& text);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  const SpriteCache& sprites_;
  GlyphCache glyphs_;
  TriangleBatch batch_;
  platform::DrawList list_;
};

}  // namespace app
