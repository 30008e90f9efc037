#pragma once

#include <cstdint>

namespace mf {

class Engine;
class Log;

// Game time. The engine advances it once at the start of every frame.
// deltaTime = real delta x timeScale; the totals are sums of the deltas.
class Time {
 public:
  // Seconds of scaled game time this frame took.
  float deltaTime() const { return deltaTime_; }
  // Seconds of real time this frame took.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Scaled seconds since the engine started.
  double time() const { return time_; }
  // Real seconds since the engine started.
  double realtimeSinceStartup() const { return realTime_; }
  // Frames run so far; 0 before the first frame.
  std::int64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  // Takes effect from the next frame's delta. A scale that is negative, infinite or not a
  // number is refused with an error logged, and the old scale stays: one bad frame must not
  // poison the game clock for good.
  void SetTimeScale(float scale);

 private:
  friend class Engine;

  void SetLog(Log* log) { log_ = log; }

  // The engine's, once at the start of every frame.
  void Advance(double realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    unscaledDeltaTime_ = static_cast<float>(realDeltaSeconds);
    deltaTime_ = static_cast<float>(realDeltaSeconds * timeScale_);
    realTime_ += realDeltaSeconds;
    time_ += realDeltaSeconds * timeScale_;
    ++frameCount_;
  }

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double realTime_ = 0;
  std::int64_t frameCount_ = 0;
  Log* log_ = nullptr;
};

}  // namespace mf
