// A curve of (time, value) keys with tangents, evaluated by cubic Hermite interpolation.
#pragma once

#include <vector>

#include "engine/core/registry.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

  std::vector<Keyframe> keys;        // sorted by time
  WrapMode preWrapMode = WrapMode::Clamp;   // before the first key
  WrapMode postWrapMode = WrapMode::Clamp;  // after the last key

  // 0 without keys; the only key's value with one key.
  float Evaluate(float time) const;
};

// Scene files: [[t, v], [t, v, inTangent, outTangent], ...] or
// {"keys": [...], "preWrapMode": "Clamp"|"Loop"|"PingPong", "postWrapMode": ...}.
template <>
struct FieldTraits<AnimationCurve> : PlainCopy<AnimationCurve> {
  static void Load(AnimationCurve& v, const Json& j, const LoadContext& c);
};

}  // namespace engine
