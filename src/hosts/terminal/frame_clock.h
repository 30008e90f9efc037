#pragma once

#include <chrono>

namespace mf::terminal {

// Paces the frame loop at a steady rate on real time and measures the rate achieved.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameClock(double framesPerSecond);

  // Sleeps until the next tick and returns the real seconds since the previous one. Ticks
  // fall on a fixed grid; after a stall longer than a frame the grid restarts from now
  // rather than running frames back to back to catch up.
  double WaitForNextTick();

  // Frames per second over the last half second or so; 0 until measured.
  double measuredFps() const { return fps_; }

 private:
  Clock::duration period_;
  Clock::time_point next_, last_, windowStart_;
  int windowFrames_ = 0;
  double fps_ = 0;
};

}  // namespace mf::terminal
