#pragma once

#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// Children from left to right. One without a height of its own is as high as the row; those without a width give way
/// when the row is too short.
class Row final : public Layout {
public:
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

private:
  void Arrange() override;
  std::vector<float> Widths(std::span<RectTransform* const> members, float room) const;

  float spacing = 0;

  ENGINE_TYPE(Row);
};

} // namespace Engine
