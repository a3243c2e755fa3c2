#pragma once

#include <QAbstractAnimation>

// The clock of every animation in the process while this lives, moved only by the case: a
// transition or a slide reads its time from here instead of the wall clock, so a case steps it
// to any moment and looks, and a busy machine that runs the events late changes nothing.
class SteppedAnimationClock final : public QAnimationDriver {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SteppedAnimationClock)

public:
    SteppedAnimationClock();
    ~SteppedAnimationClock() override;

    // Runs what is queued, then moves the clock on and lets every running animation take the
    // new time.
    void step(int ms);
    qint64 elapsed() const override { return _elapsedMs; }

private:
    qint64 _elapsedMs = 0;
};
