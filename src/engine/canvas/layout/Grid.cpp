/*
 * Places members in equal cells, whatever size they prefer. PreferredHeight and Arrange both count
 * columns with ColumnsIn, so they agree on the rows for the same width.
 */
#include "engine/canvas/layout/Grid.h"

#include "engine/reflect/Register.h"

namespace Engine {

float Grid::PreferredWidth() const {
  return Span(0, columns > 0 ? columns : static_cast<int>(Members().size())) + padding.Total().x;
}

float Grid::PreferredHeight(float width) const {
  const int across = ColumnsIn(width - padding.Total().x);
  // Rounds up: 7 members in 3 columns need (7 + 2) / 3 = 3 rows.
  return Span(1, (static_cast<int>(Members().size()) + across - 1) / across) + padding.Total().y;
}

void Grid::Arrange() {
  const Rect inner = Inner();
  const std::vector<RectTransform*> members = Members();
  const int count = static_cast<int>(members.size());
  const int across = ColumnsIn(inner.width);
  const Vec2 block(Span(0, across), Span(1, (count + across - 1) / across));
  const Vec2 corner = inner.Min() + (inner.Size() - block) * align.Middle();
  for (int i = 0; i < count; ++i) {
    const Vec2 step = Vec2(i % across, i / across) * (cell + spacing);
    // Y grows upwards, so rows step down from the top of the block.
    At(members, i)->SetSlot(Rect{corner.x + step.x, corner.y + block.y - cell.y - step.y, cell.x, cell.y});
  }
}

int Grid::ColumnsIn(float width) const {
  if (columns > 0)
    return columns;
  // A width of 320 holds (320 + 10) / 110 = 3 cells of 100 with gaps of 10; the 0.01 absorbs
  // rounding. The result is at least 1 because callers divide by it.
  return std::max(1, static_cast<int>((width + spacing.x + 0.01f) / std::max(cell.x + spacing.x, 1.f)));
}

float Grid::Span(int axis, int cells) const {
  return cells > 0 ? static_cast<float>(cells) * (cell[axis] + spacing[axis]) - spacing[axis] : 0;
}

ENGINE_REGISTER(Grid, type) {
  type.Base<Layout>().Field("cell", &Grid::cell).Field("spacing", &Grid::spacing).Field("columns", &Grid::columns);
}

} // namespace Engine
