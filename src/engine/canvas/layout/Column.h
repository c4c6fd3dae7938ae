#pragma once

#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// Children from top to bottom. One without a width of its own is as wide as the column.
class Column final : public Layout {
public:
  Column() { align = {{0.5f, 1}, {0.5f, 1}}; }

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

private:
  void Arrange() override;

  float spacing = 0;

  ENGINE_TYPE(Column);
};

} // namespace Engine
