#pragma once

#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// Children in equal cells, row by row from the top-left.
class Grid final : public Layout {
public:
  Grid() { align = {{0.5f, 1}, {0.5f, 1}}; }

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

private:
  void Arrange() override;
  int ColumnsIn(float width) const;
  /// Of so many cells, with the gaps between them.
  float Span(int axis, int cells) const;

  Vec2 cell{100};
  Vec2 spacing{0};
  /// 0 takes as many as fit.
  int columns = 0;

  ENGINE_TYPE(Grid);
};

} // namespace Engine
