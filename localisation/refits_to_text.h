// Implemented by components that must re-fit themselves after their text changes (the curved
// title text); the lookup calls it right after setting a text.
#pragma once

class RefitsToText {
 public:
  virtual ~RefitsToText() = default;
  virtual void RefreshCurve() = 0;
};
