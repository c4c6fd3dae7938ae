// The rows of a list are copies of a hidden template that lies among them, and are told from it by their names.
#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

inline constexpr std::string_view ClonedRowPrefix = "Cloned-";

/// The copy is active, and last in its list.
template <class Row>
Engine::Ref<Row> CloneRow(const Engine::Ref<Row>& rowTemplate, const Engine::Ref<Engine::GameObject>& holder,
                          const std::string& name) {
  const Engine::Ref<Row> row = Engine::Instantiate(rowTemplate, holder, {.active = true});
  row->Owner().SetName(std::string(ClonedRowPrefix) + name);
  return row;
}

inline void DestroyClonedRows(const Engine::GameObject& holder) {
  for (const Engine::Ref<Engine::GameObject>& row : holder.Children())
    if (row->Name().starts_with(ClonedRowPrefix))
      row->Destroy();
}

} // namespace Kivo4
