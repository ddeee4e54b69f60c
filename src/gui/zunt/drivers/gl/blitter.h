#pragma once

#include <optional>
#include <vector>

#include "gui/zunt/color.h"
#include "gui/zunt/drivers/gl/shader_program.h"

namespace vexo::zunt::gl {

/// Under what an operation is drawn, in window pixels from the top left.
struct DrawState {
  Rect ClipPixels;
  Point OriginPixels;
};

/// The drawing primitives. Rectangles are in pixels from the state's origin.
///
/// A run of solid rectangles, or of glyphs from one page, is cut to its clips here and goes to the
/// graphics card as one batch: a meter of a hundred segments costs one draw call. So does a run of
/// lines and polygons under one clip, such as the marks of a meter's scale.
class Blitter {
 public:
  explicit Blitter(Resources& resources);

  void BeginFrame(Size size_pixels);
  /// Draws what is still batched. Gives the number of draw calls of the frame.
  int EndFrame();

  /// Stretches the whole texture over `target`.
  void Blit(const TextureContext& texture, Rect target, const DrawState& state);
  void BlitRect(Rect target, Color color, const DrawState& state);
  void BlitShape(const Shape& shape, float pixels_per_dip, Color color, const DrawState& state);
  void BlitGlyph(const TextureContext& page, Color color, Point source, Rect target,
                 const DrawState& state);

 private:
  struct Batch {
    const TextureContext* page = nullptr;  // None for solid rectangles.
    std::vector<float> targets, sources, colors;
    int quads = 0;
  };

  /// Triangles in pixels, with the colour at each corner.
  struct ShapeBatch {
    Rect clip;
    std::vector<float> positions, colors;
  };

  void Queue(const TextureContext* page, Color color, Point source, Rect target,
             const DrawState& state);
  void CommitBatch();
  void CommitShapes();
  void Draw(const ShaderProgram& program, const Shape& shape, Rect clip, UniformBindings uniforms);
  std::array<float, 4> InFramebuffer(Rect rect) const;
  Mat3 ToScreen(Vec2 scale, Point origin) const;

  const Shape quad_ = QuadShape();
  const ShaderProgram copy_shader_, color_shader_, rect_shader_, font_shader_, shapes_shader_;
  // At most one of the two batches holds anything, so that the painting order is kept.
  Batch batch_;
  ShapeBatch shapes_;
  Size size_pixels_;
  std::optional<Rect> scissor_;
  int draw_calls_ = 0;
};

}  // namespace vexo::zunt::gl
