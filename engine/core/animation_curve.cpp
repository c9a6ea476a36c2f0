// Curve evaluation and its scene-file form.
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Reads a curve from scene JSON and evaluates it at a given time. Load accepts a bare key array or
// an object with wrap modes and stores the keys sorted by time, an order that Evaluate's binary
// search depends on. Evaluate first brings a time outside the keys back into their range with
// Wrap, then blends the two keys around it.
float Wrap(float t, float start, float end, WrapMode mode) {
  const float length = end - start;
  if (length <= 0.0f || mode == WrapMode::Clamp) return std::clamp(t, start, end);
  // With keys from 1 to 3, time 4.5 gives u = 1.5 and so 2.5 under Loop; PingPong has a period of
  // 4, so u = 3.5 folds back to 0.5 and gives 1.5.
  float u = std::fmod(t - start, mode == WrapMode::Loop ? length : 2.0f * length);
  // fmod keeps the sign of its first argument, so times before the start need one period added.
  if (u < 0.0f) u += mode == WrapMode::Loop ? length : 2.0f * length;
  if (mode == WrapMode::PingPong && u > length) u = 2.0f * length - u;
  return start + u;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1) return keys.front().value;
  const float first = keys.front().time, last = keys.back().time;
  if (time < first) time = Wrap(time, first, last, preWrapMode);
  if (time > last) time = Wrap(time, first, last, postWrapMode);
  // upper_bound passes every key at this exact time, so of keys sharing a time the last one starts
  // the segment.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a step
  const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. At s = 0.5
  // the two values weigh 0.5 each and the scaled tangents 0.125 and -0.125.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * dt * b.inTangent;
}

void FieldTraits<AnimationCurve>::Load(AnimationCurve& v, const Json& j, const LoadContext& c) {
  const Json* keys = &j;
  AnimationCurve curve;
  if (j.is_object()) {
    auto mode = [&](const char* key, WrapMode& out) {
      if (!j.contains(key)) return;
      const std::string m = j[key].is_string() ? j[key].get<std::string>() : "";
      if (m == "Clamp") out = WrapMode::Clamp;
      else if (m == "Loop") out = WrapMode::Loop;
      else if (m == "PingPong") out = WrapMode::PingPong;
      else c.Fail(std::string(key) + " must be \"Clamp\", \"Loop\" or \"PingPong\"");
    };
    mode("preWrapMode", curve.preWrapMode);
    mode("postWrapMode", curve.postWrapMode);
    if (!j.contains("keys")) c.Fail("a curve needs \"keys\"");
    keys = &j["keys"];
  }
  if (!keys->is_array()) c.Fail("a curve is an array of keys [time, value(, inTangent, outTangent)]");
  for (const Json& k : *keys) {
    Keyframe f;
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      float parts[4] = {0, 0, 0, 0};
      for (std::size_t i = 0; i < k.size(); ++i) LoadNumber(parts[i], k[i], c);
      f = {parts[0], parts[1], parts[2], parts[3]};
    } else if (k.is_object()) {
      for (auto it = k.begin(); it != k.end(); ++it) {
        float* dst = it.key() == "time" ? &f.time : it.key() == "value" ? &f.value
                   : it.key() == "inTangent" ? &f.inTangent : it.key() == "outTangent" ? &f.outTangent : nullptr;
        // c.Fail must not return here, since dst is dereferenced next.
        if (!dst) c.Fail("unknown key field '" + it.key() + "'");
        LoadNumber(*dst, *it, c);
      }
    } else {
      c.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
    }
    curve.keys.push_back(f);
  }
  // A stable sort keeps keys with equal times in file order, which decides the value at a jump.
  std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  v = std::move(curve);
}

}  // namespace engine
