/*
 * Gathers the UI's triangles in memory and hands them to GL in one upload per Flush. Clear empties
 * the lists and readies the target; Add and FillOpaque append vertices and extend or open a run
 * under the clip last given to SetClip. Flush draws the runs in the order they were added, then
 * empties both lists, so a second Flush without new shapes does nothing.
 */
#include "app/gl_draw_sink.h"

#include <cstddef>

namespace app {

GlDrawSink::GlDrawSink(GlDevice& device) : device_(device) {
  gl.GenVertexArrays(1, &vertexArray_);
  gl.GenBuffers(1, &buffer_);
  // The vertex array records each attribute's buffer and layout, so Flush needs only to bind it.
  gl.BindVertexArray(vertexArray_);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  // SDL_Vertex as it is: position, colour bytes, texture coordinate.
  gl.EnableVertexAttribArray(kUiPosition);
  gl.VertexAttribPointer(kUiPosition, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                         reinterpret_cast<const void*>(offsetof(SDL_Vertex, position)));
  gl.EnableVertexAttribArray(kUiColour);
  gl.VertexAttribPointer(kUiColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SDL_Vertex),
                         reinterpret_cast<const void*>(offsetof(SDL_Vertex, color)));
  gl.EnableVertexAttribArray(kUiUv);
  gl.VertexAttribPointer(kUiUv, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                         reinterpret_cast<const void*>(offsetof(SDL_Vertex, tex_coord)));
  gl.BindVertexArray(0);
  const Uint32 white = 0xFFFFFFFFu;
  gl.GenTextures(1, &white_);
  gl.BindTexture(GL_TEXTURE_2D, white_);
  // GL's default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete and not sample as white.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
}

GlDrawSink::~GlDrawSink() {
  if (!GlLoaded()) return;
  gl.DeleteTextures(1, &white_);
  gl.DeleteBuffers(1, &buffer_);
  gl.DeleteVertexArrays(1, &vertexArray_);
}

void GlDrawSink::Clear(SDL_Color colour) {
  vertices_.clear();
  runs_.clear();
  device_.BeginFrame();
  // glClear obeys the scissor and the depth mask, so a leftover of either would leave part of the
  // old frame standing.
  gl.Disable(GL_SCISSOR_TEST);
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDrawSink::Add(const Picture& picture, const SDL_Vertex* vertices, int count) {
  const GLuint texture = picture.glTexture != 0 ? picture.glTexture : white_;
  const auto first = static_cast<GLint>(vertices_.size());
  // Only the last run may grow, which keeps the painting order: six vertices each with textures A,
  // A, B, A give runs of 12, 6 and 6.
  if (runs_.empty() || runs_.back().texture != texture || !SameClip(runs_.back().clip, clip_)) {
    runs_.push_back({texture, clip_, first, 0});
  }
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  runs_.back().count += count;
}

void GlDrawSink::FillOpaque(const SDL_FRect& rect, SDL_Color colour) {
  colour.a = 255;
  const SDL_Vertex a{{rect.x, rect.y}, colour, {0, 0}};
  const SDL_Vertex b{{rect.x + rect.w, rect.y}, colour, {0, 0}};
  const SDL_Vertex c{{rect.x + rect.w, rect.y + rect.h}, colour, {0, 0}};
  const SDL_Vertex d{{rect.x, rect.y + rect.h}, colour, {0, 0}};
  const SDL_Vertex quad[] = {a, b, c, a, c, d};
  Add(Picture{}, quad, 6);
}

// Affects later Add calls only, as each run holds its own copy; Clear and Flush leave it set.
void GlDrawSink::SetClip(const std::optional<SDL_Rect>& clip) { clip_ = clip; }

void GlDrawSink::Flush() {
  if (runs_.empty()) return;
  const GlUiProgram& program = device_.programs().ui();
  const int height = device_.height();
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives 0.5 +
  // 1 * 0.5 = 1.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.UseProgram(program.id);
  gl.Uniform2f(program.screen, static_cast<float>(device_.width()), static_cast<float>(height));
  gl.Uniform1i(program.texture, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(vertexArray_);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SDL_Vertex)), vertices_.data(),
                GL_STREAM_DRAW);
  for (const Run& run : runs_) {
    if (run.clip) {
      // GL's scissor counts rows from the bottom.
      gl.Enable(GL_SCISSOR_TEST);
      // With height 600, a clip at y 100 and 50 high starts at row 450.
      gl.Scissor(run.clip->x, height - run.clip->y - run.clip->h, run.clip->w, run.clip->h);
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
    gl.BindTexture(GL_TEXTURE_2D, run.texture);
    gl.DrawArrays(GL_TRIANGLES, run.first, run.count);
    ++calls_;
  }
  gl.Disable(GL_SCISSOR_TEST);
  gl.BindVertexArray(0);
  vertices_.clear();
  runs_.clear();
}

}  // namespace app
