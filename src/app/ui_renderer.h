#pragma once
// Draws a frame: the 3D scene the current camera sees (with the GPU only),
// then over it the UI's draw list — images (plain colour or sprite, whole,
// nine-sliced or filled, keeping their aspect when asked) and texts (their
// laid-out lines, each stretch in the face that has its glyphs), under each
// item's screen transform — so scale and rotation from the rectangle apply
// to both — with the CanvasGroup alpha, the draw list's order (sorting
// overrides included) and its clip rectangles (scroll views).
//
// Every UI shape becomes triangles (or an opaque rectangle) handed to a draw
// sink: the GPU (GlDrawSink), SDL's renderer in one batch, or — when the
// frame is drawn into a surface in memory without the GPU — the game's own
// rasteriser, several times faster than SDL's software renderer. A frame
// whose texts did not change rasterises no glyphs. Opaque plain rectangles
// are filled without blending, and sprites and glyphs are drawn from copies
// already in their colour (only alpha below 1 is applied while drawing).
//
// A frame that would look exactly as the one on screen — the same UI, the
// same 3D render list signature, the same size — is not drawn at all.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/display.h"
#include "app/draw_sink.h"
#include "app/font_cache.h"
#include "app/gl_mesh_drawer.h"
#include "app/glyph_cache.h"
#include "app/sprite_cache.h"
#include "platform/render3d/render_list.h"
#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image_geometry.h"

namespace platform {
class GameObject;
class Image;
class Text;
class World;
}  // namespace platform

namespace app {

// The UI's colour as SDL's, its alpha multiplied by `alpha`.
SDL_Color ToSdlColour(const platform::Color& colour, float alpha = 1);

class UiRenderer {
 public:
  // Draws in the display's way; the sprite cache must make the display's
  // pictures (Display::pictures).
  UiRenderer(const Display& display, FontCache& fonts, SpriteCache& sprites);

  // Clears the frame, draws the 3D scene (with the GPU) and every active
  // root canvas of the world over it (laid out by the frame loop) — unless
  // what it would draw is exactly what it drew last time: then it draws
  // nothing and returns false, and the screen keeps showing that frame.
  bool DrawWorld(const platform::World& world);
  // The next DrawWorld draws whatever it finds (the window was uncovered or
  // its contents lost).
  void Invalidate() { drawnSignature_ = 0; }

  // The list the last DrawWorld looked at, in screen pixels.
  const platform::DrawList& drawList() const { return list_; }
  // The 3D list it looked at (always empty without the GPU).
  const platform::RenderList& renderList() const { return scene_; }
  // The GPU's mesh drawer; null without the GPU, where no 3D is drawn.
  const GlMeshDrawer* meshes() const { return meshes_.get(); }
  // Where the object's first graphic is in that list (screen pixels); none
  // when it is not there.
  std::optional<platform::Rect> DrawnRect(const platform::GameObject& object) const;
  GlyphCache& glyphs() { return glyphs_; }
  const DrawSink& sink() const { return *sink_; }

  // Under everything when the world has no camera; else the camera's
  // background colour.
  SDL_Color clearColour{0, 0, 0, 255};

 private:
  void Draw(std::span<const platform::DrawItem> items);
  // A hash of everything that decides the frame's pixels.
  std::uint64_t Signature() const;
  void DrawImage(const platform::DrawItem& item, const platform::Image& image);
  void DrawText(const platform::DrawItem& item, const platform::Text& text);

  const Display& display_;
  FontCache& fonts_;
  SpriteCache& sprites_;
  GlyphCache glyphs_;
  std::unique_ptr<DrawSink> sink_;
  std::unique_ptr<GlMeshDrawer> meshes_;
  platform::DrawList list_;
  platform::RenderList scene_;
  SDL_Color frameClear_{0, 0, 0, 255};  // the last frame's
  // An image's shapes, reused so that a frame allocates nothing for them.
  std::vector<platform::SlicePiece> slices_;
  std::vector<platform::ImageVertex> triangles_;
  std::uint64_t drawnSignature_ = 0;  // of the frame on screen; 0: none
};

}  // namespace app
