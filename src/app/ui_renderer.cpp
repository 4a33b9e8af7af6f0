/*
 * Draws a world's images and texts through a sink, and skips the frame when nothing that shows has
 * changed. DrawWorld builds the draw list, hashes it into a signature and compares that with the
 * last drawn one. On a difference it clears the sink, draws the meshes if there is a GPU, and lets
 * Draw send the items in list order. Images and texts become textured triangles or opaque fills in
 * screen pixels, which the sink may hold back until Flush.
 */
#include "app/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/gl_draw_sink.h"
#include "app/surface_rasteriser.h"
#include "app/triangle_batch.h"
#include "platform/math/fnv_hash.h"
#include "platform/render3d/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace app {

namespace {

using platform::Affine2;
using platform::Rect;
using platform::Vec2;

// Clamped before scaling, since a value above 1 would not fit the byte: 1.7 gives 255, 0.5 gives
// 127.5 and rounds to 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }


// Screen pixels per unit of the item's own space.
float PixelScale(const Affine2& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// The offset is added after the transform, so it counts in screen pixels whatever the item's
// scale.
SDL_Vertex Vertex(const Affine2& m, Vec2 own, float u, float v, SDL_Color colour, Vec2 offset) {
  const Vec2 p = m.Apply(own) + offset;
  return {{p.x, p.y}, colour, {u, v}};
}

// A rectangle of the own space (y up) with the texture's top (v0) at its top
// edge, as the two triangles the image geometry uses.
void AddQuad(DrawSink& sink, const Picture& picture, const Affine2& m, const Rect& r, float u0, float v0,
             float u1, float v1, SDL_Color colour, Vec2 offset = {}) {
  const Vec2 lo = r.min(), hi = r.max();
  const SDL_Vertex a = Vertex(m, lo, u0, v1, colour, offset);
  const SDL_Vertex b = Vertex(m, {hi.x, lo.y}, u1, v1, colour, offset);
  const SDL_Vertex c = Vertex(m, hi, u1, v0, colour, offset);
  const SDL_Vertex d = Vertex(m, {lo.x, hi.y}, u0, v0, colour, offset);
  // TriangleBatch recognises this order, (a, b, c), (a, c, d), and splits the quad along the other
  // diagonal.
  const SDL_Vertex quad[] = {a, b, c, a, c, d};
  sink.Add(picture, quad, 6);
}

// An upright rectangle of the own space on the screen.
SDL_FRect ScreenRect(const Affine2& m, const Rect& r) {
  // The bounding box equals the shape only under an axis-aligned transform, so callers check that
  // first.
  const Rect screen = platform::BoundingRect(m, r);
  return {screen.x, screen.y, screen.width, screen.height};
}

// Rounds outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes 10 to 21, a width of
// 11. No value means no clip, while a rectangle of size 0 means nothing shows.
std::optional<SDL_Rect> ClipOf(const platform::DrawItem& item) {
  if (!item.clipped) {
    return std::nullopt;
  }
  const int x0 = static_cast<int>(std::floor(item.clip.x));
  const int y0 = static_cast<int>(std::floor(item.clip.y));
  const int x1 = static_cast<int>(std::ceil(item.clip.max().x));
  const int y1 = static_cast<int>(std::ceil(item.clip.max().y));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// The item's alpha multiplies the colour's own: 0.5 and 0.5 give 0.25, stored as 64.
SDL_Color ToSdlColour(const platform::Color& colour, float alpha) {
  return {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a * alpha)};
}

namespace {
// The GPU is asked for first, then a frame surface; SDL's renderer is what remains.
std::unique_ptr<DrawSink> SinkFor(const Display& display) {
  if (display.gpu() != nullptr) {
    return std::make_unique<GlDrawSink>(*display.gpu());
  }
  if (display.frame() != nullptr) {
    return std::make_unique<SurfaceRasteriser>(display.frame());
  }
  return std::make_unique<TriangleBatch>(display.renderer());
}
}  // namespace

UiRenderer::UiRenderer(const Display& display, FontCache& fonts, SpriteCache& sprites)
    : display_(display),
      fonts_(fonts),
      sprites_(sprites),
      glyphs_(display.pictures(), fonts),
      sink_(SinkFor(display)),
      meshes_(display.gpu() != nullptr ? std::make_unique<GlMeshDrawer>(*display.gpu()) : nullptr) {}

// Searches the list built by the latest DrawWorld, also when that call drew nothing. An object
// with no item in it gives no value.
std::optional<platform::Rect> UiRenderer::DrawnRect(const platform::GameObject& object) const {
  for (const platform::DrawItem& item : list_.items()) {
    if (&item.graphic->gameObject() == &object) return platform::BoundingRect(item.toScreen, item.rect);
  }
  return std::nullopt;
}

bool UiRenderer::DrawWorld(const platform::World& world) {
  list_.Build(world);
  if (meshes_ != nullptr) {
    scene_.Build(world);
  }
  const platform::Camera* camera = platform::Camera::Current(world);
  // Must be set before Signature, which hashes it; otherwise a changed background would be noticed
  // a frame late.
  frameClear_ = camera != nullptr ? ToSdlColour(camera->backgroundColor) : clearColour;
  const std::uint64_t signature = Signature();
  // False tells the caller that the sink was not touched.
  if (signature == drawnSignature_) {
    return false;
  }
  drawnSignature_ = signature;
  sink_->Clear(frameClear_);
  if (meshes_ != nullptr) {
    meshes_->Draw(scene_);
  }
  Draw(list_.items());
  return true;
}

// Whatever changes the picture has to be hashed here. A new property that affects drawing but is
// left out would keep the old frame on screen when it alone changes.
std::uint64_t UiRenderer::Signature() const {
  platform::FnvHash hash;
  hash.Value(display_.width());
  hash.Value(display_.height());
  hash.Value(frameClear_);
  hash.Value(scene_.signature());
  for (const platform::DrawItem& item : list_.items()) {
    hash.Value(item.graphic);
    hash.Value(item.toScreen);
    hash.Value(item.rect);
    hash.Value(item.alpha);
    hash.Value(item.clipped);
    hash.Value(item.clip);
    hash.Value(item.graphic->color);
    if (const auto* image = dynamic_cast<const platform::Image*>(item.graphic)) {
      hash.Bytes(image->sprite.name.data(), image->sprite.name.size());
      hash.Value(image->sprite.handle);
      hash.Value(image->sprite.size);
      hash.Value(image->sprite.border);
      hash.Value(image->type);
      hash.Value(image->fillMethod);
      hash.Value(image->fillOrigin);
      hash.Value(image->fillAmount);
      hash.Value(image->fillClockwise);
      hash.Value(image->preserveAspect);
    } else if (const auto* text = dynamic_cast<const platform::Text*>(item.graphic)) {
      hash.Text(text->text);
      hash.Value(text->fontSize);
      hash.Value(text->alignment);
      hash.Value(text->wrap);
      hash.Value(text->richText);
      hash.Value(text->lineSpacing);
    }
  }
  return hash.value();
}

void UiRenderer::Draw(std::span<const platform::DrawItem> items) {
  for (const platform::DrawItem& item : items) {
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) {
      continue;
    }
    sink_->SetClip(ClipOf(item));
    if (const auto* image = dynamic_cast<const platform::Image*>(item.graphic)) {
      DrawImage(item, *image);
    } else if (const auto* text = dynamic_cast<const platform::Text*>(item.graphic)) {
      DrawText(item, *text);
    }
  }
  sink_->SetClip(std::nullopt);
  // Sinks keep pointers to pictures until they flush, so this comes before the caches end their
  // frame.
  sink_->Flush();
  glyphs_.EndFrame();
  sprites_.EndFrame();
}

void UiRenderer::DrawImage(const platform::DrawItem& item, const platform::Image& image) {
  const SDL_Color colour = ToSdlColour(image.color, item.alpha);
  if (colour.a == 0) {
    return;
  }
  const SpriteTexture* sprite = sprites_.Get(image.sprite);
  // A sprite is drawn from its copy in the image's colour, so only alpha is left to apply.
  const Picture picture = sprite != nullptr ? sprites_.Tinted(*sprite, colour) : Picture{};
  // Without a picture the vertices carry the full colour themselves.
  const SDL_Color vertexColour = !picture.empty() ? SDL_Color{255, 255, 255, colour.a} : colour;
  std::vector<platform::SlicePiece>& slices = slices_;
  image.Slices(item.rect, slices);
  if (!slices.empty()) {
    // FillOpaque takes an upright rectangle and ignores alpha, so turned or translucent images go
    // through AddQuad.
    const bool upright = item.toScreen.IsAxisAligned() && colour.a == 255;
    for (const platform::SlicePiece& piece : slices) {
      // Only the centre touches none of the sprite's edges.
      const bool centre = piece.uv.x > 0 && piece.uv.y > 0 && piece.uv.max().x < 1 && piece.uv.max().y < 1;
      if (centre && upright && sprite != nullptr && sprite->solidCentre) {
        const SDL_Color face = *sprite->solidCentre;
        // Tints the centre's single colour by the image's: 200 under 128 gives 200 * 128 / 255 =
        // 100, and under 255 it stays 200.
        sink_->FillOpaque(ScreenRect(item.toScreen, piece.rect),
                          {static_cast<Uint8>(face.r * colour.r / 255), static_cast<Uint8>(face.g * colour.g / 255),
                           static_cast<Uint8>(face.b * colour.b / 255), 255});
        continue;
      }
      // The slice's uv runs upwards and the picture's v downwards: a top slice with uv y from 0.75
      // to 1 takes v from 0 to 0.25.
      AddQuad(*sink_, picture, item.toScreen, piece.rect, piece.uv.x, 1 - piece.uv.max().y, piece.uv.max().x,
              1 - piece.uv.y, vertexColour);
    }
    return;
  }
  std::vector<platform::ImageVertex>& triangles = triangles_;
  image.Triangles(item.rect, triangles);
  // A plain opaque rectangle becomes one fill instead of two blended triangles. This relies on six
  // vertices forming a quad whose first and third are opposite corners.
  if (picture.empty() && colour.a == 255 && triangles.size() == 6 && item.toScreen.IsAxisAligned()) {
    const Vec2 a = triangles[0].position;
    sink_->FillOpaque(ScreenRect(item.toScreen, platform::RectFromMinMax(a, triangles[2].position)), colour);
    return;
  }
  SDL_Vertex vertices[3];
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const platform::ImageVertex& v = triangles[i + k];
      vertices[k] = Vertex(item.toScreen, v.position, v.uv.x, 1 - v.uv.y, vertexColour, {});
    }
    sink_->Add(picture, vertices, 3);
  }
}

