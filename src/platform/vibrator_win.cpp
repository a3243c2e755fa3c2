#include "platform/vibrator.h"

namespace {

// Desktop machines carry no vibration motor.
class DesktopVibrator final : public Vibrator {
public:
    bool hasVibrator() const override { return false; }
    void vibrate() override {}
};

}  // namespace

std::unique_ptr<Vibrator> Vibrator::createDefault() {
    return std::make_unique<DesktopVibrator>();
}
