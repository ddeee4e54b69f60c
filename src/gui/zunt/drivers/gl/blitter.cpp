#include "gui/zunt/drivers/gl/blitter.h"

namespace vexo::zunt::gl {
namespace {

constexpr int kMaxBatchQuads = 8192;  // Keeps the indices within 16 bits.

// Every colour that reaches the framebuffer is premultiplied by its alpha.
constexpr char kPlaceShape[] = R"(
  attribute vec2 aPosition;
  uniform mat3 mPos;
  varying vec2 vSrc;
  void main() {
    gl_Position = vec4((mPos * vec3(aPosition, 1.0)).xy, 0.0, 1.0);
    vSrc = aPosition;
  })";

// The scissor alone will not do: with several samples per pixel, software rendering lets half a
// pixel through. `Clip` is left, bottom, right and top in the framebuffer.
const std::string kClipping = R"(
  uniform vec4 Clip;
  vec4 clipped(vec4 color) {
    vec2 inside = step(Clip.xy, gl_FragCoord.xy) * step(gl_FragCoord.xy, Clip.zw);
    return color * inside.x * inside.y;
  })";

const std::string kPaintTexture = kClipping + R"(
  uniform sampler2D source;
  varying vec2 vSrc;
  void main() { gl_FragColor = clipped(texture2D(source, vSrc)); })";

const std::string kPaintColor = kClipping + R"(
  uniform vec4 Color;
  void main() { gl_FragColor = clipped(Color); })";

constexpr char kPlaceBatch[] = R"(
  attribute vec2 aDst;
  attribute vec2 aSrc;
  attribute vec4 aCol;
  uniform mat3 mDst;
  varying vec2 vSrc;
  varying vec4 vCol;
  void main() {
    gl_Position = vec4((mDst * vec3(aDst, 1.0)).xy, 0.0, 1.0);
    vSrc = aSrc;
    vCol = aCol;
  })";

constexpr char kPaintRect[] = R"(
  varying vec4 vCol;
  void main() { gl_FragColor = vCol; })";

constexpr char kPlaceShapes[] = R"(
  attribute vec2 aDst;
  attribute vec4 aCol;
  uniform mat3 mDst;
  varying vec4 vCol;
  void main() {
    gl_Position = vec4((mDst * vec3(aDst, 1.0)).xy, 0.0, 1.0);
    vCol = aCol;
  })";

const std::string kPaintShapes = kClipping + R"(
  varying vec4 vCol;
  void main() { gl_FragColor = clipped(vCol); })";

constexpr char kPaintGlyph[] = R"(
  uniform sampler2D source;
  varying vec2 vSrc;
  varying vec4 vCol;
  void main() { gl_FragColor = vCol * texture2D(source, vSrc).a; })";

std::array<float, 4> Premultiplied(Color color) {
  const Color scaled = color.MulRGB(color.A);
  return {scaled.R, scaled.G, scaled.B, scaled.A};
}

/// The order in which a shape's triangles visit its vertices, or nothing for a shape that cannot
/// join a batch.
std::optional<std::vector<int>> TriangleCorners(const Shape& shape) {
  if (shape.indices) return std::nullopt;
  const int count = shape.vertices.Count();
  std::vector<int> corners;
  if (shape.mode == DrawMode::kTriangles) {
    for (int corner = 0; corner < count - count % 3; ++corner) corners.push_back(corner);
  } else if (shape.mode == DrawMode::kTriangleStrip) {
    for (int first = 0; first + 2 < count; ++first)
      corners.insert(corners.end(), {first, first + 1, first + 2});
  } else {
    return std::nullopt;
  }
  return corners;
}

void AppendCorners(std::vector<float>& floats, Rect rect, Size unit) {
  const float left = static_cast<float>(rect.Min.X) / unit.W;
  const float right = static_cast<float>(rect.Max.X) / unit.W;
  const float top = static_cast<float>(rect.Min.Y) / unit.H;
  const float bottom = static_cast<float>(rect.Max.Y) / unit.H;
  floats.insert(floats.end(), {left, top, right, top, left, bottom, right, bottom});
}

}  // namespace

Blitter::Blitter(Resources& resources)
    : copy_shader_(resources, kPlaceShape, kPaintTexture.c_str()),
      color_shader_(resources, kPlaceShape, kPaintColor.c_str()),
      rect_shader_(resources, kPlaceBatch, kPaintRect),
      font_shader_(resources, kPlaceBatch, kPaintGlyph),
      shapes_shader_(resources, kPlaceShapes, kPaintShapes.c_str()) {
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
}

void Blitter::BeginFrame(Size size_pixels) {
  size_pixels_ = size_pixels;
  scissor_.reset();
  draw_calls_ = 0;
  glViewport(0, 0, size_pixels.W, size_pixels.H);
}

int Blitter::EndFrame() {
  CommitBatch();
  CommitShapes();
  return draw_calls_;
}

void Blitter::Blit(const TextureContext& texture, Rect target, const DrawState& state) {
  CommitBatch();
  CommitShapes();
  const Mat3 placement =
      ToScreen((target.Max - target.Min).Vec2(), target.Min + state.OriginPixels);
  const auto clip = InFramebuffer(state.ClipPixels);
  Draw(copy_shader_, quad_, state.ClipPixels,
       {{"mPos", placement}, {"Clip", clip}, {"source", &texture}});
}