void UiRenderer::DrawText(const platform::DrawItem& item, const platform::Text& text) {
  if (fonts_.empty()) {
    return;
  }
  const float scale = PixelScale(item.toScreen);
  // Scale is a divisor below. A transform flattened to a line gives 0, and the negated test turns
  // away NaN as well.
  if (!(scale > 0)) {
    return;
  }
  for (const platform::TextPiece& piece : text.Lines().pieces) {
    const SDL_Color colour = ToSdlColour(piece.color, item.alpha);
    if (colour.a == 0) {
      continue;
    }
    // Glyphs are rasterised at the size they have on screen.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(piece.size * scale)));
    // The pen moves in the item's own units, by the drawn width of each face run; a run without a
    // glyph texture does not move it.
    float pen = piece.rect.x;
    // The colour is passed to the glyph cache, so the vertices add only the alpha.
    const SDL_Color alphaOnly{255, 255, 255, colour.a};
    fonts_.ForEachFaceRun(piece.text, [&](int face, std::string_view run) {
      const GlyphTexture* glyph = glyphs_.Texture(face, pixelSize, colour, run);
      if (glyph == nullptr) {
        return;
      }
      const float ascent = static_cast<float>(TTF_FontAscent(fonts_.Get(face, pixelSize)));
      // Texture pixels are divided by the scale because the transform multiplies by it again: 60
      // pixels at scale 1.5 are 40 units, and 60 pixels on screen.
      const float width = static_cast<float>(glyph->width) / scale;
      // With y up, the top lies above the baseline. Baseline 100, ascent 30 pixels and scale 1.5
      // give 120; a glyph 45 pixels high then reaches down to 90.
      const float top = piece.baseline + ascent / scale;
      const Rect box{pen, top - static_cast<float>(glyph->height) / scale, width,
                     static_cast<float>(glyph->height) / scale};
      // Whole pixels keep upright glyphs sharp.
      const Vec2 corner = item.toScreen.Apply({box.x, top});
      // Moves the top-left corner to the nearest whole pixel: at x 10.3 the quad shifts by -0.3.
      // The pen is left unrounded, so these shifts do not add up along the text.
      const Vec2 snap{std::round(corner.x) - corner.x, std::round(corner.y) - corner.y};
      AddQuad(*sink_, glyph->picture, item.toScreen, box, 0, 0, 1, 1, alphaOnly, snap);
      pen += width;
    });
  }
}

}  // namespace app
