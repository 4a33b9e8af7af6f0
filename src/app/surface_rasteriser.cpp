#include "app/surface_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace app {

namespace {

// Two channels at once: red and blue, or alpha and green, in 16-bit lanes.
constexpr Uint32 kLanes = 0x00FF00FFu;
constexpr Uint32 kRounding = 0x00800080u;

Uint32 Argb(SDL_Color c) {
  return (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
}

// x / 255, rounded, for x up to 255 · 255.
Uint32 Div255(Uint32 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// A colour ready to blend: its channels times its alpha (the target's alpha
// channel takes 255 · alpha), rounding included.
struct Source {
  Uint32 rb;
  Uint32 ag;
  Uint32 rest;  // 255 − alpha: what is left of the target
};

Source Premultiplied(Uint32 argb) {
  const Uint32 a = argb >> 24;
  return {(argb & kLanes) * a + kRounding, ((((argb >> 8) & 0xFFu) | 0x00FF0000u) * a) + kRounding, 255 - a};
}

// Each channel (s · a + d · (255 − a)) / 255; alpha becomes a + d · (255 − a) / 255.
Uint32 Over(Uint32 d, const Source& s) {
  Uint32 rb = (d & kLanes) * s.rest + s.rb;
  Uint32 ag = ((d >> 8) & kLanes) * s.rest + s.ag;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
  return rb | ag;
}

// p + (q − p) · f / 256 in every channel, f in 0..256.
Uint32 Lerp(Uint32 p, Uint32 q, Uint32 f) {
  const Uint32 g = 256 - f;
  const Uint32 rb = (((p & kLanes) * g + (q & kLanes) * f) >> 8) & kLanes;
  const Uint32 ag = (((p >> 8) & kLanes) * g + ((q >> 8) & kLanes) * f) & ~kLanes;
  return rb | ag;
}

// Texels times the shape's colour, blended over the row. Branch-free so that
// the compiler vectorises it: most pixels of a frame come through here.
void BlendTexels(Uint32* __restrict out, const Uint32* __restrict texels, int count, SDL_Color colour) {
  const Uint32 alpha = colour.a;
  if (colour.r == 255 && colour.g == 255 && colour.b == 255) {
    for (int i = 0; i < count; ++i) {
      const Uint32 p = texels[i];
      const Uint32 a = Div255((p >> 24) * alpha);
      out[i] = Over(out[i], {(p & kLanes) * a + kRounding, ((((p >> 8) & 0xFFu) | 0x00FF0000u) * a) + kRounding, 255 - a});
    }
    return;
  }
  const Uint32 red = colour.r, green = colour.g, blue = colour.b;
  for (int i = 0; i < count; ++i) {
    const Uint32 p = texels[i];
    const Uint32 a = Div255((p >> 24) * alpha);
    const Uint32 rb = (Div255(((p >> 16) & 0xFFu) * red) << 16) | Div255((p & 0xFFu) * blue);
    const Uint32 g = Div255(((p >> 8) & 0xFFu) * green);
    out[i] = Over(out[i], {rb * a + kRounding, ((g | 0x00FF0000u) * a) + kRounding, 255 - a});
  }
}

// Where a pixel row crosses one edge of a triangle.
struct Edge {
  float x;     // at the upper end
  float y;
  float dxdy;
  bool left;   // the triangle lies to its right
  int At(float rowCentre) const {
    // Computed from the upper end whichever way the edge runs, so two
    // triangles sharing it agree to the bit on which pixels are whose.
    const float crossing = x + (rowCentre - y) * dxdy;
    return static_cast<int>(std::ceil(std::clamp(crossing - 0.5f, -1e6f, 1e6f)));
  }
};

// The picture's texels as a triangle maps them: texel coordinates at a
// point, their steps along x and y, and the texels it may read.
struct Mapping {
  float u0, v0, x0, y0;
  float dudx, dudy, dvdx, dvdy;
  int uLow, uHigh, vLow, vHigh;
  bool upright;   // texel rows run along pixel rows
  bool oneToOne;  // one texel a pixel, upright: copied, not filtered
};

Mapping MapOf(const SDL_Surface& picture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
              float area) {
  const float w = static_cast<float>(picture.w);
  const float h = static_cast<float>(picture.h);
  const float u[3] = {a.tex_coord.x * w, b.tex_coord.x * w, c.tex_coord.x * w};
  const float v[3] = {a.tex_coord.y * h, b.tex_coord.y * h, c.tex_coord.y * h};
  const float bx = b.position.x - a.position.x, by = b.position.y - a.position.y;
  const float cx = c.position.x - a.position.x, cy = c.position.y - a.position.y;
  Mapping m{};
  m.u0 = u[0];
  m.v0 = v[0];
  m.x0 = a.position.x;
  m.y0 = a.position.y;
  m.dudx = ((u[1] - u[0]) * cy - (u[2] - u[0]) * by) / area;
  m.dudy = ((u[2] - u[0]) * bx - (u[1] - u[0]) * cx) / area;
  m.dvdx = ((v[1] - v[0]) * cy - (v[2] - v[0]) * by) / area;
  m.dvdy = ((v[2] - v[0]) * bx - (v[1] - v[0]) * cx) / area;
  constexpr float kNear = 1e-3f;
  m.upright = std::abs(m.dudy) * w < kNear && std::abs(m.dvdx) * h < kNear;
  m.oneToOne = m.upright && std::abs(m.dudx - 1) < kNear && std::abs(m.dvdy - 1) < kNear;
  auto range = [kNear](const float* t, int size, int& low, int& high) {
    const auto [lo, hi] = std::minmax({t[0], t[1], t[2]});
    low = std::clamp(static_cast<int>(std::floor(lo + kNear)), 0, size - 1);
    high = std::clamp(static_cast<int>(std::ceil(hi - kNear)) - 1, low, size - 1);
  };
  range(u, picture.w, m.uLow, m.uHigh);
  range(v, picture.h, m.vLow, m.vHigh);
  return m;
}

// 16.16 fixed point.
int Fixed(float value) { return static_cast<int>(std::lround(std::clamp(value, -30000.0f, 30000.0f) * 65536.0f)); }

const Uint32* TexelRow(const SDL_Surface& picture, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
}

// The span's texels, filtered; upright spans read one or two texel rows.
void FilterSpan(Uint32* out, int count, const SDL_Surface& picture, const Mapping& m, float x, float y) {
  // Texel centres sit at half coordinates.
  int u = Fixed(m.u0 + m.dudx * (x - m.x0) + m.dudy * (y - m.y0) - 0.5f);
  int v = Fixed(m.v0 + m.dvdx * (x - m.x0) + m.dvdy * (y - m.y0) - 0.5f);
  const int du = Fixed(m.dudx);
  if (m.upright) {
    const Uint32* row0 = TexelRow(picture, std::clamp(v >> 16, m.vLow, m.vHigh));
    const Uint32* row1 = TexelRow(picture, std::clamp((v >> 16) + 1, m.vLow, m.vHigh));
    const Uint32 fy = static_cast<Uint32>(v & 0xFFFF) >> 8;
    const int first = u >> 16;
    if (du == 0x10000 && (u & 0xFFFF) == 0 && first >= m.uLow && first + count - 1 <= m.uHigh) {
      // Stretched upright only: a blend of two texel rows.
      for (int i = 0; i < count; ++i) {
        out[i] = Lerp(row0[first + i], row1[first + i], fy);
      }
      return;
    }
    if (fy == 0 || row0 == row1) {
      // Stretched along only: one texel row.
      for (int i = 0; i < count; ++i, u += du) {
        const int x0 = std::clamp(u >> 16, m.uLow, m.uHigh), x1 = std::clamp((u >> 16) + 1, m.uLow, m.uHigh);
        out[i] = Lerp(row0[x0], row0[x1], static_cast<Uint32>(u & 0xFFFF) >> 8);
      }
      return;
    }
    for (int i = 0; i < count; ++i, u += du) {
      const int x0 = std::clamp(u >> 16, m.uLow, m.uHigh), x1 = std::clamp((u >> 16) + 1, m.uLow, m.uHigh);
      const Uint32 fx = static_cast<Uint32>(u & 0xFFFF) >> 8;
      out[i] = Lerp(Lerp(row0[x0], row0[x1], fx), Lerp(row1[x0], row1[x1], fx), fy);
    }
    return;
  }
  const int dv = Fixed(m.dvdx);
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    const int x0 = std::clamp(u >> 16, m.uLow, m.uHigh), x1 = std::clamp((u >> 16) + 1, m.uLow, m.uHigh);
    const Uint32* row0 = TexelRow(picture, std::clamp(v >> 16, m.vLow, m.vHigh));
    const Uint32* row1 = TexelRow(picture, std::clamp((v >> 16) + 1, m.vLow, m.vHigh));
    const Uint32 fx = static_cast<Uint32>(u & 0xFFFF) >> 8;
    const Uint32 fy = static_cast<Uint32>(v & 0xFFFF) >> 8;
    out[i] = Lerp(Lerp(row0[x0], row0[x1], fx), Lerp(row1[x0], row1[x1], fx), fy);
  }
}

// The texels a one-to-one span copies, in place in the picture; null when
// rounding would take it past the triangle's part of the picture.
const Uint32* CopiedSpan(int count, const SDL_Surface& picture, const Mapping& m, float x, float y) {
  const int tx = static_cast<int>(std::floor(m.u0 + m.dudx * (x - m.x0)));
  const int ty = static_cast<int>(std::floor(m.v0 + m.dvdy * (y - m.y0)));
  if (tx < m.uLow || tx + count - 1 > m.uHigh || ty < m.vLow || ty > m.vHigh) {
    return nullptr;
  }
  return TexelRow(picture, ty) + tx;
}

void FillSpan(Uint32* out, int count, Uint32 argb) {
  if ((argb >> 24) == 255) {
    std::fill_n(out, count, argb);
    return;
  }
  const Source source = Premultiplied(argb);
  for (int i = 0; i < count; ++i) {
    out[i] = Over(out[i], source);
  }
}

}  // namespace

int SurfaceRasteriser::DefaultBands() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

SurfaceRasteriser::SurfaceRasteriser(SDL_Surface* target, int bands)
    : target_(target),
      clip_{0, 0, target->w, target->h},
      workers_(bands),
      spans_(static_cast<size_t>(workers_.bands()), std::vector<Uint32>(static_cast<size_t>(target->w))) {}

Uint32* SurfaceRasteriser::Row(int y) const {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
}

void SurfaceRasteriser::Clear(SDL_Color colour) {
  shapes_.clear();
  clearTo_ = Argb(colour);
}

void SurfaceRasteriser::SetClip(const std::optional<SDL_Rect>& clip) {
  const SDL_Rect whole{0, 0, target_->w, target_->h};
  if (!clip) {
    clip_ = whole;
  } else if (SDL_IntersectRect(&*clip, &whole, &clip_) == SDL_FALSE) {
    clip_ = {0, 0, 0, 0};
  }
}

void SurfaceRasteriser::FillOpaque(const SDL_FRect& rect, SDL_Color colour) {
  // The pixels whose centres the rectangle holds, as for triangles.
  auto first = [](float edge) { return static_cast<int>(std::ceil(std::clamp(edge - 0.5f, -1e6f, 1e6f))); };
  const int x0 = std::max(clip_.x, first(rect.x));
  const int x1 = std::min(clip_.x + clip_.w, first(rect.x + rect.w));
  const int y0 = std::max(clip_.y, first(rect.y));
  const int y1 = std::min(clip_.y + clip_.h, first(rect.y + rect.h));
  if (x0 >= x1 || y0 >= y1) {
    return;
  }
  colour.a = 255;
  shapes_.push_back({.area = {x0, y0, x1 - x0, y1 - y0}, .picture = nullptr, .corners = {}, .fill = true,
                     .colour = Argb(colour)});
  ++calls_;
}

void SurfaceRasteriser::Add(const Picture& picture, const SDL_Vertex* vertices, int count) {
  for (int i = 0; i + 2 < count; i += 3) {
    if (vertices[i].color.a == 0 || clip_.w <= 0 || clip_.h <= 0) {
      continue;
    }
    shapes_.push_back({.area = clip_,
                       .picture = picture.pixels,
                       .corners = {vertices[i], vertices[i + 1], vertices[i + 2]},
                       .fill = false,
                       .colour = 0});
    ++calls_;
  }
}

void SurfaceRasteriser::Flush() {
  // Nothing drawn before an opaque fill of the whole target shows.
  size_t first = 0;
  bool clear = clearTo_.has_value();
  for (size_t i = shapes_.size(); i-- > 0;) {
    const SDL_Rect& area = shapes_[i].area;
    if (shapes_[i].fill && area.x == 0 && area.y == 0 && area.w == target_->w && area.h == target_->h) {
      first = i;
      clear = false;
      break;
    }
  }
  if (!clear && first == shapes_.size()) {
    return;
  }
  auto band = [&](int index) {
    const int top = target_->h * index / workers_.bands();
    const int bottom = target_->h * (index + 1) / workers_.bands();
    if (clear) {
      for (int y = top; y < bottom; ++y) {
        std::fill_n(Row(y), target_->w, *clearTo_);
      }
    }
    for (size_t i = first; i < shapes_.size(); ++i) {
      const Shape& shape = shapes_[i];
      const int y0 = std::max(top, shape.area.y);
      const int y1 = std::min(bottom, shape.area.y + shape.area.h);
      if (y0 >= y1) {
        continue;
      }
      if (shape.fill) {
        for (int y = y0; y < y1; ++y) {
          std::fill_n(Row(y) + shape.area.x, shape.area.w, shape.colour);
        }
      } else {
        Triangle(shape, y0, y1, spans_[static_cast<size_t>(index)].data());
      }
    }
  };
  workers_.Run(band);
  shapes_.clear();
  clearTo_.reset();
}

void SurfaceRasteriser::Triangle(const Shape& shape, int rowTop, int rowBottom, Uint32* span) const {
  SDL_Vertex a = shape.corners[0], b = shape.corners[1], c = shape.corners[2];
  float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
               (c.position.x - a.position.x) * (b.position.y - a.position.y);
  if (!(std::abs(area) > 0) || !std::isfinite(area)) {
    return;
  }
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  const auto [top, bottom] = std::minmax({a.position.y, b.position.y, c.position.y});
  const int y0 = std::max(rowTop, static_cast<int>(std::ceil(std::max(top - 0.5f, -1e6f))));
  const int y1 = std::min(rowBottom, static_cast<int>(std::ceil(std::min(bottom - 0.5f, 1e6f))));
  if (y0 >= y1) {
    return;
  }
  // Horizontal edges only bound the rows, which the row range already does.
  Edge edges[3];
  int edgeCount = 0;
  const SDL_FPoint corners[3] = {a.position, b.position, c.position};
  for (int i = 0; i < 3; ++i) {
    const SDL_FPoint p = corners[i];
    const SDL_FPoint q = corners[(i + 1) % 3];
    if (p.y == q.y) {
      continue;
    }
    const SDL_FPoint upper = p.y < q.y ? p : q;
    const SDL_FPoint lower = p.y < q.y ? q : p;
    edges[edgeCount++] = {upper.x, upper.y, (lower.x - upper.x) / (lower.y - upper.y), p.y > q.y};
  }
  const SDL_Surface* picture = shape.picture;
  const Mapping map = picture != nullptr ? MapOf(*picture, a, b, c, area) : Mapping{};
  const Uint32 fill = Argb(a.color);
  for (int y = y0; y < y1; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    int x0 = shape.area.x;
    int x1 = shape.area.x + shape.area.w;
    for (int e = 0; e < edgeCount; ++e) {
      const int crossing = edges[e].At(centre);
      if (edges[e].left) {
        x0 = std::max(x0, crossing);
      } else {
        x1 = std::min(x1, crossing);
      }
    }
    if (x0 >= x1) {
      continue;
    }
    Uint32* out = Row(y) + x0;
    const int count = x1 - x0;
    const float x = static_cast<float>(x0) + 0.5f;
    if (picture == nullptr) {
      FillSpan(out, count, fill);
      continue;
    }
    const Uint32* texels = map.oneToOne ? CopiedSpan(count, *picture, map, x, centre) : nullptr;
    if (texels == nullptr) {
      FilterSpan(span, count, *picture, map, x, centre);
      texels = span;
    }
    BlendTexels(out, texels, count, a.color);
  }
}

}  // namespace app
