#include "app/triangle_batch.h"

namespace app {

namespace {
bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

// How far back a repeated vertex is looked for: enough for the two triangles of a quad.
constexpr int kShareWindow = 4;
}  // namespace

void TriangleBatch::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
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
