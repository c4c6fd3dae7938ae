#pragma once

namespace Kivo4 {

/// Marks the service that starts analytics, so that those who report to it can depend on it.
class IAnalyticsInitService {
public:
  virtual ~IAnalyticsInitService() = default;
};

} // namespace Kivo4
