/*
 * Draws small shapes into an 8 × 8 ARGB surface with the software rasteriser and compares chosen
 * pixels with colours worked out by hand. A case is a function that issues draw calls to a
 * DrawSink, with a list of pixels to probe. The test clears the target to black, runs the function
 * and flushes before it reads any pixel. The sink splits the target into three bands, so tall
 * shapes also cross the joins between them.
 */
#include "app/surface_rasteriser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "support/case_name.h"

namespace app {
namespace {

constexpr Uint32 kBlack = 0xFF000000u;
constexpr Uint32 kWhite = 0xFFFFFFFFu;

// Owns its SDL surface and frees it, so it is handed round by reference and not copied. The
// initial pixels are given row by row: in a 2 × 2 surface the third one lands at (0, 1). Pixels
// not given keep what SDL put there.
struct Surface {
  explicit Surface(int width, int height, std::initializer_list<Uint32> pixels = {})
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    int i = 0;
    for (Uint32 p : pixels) {
      At(i % width, i / width) = p;
      ++i;
    }
  }
  ~Surface() { SDL_FreeSurface(surface); }
  Uint32& At(int x, int y) const {
    // The pitch is in bytes and may be wider than the row's pixels, so the row offset is added to
    // a byte pointer before the cast.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
  SDL_Surface* surface;
};

// An upright quad as the renderer sends it: (a, b, c), (a, c, d) from the lower left, y down.
void Quad(DrawSink& sink, const Picture& picture, SDL_FRect r, SDL_Color colour, SDL_FRect uv = {0, 0, 1, 1}) {
  const SDL_Vertex a{{r.x, r.y + r.h}, colour, {uv.x, uv.y + uv.h}};
  const SDL_Vertex b{{r.x + r.w, r.y + r.h}, colour, {uv.x + uv.w, uv.y + uv.h}};
  const SDL_Vertex c{{r.x + r.w, r.y}, colour, {uv.x + uv.w, uv.y}};
  const SDL_Vertex d{{r.x, r.y}, colour, {uv.x, uv.y}};
  // The triangles share the a–c diagonal. Pixels along it must be drawn by one of them only, which
  // shows as soon as the colour is translucent.
  const SDL_Vertex quad[] = {a, b, c, a, c, d};
  sink.Add(picture, quad, 6);
}

struct Probe {
  int x;
  int y;
  Uint32 expected;
};

struct RasterCase {
  const char* name;
  std::function<void(DrawSink& sink)> draw;
  std::vector<Probe> probes;
  friend std::ostream& operator<<(std::ostream& os, const RasterCase& c) { return os << c.name; }
};

// Compares all four channels, alpha included, and allows a difference of 2 in each for rounding in
// the blend.
bool Near(Uint32 a, Uint32 b) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) {
      return false;
    }
  }
  return true;
}

// Pictures shared by the cases: a 2 × 2 of four colours, and a row of
// red, black, white, green whose middle two make a slice.
const Surface& Checks() {
  // Built on first use and kept until the program ends, so a picture can still point at it when
  // the sink is flushed.
  static const Surface s(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, kWhite});
  return s;
}
const Surface& Strip() {
  static const Surface s(4, 1, {0xFFFF0000u, kBlack, kWhite, 0xFF00FF00u});
  return s;
}

class SurfaceRasteriserTest : public testing::TestWithParam<RasterCase> {};

