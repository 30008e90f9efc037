/*
 * Sleeps to a steady schedule, returns the real time between ticks and averages the frame rate
 * over windows of at least half a second.
 */
#include "hosts/terminal/frame_clock.h"

#include <thread>

namespace mf::terminal {

FrameClock::FrameClock(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      next_(Clock::now() + period_),
      last_(Clock::now()),
      windowStart_(last_) {}

double FrameClock::WaitForNextTick() {
  std::this_thread::sleep_until(next_);
  const Clock::time_point now = Clock::now();
  next_ += period_;
  // With a 10 ms period, a tick due at 10 that wakes at 25 gets its next deadline at 35, not 20.
  if (next_ <= now) next_ = now + period_;
  const double delta = std::chrono::duration<double>(now - last_).count();
  last_ = now;

  ++windowFrames_;
  const double window = std::chrono::duration<double>(now - windowStart_).count();
  if (window >= 0.5) {
    fps_ = windowFrames_ / window;
    windowFrames_ = 0;
    windowStart_ = now;
  }
  return delta;
}

}  // namespace mf::terminal
