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

namespace app {

class TriangleBatch {
 public:
  explicit TriangleBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Three vertices a triangle; a null texture draws vertex colours only.
  void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
  // An opaque rectangle of one colour, in order with the triangles: filled
  // without blending, which SDL's software renderer does several times faster.
  void FillOpaque(const SDL_FRect& rect, SDL_Color colour);
  // Triangles after this are clipped to the rectangle (screen pixels); none: no clip.
  void SetClip(const std::optional<SDL_Rect>& clip);
  void Flush();

  // Geometry calls made so far; lets a benchmark see how well frames batch.
  long long calls() const { return calls_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  long long calls_ = 0;
};

}  // namespace app
