#pragma once

#include "engine/base/Json.h"
#include "support/Driver.h"
#include "ui/panels/UIPanelService.h"

namespace Testing {

/// Starts the panel service, and no other, with just these panels: each the key of a template, or its JSON.
/// `settings` overrides members of the `UIPanelSettings`.
Nimbrel::UIPanels::UIPanelService& StartPanels(Driver& driver, const std::vector<std::string>& panels,
                                               std::string_view settings = "{}");

/// Only makes the template "TestPanelService" of such a service, for a test that starts others beside it.
void SupplyPanelService(const std::vector<std::string>& panels, std::string_view settings = "{}");

} // namespace Testing
