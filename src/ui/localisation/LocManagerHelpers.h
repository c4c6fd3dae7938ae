#pragma once

#include "ui/helpers/CollectionHelpers.h"
#include "ui/helpers/HierarchyHelpers.h"

/// The searches that the localisation library offers are those of the general toolbox.
namespace Nimbrel::Localisation::LocManagerHelpers {

using Helpers::Find;
using Helpers::FindComponentInHierarchyEvenIfInactive;
using Helpers::FindComponentsInHierarchyEvenIfInactive;
using Helpers::GetPersistentRootObjects;

} // namespace Nimbrel::Localisation::LocManagerHelpers
