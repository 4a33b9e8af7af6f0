#pragma once
// The renderer's shapes drawn by the GPU: triangles are collected for the
// whole frame into one vertex buffer, in runs that share a texture and a
// clip, and drawn at Flush with one call per run, blended with straight
// alpha over whatever the frame holds (the 3D scene). Plain colour draws
// with a white texture of one pixel, so every run uses the same program.
// Buffers are kept between frames: a steady frame allocates nothing.

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/draw_sink.h"
#include "app/gl_device.h"

namespace app {

class GlDrawSink final : public DrawSink {
 public:
  explicit GlDrawSink(GlDevice& device);
  ~GlDrawSink() override;
  GlDrawSink(const GlDrawSink&) = delete;
  GlDrawSink& operator=(const GlDrawSink&) = delete;

  // Starts the frame: binds the target and clears its colour and depth.
  void Clear(SDL_Color colour) override;
  void Add(const Picture& picture, const SDL_Vertex* vertices, int count) override;
  void FillOpaque(const SDL_FRect& rect, SDL_Color colour) override;
  void SetClip(const std::optional<SDL_Rect>& clip) override;
  void Flush() override;

 private:
  struct Run {
    GLuint texture;
    std::optional<SDL_Rect> clip;
    GLint first;
    GLsizei count;
  };

  GlDevice& device_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLuint white_ = 0;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace app