TEST_P(SurfaceRasteriserTest, DrawsThePixelsItShould) {
  Surface target(8, 8);
  SurfaceRasteriser sink(target.surface, 3);  // bands of 2, 3 and 3 rows
  sink.Clear({0, 0, 0, 255});
  GetParam().draw(sink);
  sink.Flush();
  for (const Probe& p : GetParam().probes) {
    EXPECT_PRED2(Near, target.At(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceRasteriserTest, testing::Values(
    RasterCase{"an opaque fill covers the pixels whose centres it holds",
               [](DrawSink& s) { s.FillOpaque({1.6f, 1.4f, 2, 2}, {255, 255, 255, 255}); },
               {{1, 1, kBlack}, {2, 1, kWhite}, {3, 2, kWhite}, {4, 2, kBlack}, {2, 3, kBlack}}},
    RasterCase{"a translucent quad blends once, its diagonal too",
               [](DrawSink& s) { Quad(s, {}, {0, 0, 8, 8}, {255, 255, 255, 128}); },
               {{0, 0, 0xFF808080u}, {3, 4, 0xFF808080u}, {4, 4, 0xFF808080u}, {7, 7, 0xFF808080u}}},
    RasterCase{"neighbouring quads share their edge without overlap",
               [](DrawSink& s) {
                 // The edge at 4.5 runs exactly through the centres of column 4, so that column
                 // must go to one quad: twice would be too bright, never would stay black.
                 Quad(s, {}, {0, 0, 4.5f, 8}, {255, 255, 255, 128});
                 Quad(s, {}, {4.5f, 0, 3.5f, 8}, {255, 255, 255, 128});
               },
               {{4, 3, 0xFF808080u}, {5, 3, 0xFF808080u}}},
    RasterCase{"the clip rectangle bounds every shape",
               [](DrawSink& s) {
                 // The clip keeps columns and rows 2 to 4. Both shapes are white and larger than
                 // it, so either one ignoring it would whiten a black probe.
                 s.SetClip(SDL_Rect{2, 2, 3, 3});
                 Quad(s, {}, {0, 0, 8, 8}, {255, 255, 255, 255});
                 s.FillOpaque({0, 0, 8, 8}, {255, 255, 255, 255});
               },
               {{1, 2, kBlack}, {2, 2, kWhite}, {4, 4, kWhite}, {5, 4, kBlack}}},
    RasterCase{"a picture one texel a pixel is copied as it is",
               [](DrawSink& s) { Quad(s, {nullptr, Checks().surface}, {3, 3, 2, 2}, {255, 255, 255, 255}); },
               {{3, 3, 0xFFFF0000u}, {4, 3, 0xFF00FF00u}, {3, 4, 0xFF0000FFu}, {4, 4, kWhite}, {5, 5, kBlack}}},
    RasterCase{"a picture stretched upright blends its texel rows",
               [](DrawSink& s) { Quad(s, {nullptr, Checks().surface}, {0, 0, 2, 8}, {255, 255, 255, 255}); },
               {{0, 0, 0xFFFF0000u}, {0, 7, 0xFF0000FFu}, {0, 3, 0xFF9F0060u}, {1, 3, 0xFF60FF60u}}},
    RasterCase{"the shape's colour tints the picture and its alpha fades it",
               [](DrawSink& s) { Quad(s, {nullptr, Checks().surface}, {3, 3, 2, 2}, {255, 0, 255, 128}); },
               {{4, 4, 0xFF800080u}, {4, 3, kBlack}}},
    RasterCase{"a stretched slice blends its own texels only",
               [](DrawSink& s) {
                 // The uv range picks the middle two texels, black and white. Pixel 0 samples at
                 // 1.125 texels, 0.375 short of the black texel's centre, and would take in some
                 // red if the slice did not hold it back; pixel 7 would take in green.
                 Quad(s, {nullptr, Strip().surface}, {0, 0, 8, 1}, {255, 255, 255, 255}, {0.25f, 0, 0.5f, 1});
               },
               {{0, 0, kBlack}, {7, 0, kWhite}, {3, 0, 0xFF606060u}, {4, 0, 0xFFA0A0A0u}}},
    RasterCase{"a full opaque fill covers the clear and what came before",
               [](DrawSink& s) {
                 s.Clear({255, 0, 0, 255});
                 Quad(s, {}, {0, 0, 4, 4}, {255, 255, 255, 255});
                 s.FillOpaque({0, 0, 8, 8}, {0, 0, 255, 255});
                 // Drawn after the full fill, so it must survive: the fill may only hide what came
                 // earlier.
                 Quad(s, {}, {6, 6, 2, 2}, {255, 255, 255, 255});
               },
               {{0, 0, 0xFF0000FFu}, {3, 3, 0xFF0000FFu}, {7, 7, kWhite}}},
    RasterCase{"a clear with nothing over it still shows",
               [](DrawSink& s) { s.Clear({255, 0, 0, 255}); },
               {{0, 0, 0xFFFF0000u}, {7, 7, 0xFFFF0000u}}}),
                         testsupport::CaseNames());

}  // namespace
}  // namespace app
