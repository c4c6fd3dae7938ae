// What authoring tools read from content and from class declarations. None of it acts while the game runs.
#pragma once

#include "engine/base/Strings.h"
#include "engine/reflect/Record.h"

namespace Nimbrel {

/// Names an asset that only an editor can resolve, so that the game never loads it.
template <class T> struct EditorOnlyResource {
  std::string AssetPath() const { return {}; }
  std::shared_ptr<T> Asset() const { return nullptr; }
  operator std::shared_ptr<T>() const { return Asset(); }

  std::string serialisedGUID;

  ENGINE_RECORD(serialisedGUID);
};

struct InspectorRegionAttribute {
  static constexpr char NewLineSplitters = '\n';

  explicit InspectorRegionAttribute(std::string_view label, int drawOrder = 0, int spacesAfterRegion = 0)
      : FullDisplayLabel(Engine::Replace(label, "\t", "    ")),
        DisplayLabelPerLine(Engine::Split(FullDisplayLabel, NewLineSplitters)), DrawOrder(drawOrder),
        SpacesAfterRegion(spacesAfterRegion) {}

  int LinesCount() const { return static_cast<int>(DisplayLabelPerLine.size()); }

  std::string FullDisplayLabel;
  std::vector<std::string> DisplayLabelPerLine;
  int DrawOrder;
  int SpacesAfterRegion;
};

struct HandledInCustomInspectorAttribute {};

struct AddressableAttribute {
  const Engine::Type* TypeToSeek = nullptr;
  std::string AddressableGroup;
};

struct EnumDropdownAttribute {
  std::span<const Engine::Enumerator> EnumType;
  bool DrawAlphabeticalOrder = false;
};

} // namespace Nimbrel
