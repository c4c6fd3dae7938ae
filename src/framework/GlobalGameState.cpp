/*
 * Keeps one map from class to object, which lookup, saving and loading share. Saving walks the map
 * into a JSON list. Loading builds a second map from such a list and moves it in as the last step,
 * so objects handed out before a load are no longer the ones that get saved.
 */
#include "framework/GlobalGameState.h"

#include "engine/base/AppStatic.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

using namespace Engine;

namespace Nimbrel::GameFramework {

namespace {

constexpr std::string_view TypeMember = "$type";

using StateData = OrderedMap<const Type*, std::shared_ptr<Object>>;
AppStatic<StateData> stateData;

const Type& ReadType(const JsonReader& element) {
  const std::string name = element.RequiredMember(TypeMember).Text();
  const Type* type = App().Types().Find(name);
  if (!type || type->IsAbstract())
    element.Fail(fmt::format("there is no class '{}' to create", name));
  // Checked before the caller creates anything, so a name in the data cannot cause a class outside
  // `GameStateData` to be constructed.
  if (!type->Is<GameStateData>())
    element.Fail(fmt::format("'{}' is not game state data", name));
  return *type;
}

} // namespace

ENGINE_REGISTER(GameStateData, type) {
  type.Base<Object>();
}

std::shared_ptr<Object> GlobalGameState::GetData(const Type& type) {
  if (!stateData->contains(&type))
    (*stateData)[&type] = type.Create();
  return stateData->at(&type);
}

Json GlobalGameState::SerializeData() {
  Json list = Json::array();
  for (const auto& [type, object] : *stateData) {
    const JsonWriter element = JsonWriter(list).Append();
    WriteFields(element, *object);
    element.Member(TypeMember).SetText(type->QualifiedName());
  }
  return list;
}

void GlobalGameState::DeserializeData(std::string_view json) {
  const ReadOptions options{.source = "global game state"};
  const Json root = ParseJson(json, options.source);
  const JsonReader list(root, options);

  StateData read;
  // A null root skips the loop, and the still empty map then replaces the old one.
  for (std::size_t i = 0; !list.IsNull() && i < list.Size(); ++i) {
    const Type& type = ReadType(list[i]);
    // Two elements with the same "$type" throw at the second, before its fields are read.
    if (read.contains(&type))
      throw InvalidOperationException(
          fmt::format("Multiple objects with the same type ({}) parsed from JSON data", type.Name()));
    ReadFields(list[i], *(read[&type] = type.Create()), {TypeMember});
  }
  *stateData = std::move(read);
}

} // namespace Nimbrel::GameFramework
