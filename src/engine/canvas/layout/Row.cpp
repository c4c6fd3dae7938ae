/*
 * Lays members side by side. Widths is the shared step: it takes the preferred widths, lets
 * flexing members grow into spare room, and shrinks the yielding ones when the room is too small.
 * PreferredHeight and Arrange both use it, so for the same room heights are measured at the widths
 * that members get.
 */
#include "engine/canvas/layout/Row.h"

#include "engine/reflect/Register.h"

namespace Engine {

namespace {

std::vector<float> PreferredWidths(std::span<RectTransform* const> members) {
  std::vector<float> widths;
  for (const RectTransform* member : members)
    widths.push_back(member->PreferredWidth());
  return widths;
}

} // namespace

float Row::PreferredWidth() const {
  return Extent(PreferredWidths(Members()), spacing) + padding.Total().x;
}

float Row::PreferredHeight(float width) const {
  const std::vector<RectTransform*> members = Members();
  const std::vector<float> widths = Widths(members, width - padding.Total().x);
  float height = 0;
  for (std::size_t i = 0; i < members.size(); ++i)
    height = std::max(height, members[i]->PreferredHeight(widths[i]));
  return height + padding.Total().y;
}

std::vector<float> Row::Widths(std::span<RectTransform* const> members, float room) const {
  std::vector<float> widths = PreferredWidths(members);
  ShareOut(members, 0, room, spacing, widths);

  // Rounding must not squeeze a label that just fits onto a second line.
  const float excess = Extent(widths, spacing) - room;
  if (excess < 0.01f)
    return widths;
  float yielding = 0;
  for (std::size_t i = 0; i < members.size(); ++i)
    yielding += members[i]->HasOwnSize(0) ? 0 : widths[i];
  // Yielding members all lose the same part. With a room of 200, a fixed 100 and yielding 150 and
  // 50, the excess is 100 of 200, so they become 75 and 25. If the excess is more than they have,
  // the clamp leaves them at zero and the row overflows.
  for (std::size_t i = 0; i < members.size(); ++i)
    if (!members[i]->HasOwnSize(0) && yielding > 0)
      widths[i] *= Clamp01(1 - excess / yielding);
  return widths;
}

void Row::Arrange() {
  const Rect inner = Inner();
  const std::vector<RectTransform*> members = Members();
  const std::vector<float> widths = Widths(members, inner.width);
  float x = inner.x + (inner.width - Extent(widths, spacing)) * align.Middle().x;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const float height = members[i]->HasOwnSize(1) ? members[i]->PreferredHeight(widths[i]) : inner.height;
    members[i]->SetSlot(Rect{x, inner.y + (inner.height - height) * align.Middle().y, widths[i], height});
    x += widths[i] + spacing;
  }
}

ENGINE_REGISTER(Row, type) {
  type.Base<Layout>().Field("spacing", &Row::spacing);
}

} // namespace Engine
