#pragma once

#include <memory>

// The device's vibration, for the feel of a completed slide. A desk PC has no vibrator.
class Vibrator {
public:
    virtual ~Vibrator() = default;

    virtual bool hasVibrator() const = 0;
    // Once, briefly; does nothing where there is no vibrator.
    virtual void vibrate() = 0;

    static std::unique_ptr<Vibrator> createDefault();
};
