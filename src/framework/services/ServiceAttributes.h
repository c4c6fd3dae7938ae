// The declarations that the service container reads from the type registry. `DeclareService` writes them. A class's
// own declaration replaces that of its base.
#pragma once

#include <vector>

namespace Engine {
class Type;
}

namespace Nimbrel::GameFramework {

using TypeList = std::vector<const Engine::Type*>;

struct DependsOnAttribute {
  TypeList Types;
};
struct InitPrecedesAttribute {
  TypeList Types;
};
struct InjectAttribute {
  TypeList Types;
};
struct InjectOptionalAttribute {
  TypeList Types;
};
/// Not inherited.
struct OptionalAttribute {};
struct TestServiceAttribute {};

} // namespace Nimbrel::GameFramework
