#pragma once

#include <string>
#include <vector>

#include "gui/zunt/canvas.h"

namespace vexo::test {

/// One thing that was drawn.
struct Drawn {
  enum class Kind { kRect, kPolygon, kLines, kText, kTexture };

  Kind kind;
  zunt::Rect bounds;
  zunt::Color color;  ///< Of the fill or the text.
  zunt::Pen pen;
  std::string text;
  zunt::Rect clip;
};

/// A canvas that tells what was drawn on it, and fails the test when it is misused.
class RecordingCanvas final : public zunt::Canvas {
 public:
  explicit RecordingCanvas(zunt::Size size) : size_(size) {}

  /// In drawing order, with nested canvases resolved into this one's coordinates.
  const std::vector<Drawn>& Drawing() const { return drawing_; }

  zunt::Size Size() const override { return size_; }
  void Complete() override;
  void Push() override { clips_.push_back(clips_.back()); }
  void Pop() override;
  void AddClip(zunt::Rect rect) override;
  void DrawCanvas(const zunt::CanvasPtr& canvas, zunt::Point offset) override;
  void DrawLines(const zunt::Polygon& lines, zunt::Pen pen) override;
  void DrawPolygon(const zunt::Polygon& polygon, zunt::Pen pen, zunt::Brush brush) override;
  void DrawRect(zunt::Rect rect, zunt::Brush brush) override;
  void DrawRunes(const zunt::FontPtr& font, std::u32string_view runes,
                 std::span<const zunt::Point> points, zunt::Color color) override;
  void DrawTexture(const zunt::TexturePtr& texture, zunt::Rect rect) override;

 private:
  static constexpr int kFar = 1 << 28;
  static constexpr zunt::Rect kUnclipped = zunt::NewRect(-kFar, -kFar, kFar, kFar);

  void Record(Drawn drawn, zunt::Rect clip = kUnclipped);

  zunt::Size size_;
  std::vector<Drawn> drawing_;
  std::vector<zunt::Rect> clips_{kUnclipped};
  bool complete_ = false;
};

}  // namespace vexo::test
