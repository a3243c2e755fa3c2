#include "support/stepped_animation_clock.h"

#include "support/event_loop.h"

SteppedAnimationClock::SteppedAnimationClock() {
    install();
}

SteppedAnimationClock::~SteppedAnimationClock() {
    uninstall();
}

void SteppedAnimationClock::step(int ms) {
    // An animation just started takes its first time on a queued call: it runs first, so the
    // step counts from the start.
    EventLoop::runQueued();
    _elapsedMs += ms;
    advance();
}