void Blitter::BlitRect(Rect target, Color color, const DrawState& state) {
  Queue(nullptr, color, {}, target.Canon(), state);
}

void Blitter::BlitShape(const Shape& shape, float pixels_per_dip, Color color,
                        const DrawState& state) {
  CommitBatch();
  if (state.ClipPixels.Size().Area() == 0) return;
  if (const auto corners = TriangleCorners(shape)) {
    if (shapes_.clip != state.ClipPixels) CommitShapes();
    shapes_.clip = state.ClipPixels;
    const std::span<const float> positions = shape.vertices.Stream("aPosition").Data();
    const Vec2 origin = state.OriginPixels.Vec2();
    const auto paint = Premultiplied(color);
    for (const int corner : *corners) {
      shapes_.positions.insert(shapes_.positions.end(),
                               {positions[2 * corner] * pixels_per_dip + origin.X,
                                positions[2 * corner + 1] * pixels_per_dip + origin.Y});
      shapes_.colors.insert(shapes_.colors.end(), paint.begin(), paint.end());
    }
    return;
  }
  CommitShapes();
  const Mat3 placement = ToScreen({pixels_per_dip, pixels_per_dip}, state.OriginPixels);
  const auto paint = Premultiplied(color);
  const auto clip = InFramebuffer(state.ClipPixels);
  Draw(color_shader_, shape, state.ClipPixels,
       {{"mPos", placement}, {"Clip", clip}, {"Color", paint}});
}

void Blitter::BlitGlyph(const TextureContext& page, Color color, Point source, Rect target,
                        const DrawState& state) {
  Queue(&page, color, source, target, state);
}

void Blitter::Queue(const TextureContext* page, Color color, Point source, Rect target,
                    const DrawState& state) {
  CommitShapes();
  target = target.Offset(state.OriginPixels);
  if (!target.Overlaps(state.ClipPixels)) return;
  if (page != batch_.page || batch_.quads == kMaxBatchQuads) CommitBatch();
  batch_.page = page;
  ++batch_.quads;

  const Rect shown = target.Intersect(state.ClipPixels);
  AppendCorners(batch_.targets, shown, {1, 1});
  AppendCorners(batch_.sources, shown.Offset(source - target.Min),
                page ? page->SizePixels() : Size{1, 1});
  const auto paint = Premultiplied(color);
  for (int corner = 0; corner < 4; ++corner) {
    batch_.colors.insert(batch_.colors.end(), paint.begin(), paint.end());
  }
}

void Blitter::CommitBatch() {
  if (batch_.quads == 0) return;
  Batch batch = std::exchange(batch_, {});
  std::vector<VertexStream> streams;
  streams.emplace_back("aDst", ShaderDataType::kFloatVec2, std::move(batch.targets));
  streams.emplace_back("aSrc", ShaderDataType::kFloatVec2, std::move(batch.sources));
  streams.emplace_back("aCol", ShaderDataType::kFloatVec4, std::move(batch.colors));
  const Shape shape{VertexBuffer(std::move(streams)), QuadIndices(batch.quads),
                    DrawMode::kTriangles};
  const Mat3 placement = ToScreen({1, 1}, {});
  Draw(batch.page ? font_shader_ : rect_shader_, shape, CombineToRect({}, size_pixels_),
       {{"mDst", placement}, {"source", batch.page}});
}

void Blitter::CommitShapes() {
  if (shapes_.positions.empty()) return;
  ShapeBatch batch = std::exchange(shapes_, {});
  std::vector<VertexStream> streams;
  streams.emplace_back("aDst", ShaderDataType::kFloatVec2, std::move(batch.positions));
  streams.emplace_back("aCol", ShaderDataType::kFloatVec4, std::move(batch.colors));
  const Shape shape{VertexBuffer(std::move(streams)), std::nullopt, DrawMode::kTriangles};
  Draw(shapes_shader_, shape, batch.clip,
       {{"mDst", ToScreen({1, 1}, {})}, {"Clip", InFramebuffer(batch.clip)}});
}

void Blitter::Draw(const ShaderProgram& program, const Shape& shape, Rect clip,
                   UniformBindings uniforms) {
  if (clip.Size().Area() == 0) return;
  if (std::exchange(scissor_, clip) != clip) {
    // A pixel wider all round: it only saves work, and the shaders make the exact cut.
    glScissor(clip.Min.X - 1, size_pixels_.H - clip.Max.Y - 1, clip.W() + 2, clip.H() + 2);
  }
  program.Draw(shape, uniforms);
  ++draw_calls_;
}

std::array<float, 4> Blitter::InFramebuffer(Rect rect) const {
  const Vec2 min = rect.Min.Vec2(), max = rect.Max.Vec2();
  return {min.X, size_pixels_.H - max.Y, max.X, size_pixels_.H - min.Y};
}

// From units of `scale` pixels at `origin` to OpenGL's -1 .. 1, whose y runs upwards.
Mat3 Blitter::ToScreen(Vec2 scale, Point origin) const {
  const float x = 2.0f / size_pixels_.W, y = -2.0f / size_pixels_.H;
  return {scale.X * x, 0, 0, 0, scale.Y * y, 0, origin.X * x - 1, origin.Y * y + 1, 1};
}

}  // namespace vexo::zunt::gl
