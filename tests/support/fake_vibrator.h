#pragma once

#include "platform/vibrator.h"

// A vibrator that counts how often it was asked to vibrate.
class FakeVibrator final : public Vibrator {
public:
    bool canVibrate = true;
    int vibrations = 0;

    bool hasVibrator() const override { return canVibrate; }
    void vibrate() override { ++vibrations; }
};
