/*
 * Stacks members downwards from the top of the padded rectangle. Measuring and arranging share
 * PreferredHeights, which first settles each member's width, because a height may depend on it.
 * Arrange then lets ShareOut hand spare height to flexing members before it places the slots.
 */
#include "engine/canvas/layout/Column.h"

#include "engine/reflect/Register.h"

namespace Engine {

namespace {

float WidthOf(const RectTransform& member, float room) {
  return member.HasOwnSize(0) ? member.PreferredWidth() : room;
}

std::vector<float> PreferredHeights(std::span<RectTransform* const> members, float room) {
  std::vector<float> heights;
  for (const RectTransform* member : members)
    heights.push_back(member->PreferredHeight(WidthOf(*member, room)));
  return heights;
}

} // namespace

float Column::PreferredWidth() const {
  float width = 0;
  for (const RectTransform* member : Members())
    width = std::max(width, member->PreferredWidth());
  return width + padding.Total().x;
}

float Column::PreferredHeight(float width) const {
  return Extent(PreferredHeights(Members(), width - padding.Total().x), spacing) + padding.Total().y;
}

void Column::Arrange() {
  const Rect inner = Inner();
  const std::vector<RectTransform*> members = Members();
  std::vector<float> heights = PreferredHeights(members, inner.width);
  ShareOut(members, 1, inner.height, spacing, heights);
  // Y grows upwards, so `top` starts high and falls. With an inner height of 100, contents of 60
  // and a middle of 0.5 it starts 20 below the upper edge.
  float top = inner.Max().y - (inner.height - Extent(heights, spacing)) * (1 - align.Middle().y);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const float width = WidthOf(*members[i], inner.width);
    members[i]->SetSlot(Rect{inner.x + (inner.width - width) * align.Middle().x, top - heights[i], width, heights[i]});
    top -= heights[i] + spacing;
  }
}

ENGINE_REGISTER(Column, type) {
  type.Base<Layout>().Field("spacing", &Column::spacing);
}

} // namespace Engine
