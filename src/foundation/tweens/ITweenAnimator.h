/*
 * Lets callers ask an animator whether it is running, without knowing its type.
 */
#pragma once

namespace Nimbrel::Tweening {

class ITweenAnimator {
public:
  virtual ~ITweenAnimator() = default;

  virtual bool IsAnimating() const = 0;
};

} // namespace Nimbrel::Tweening
