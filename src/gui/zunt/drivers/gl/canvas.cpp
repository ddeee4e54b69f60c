#include "gui/zunt/drivers/gl/canvas.h"

#include "gui/zunt/drivers/gl/context.h"
#include "gui/zunt/drivers/gl/polygon_shapes.h"

namespace vexo::zunt::gl {
namespace {

Size Usable(Size size) {
  if (size.W > 0) return {size.W, size.H < 0 ? size.W : size.H};
  return size.H > 0 ? Size{size.H, size.H} : Size{1, 1};
}

}  // namespace

Canvas::Canvas(zunt::Size size) : size_dips_(Usable(size)) {}

void Canvas::Complete() {
  if (built_) Panic("Complete() called twice");
  if (building_push_count_ != 0) {
    Panic(fmt::format("Push() count was {} when calling Complete", building_push_count_));
  }
  built_ = true;
}

void Canvas::Push() {
  ++building_push_count_;
  AppendOp("Push", [](Context& context) { context.Push(); });
}

void Canvas::Pop() {
  --building_push_count_;
  AppendOp("Pop", &Context::Pop);
}

void Canvas::AddClip(Rect rect) {
  AppendOp("AddClip", [rect](Context& context) { context.AddClip(rect); });
}

void Canvas::DrawCanvas(const CanvasPtr& canvas, Point offset) {
  AppendOp("DrawCanvas", [child = Require<Canvas>(canvas, "Canvas"), offset](Context& context) {
    context.Push(offset);
    child->Draw(context);
    context.Pop();
  });
}

void Canvas::DrawLines(const Polygon& lines, Pen pen) {
  RequireOpen("DrawLines");
  if (pen.Width != 0) AppendShape(OpenPolyToShape(lines, pen.Width), pen.Color);
}

void Canvas::DrawPolygon(const Polygon& polygon, Pen pen, Brush brush) {
  RequireOpen("DrawPolygon");
  auto [fill, edge] = ClosedPolyToShape(polygon, pen.Width);
  AppendShape(std::move(fill), brush.Color);
  if (pen.Width != 0) AppendShape(std::move(edge), pen.Color);
}

void Canvas::DrawRect(Rect rect, Brush brush) {
  AppendOp("DrawRect", [rect, brush](Context& context) { context.DrawRect(rect, brush.Color); });
}

void Canvas::DrawRunes(const FontPtr& font, std::u32string_view runes,
                       std::span<const Point> points, Color color) {
  if (runes.size() != points.size()) {
    Panic(fmt::format(
        "there must be the same number of runes to offsets. got {} runes and {} offsets",
        runes.size(), points.size()));
  }
  AppendOp("DrawRunes", [own = Require<Font>(font, "Font"), text = std::u32string(runes),
                         places = std::vector(points.begin(), points.end()), color](
                            Context& context) { context.DrawRunes(*own, text, places, color); });
}

void Canvas::DrawTexture(const TexturePtr& texture, Rect rect) {
  AppendOp("DrawTexture", [own = Require<Texture>(texture, "Texture"), rect](Context& context) {
    context.DrawTexture(*own, rect);
  });
}

void Canvas::Draw(Context& context) const {
  for (const Op& op : ops_) op(context);
}

void Canvas::RequireOpen(std::string_view operation) const {
  if (built_) Panic(fmt::format("{}() called after Complete()", operation));
}

void Canvas::AppendOp(std::string_view operation, Op op) {
  RequireOpen(operation);
  ops_.push_back(std::move(op));
}

void Canvas::AppendShape(std::optional<Shape> shape, Color color) {
  if (!shape || color.A <= 0) return;
  ops_.push_back(
      [own = std::move(*shape), color](Context& context) { context.DrawShape(own, color); });
}

}  // namespace vexo::zunt::gl
