/*
 * Picks the children that take part, measures a line of sizes and splits spare room. ShareOut
 * expects the preferred sizes in `sizes`, one for each member, and changes them in place.
 */
#include "engine/canvas/layout/Layout.h"

#include "engine/reflect/Register.h"

namespace Engine {

std::vector<RectTransform*> Layout::Members() const {
  std::vector<RectTransform*> members;
  for (const auto& child : Owner().ChildrenView())
    if (RectTransform* member = child->ActiveSelf() ? child->GetOrAddComponent<RectTransform>().Get() : nullptr)
      if (!member->IgnoresLayout())
        members.push_back(member);
  return members;
}

float Layout::Extent(std::span<const float> sizes, float spacing) {
  // Empty is handled apart because size() - 1 would wrap around.
  return sizes.empty() ? 0
                       : std::accumulate(sizes.begin(), sizes.end(), spacing * static_cast<float>(sizes.size() - 1));
}

void Layout::ShareOut(std::span<RectTransform* const> members, int axis, float room, float spacing,
                      std::span<float> sizes) {
  float flex = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    flex += members[i]->Flex();
    // A flexing member without a size of its own starts from nothing. In a room of 300 without
    // gaps, beside a fixed 100, flexes of 1 and 3 get 50 and 150.
    if (members[i]->Flex() > 0 && !members[i]->HasOwnSize(axis))
      sizes[i] = 0;
  }
  const float left = room - Extent(sizes, spacing);
  if (flex > 0 && left > 0)
    for (std::size_t i = 0; i < members.size(); ++i)
      sizes[i] += left * members[i]->Flex() / flex;
}

ENGINE_REGISTER(Layout, type) {
  type.Base<Widget>().Field("padding", &Layout::padding).Field("align", &Layout::align);
}

} // namespace Engine
