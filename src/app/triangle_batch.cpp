#include "app/triangle_batch.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

// How far back a repeated vertex is looked for: enough for the two triangles of a quad.
constexpr int kShareWindow = 4;
}  // namespace

void TriangleBatch::Clear(SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(renderer_);
}

void TriangleBatch::Add(const Picture& picture, const SDL_Vertex* vertices, int count) {
  SDL_Texture* texture = picture.texture;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    int index = -1;
    for (int k = static_cast<int>(vertices_.size()) - 1; k >= first && k >= static_cast<int>(vertices_.size()) - kShareWindow; --k) {
      if (SameVertex(vertices_[k], vertices[i])) {
        index = k;
        break;
      }
    }
    if (index < 0) {
      index = static_cast<int>(vertices_.size());
      vertices_.push_back(vertices[i]);
    }
    indices_.push_back(index);
  }
  // A quad arrives as (a, b, c), (a, c, d); SDL's software renderer copies
  // it as a rectangle only when it is split the other way, (a, b, d), (b, c, d).
  const size_t start = indices_.size() - static_cast<size_t>(count);
  for (size_t t = start; t + 6 <= indices_.size(); t += 6) {
    int* k = &indices_[t];
    if (k[3] == k[0] && k[4] == k[2]) {
      const int a = k[0], b = k[1], c = k[2], d = k[5];
      const int quad[6] = {a, b, d, b, c, d};
      std::copy(std::begin(quad), std::end(quad), k);
    }
  }
}

void TriangleBatch::FillOpaque(const SDL_FRect& rect, SDL_Color colour) {
  Flush();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
  SDL_RenderFillRectF(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++calls_;
}

void TriangleBatch::SetClip(const std::optional<SDL_Rect>& clip) {
  if (SameClip(clip, clip_)) {
    return;
  }
  Flush();
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void TriangleBatch::Flush() {
  if (indices_.empty()) {
    return;
  }
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++calls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace app
