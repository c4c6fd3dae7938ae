#include "foundation/environment/PlatformFlags.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Record.h"

using namespace Engine;

namespace Nimbrel::Management {
namespace {

/// The platforms count up from 0, so each one's value is its bit.
constexpr int PlatformEntries = ListEnumerators(boost::describe::describe_enumerators<RuntimePlatform>()).size();
static_assert(PlatformEntries < PlatformFlags::MAXIMUM_PLATFORM_ENTRIES);

} // namespace

int PlatformFlags::GetPlatformMask(RuntimePlatform platform) {
  const int bit = static_cast<int>(platform);
  return bit >= 0 && bit < PlatformEntries ? 1 << bit : 0;
}

int PlatformFlags::AllPlatformsMask() {
  return (1 << PlatformEntries) - 1;
}

void PlatformFlags::AssignPlatforms(std::span<const RuntimePlatform> platforms) {
  mask = 0;
  for (const RuntimePlatform platform : platforms)
    mask |= GetPlatformMask(platform);
}

std::string PlatformFlags::ToString() const {
  if (mask == 0)
    return "Empty";
  if ((AllPlatformsMask() & ~mask) == 0)
    return "Everything";
  std::vector<std::string> names;
  for (const RuntimePlatform platform : EnumValues<RuntimePlatform>())
    if (HasFlag(platform))
      names.push_back(EnumName(platform));
  return Join(names, " | ");
}

void PlatformFlags::ReadJson(const JsonReader& reader) {
  if (reader.IsList())
    AssignPlatforms(reader.As<std::vector<RuntimePlatform>>());
  else
    mask = reader.IsText() ? GetPlatformMask(reader.As<RuntimePlatform>()) : reader.As<int>();
}

void PlatformFlags::WriteJson(JsonWriter writer) const {
  writer.SetInteger(mask);
}

} // namespace Nimbrel::Management
