#pragma once
// Collects triangles and hands them to SDL in as few calls as possible: one
// call per run of triangles that share a texture and a clip rectangle.
// Vertices repeated by neighbouring triangles are shared through indices and
// quads are split along the diagonal SDL's software renderer looks for, so it
// copies an upright quad as a rectangle instead of rasterising two triangles
// (three to four times faster). Buffers are kept between frames, so
// a steady frame allocates nothing.

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/draw_sink.h"

namespace app {

class TriangleBatch final : public DrawSink {
 public:
  explicit TriangleBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  void Clear(SDL_Color colour) override;
  void Add(const Picture& picture, const SDL_Vertex* vertices, int count) override;
  // Filled without blending, which SDL's software renderer does several times faster.
  void FillOpaque(const SDL_FRect& rect, SDL_Color colour) override;
  void SetClip(const std::optional<SDL_Rect>& clip) override;
  void Flush() override;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace app
