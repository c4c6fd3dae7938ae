/*
 * Shows an overlay while a task runs and passes on its failure.
 */
#include "screens/PurchaseWait.h"

#include "core/constants/UIPanelIds.h"
#include "ui/panels/UIPanel.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using Nimbrel::UIPanels::UIPanel;

namespace Kivo4 {

Task<> BehindPurchaseOverlay(TaskBase task) {
  UIPanel::PanelService().Show(UIPanelIds::PurchaseLoadingScreen);
  // Settled returns the failure instead of throwing, so the overlay is always hidden first.
  const Error error = co_await task.Settled();
  UIPanel::PanelService().Hide(UIPanelIds::PurchaseLoadingScreen);
  if (error)
    error.Throw();
}

} // namespace Kivo4
