#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gui/zunt/canvas.h"
#include "gui/zunt/drivers/gl/shape.h"
#include "platform/result.h"

namespace vexo::zunt::gl {

class Context;

/// A list of drawing operations. What costs time is done once, as the UI thread records them; the
/// main thread replays them for each frame. Every misuse stops the program.
class Canvas final : public zunt::Canvas {
 public:
  /// A side that is unusable takes the length of the other, or 1.
  explicit Canvas(zunt::Size size);

  zunt::Size Size() const override { return size_dips_; }
  void Complete() override;

  void Push() override;
  void Pop() override;
  void AddClip(Rect rect) override;

  void DrawCanvas(const CanvasPtr& canvas, Point offset) override;
  void DrawLines(const Polygon& lines, Pen pen) override;
  void DrawPolygon(const Polygon& polygon, Pen pen, Brush brush) override;
  void DrawRect(Rect rect, Brush brush) override;
  void DrawRunes(const FontPtr& font, std::u32string_view runes, std::span<const Point> points,
                 Color color) override;
  void DrawTexture(const TexturePtr& texture, Rect rect) override;

  void Draw(Context& context) const;

 private:
  using Op = std::function<void(Context&)>;

  void RequireOpen(std::string_view operation) const;
  void AppendOp(std::string_view operation, Op op);
  void AppendShape(std::optional<Shape> shape, Color color);

  zunt::Size size_dips_;
  std::vector<Op> ops_;
  bool built_ = false;
  int building_push_count_ = 0;
};

/// The object as this driver's own type. Stops the program when it is null or another driver's.
template <typename Own, typename Interface>
std::shared_ptr<Own> Require(const std::shared_ptr<Interface>& object, std::string_view kind) {
  if (!object) Panic(fmt::format("{} cannot be nil", kind));
  auto own = std::dynamic_pointer_cast<Own>(object);
  if (!own) Panic(fmt::format("{} belongs to another driver", kind));
  return own;
}

}  // namespace vexo::zunt::gl
