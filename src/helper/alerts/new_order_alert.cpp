/*
 * Runs the new-order alarm from one process-wide State. trigger claims the active flag, starts the
 * sound and asks the overlay for the banner, whose "ok" leads to stop, which takes everything
 * down. The overlay's retries read the flag, so it must be set before the banner is requested.
 * Without a player or banner factory in the container, that part of the alarm is left out.
 */
#include "helper/alerts/new_order_alert.h"

#include <QTimer>

#include <memory>

#include "helper/alerts/alert_banner_factory.h"
#include "helper/alerts/alert_overlay.h"
#include "helper/get_di.h"
#include "platform/audio_player.h"

namespace {

struct State {
    NewOrderAlert::Options options;
    std::unique_ptr<AudioPlayer> player;
    std::unique_ptr<QTimer> repeatTimer;
    AlertOverlay banner;
    bool active = false;
};

State& state() {
    static State s;
    return s;
}

void ring() {
    if (State& s = state(); s.player)
        s.player->play(QString::fromLatin1(NewOrderAlert::soundAsset));
}

void startSound(bool continuous) {
    State& s = state();
    // A new player each time, so two sounds never play over each other.
    if (s.player) s.player->stop();
    s.player.reset();
    if (auto* factory = Get::tryFind<AudioPlayerFactory>()) s.player = factory->create();
    ring();
    s.repeatTimer.reset();
    if (continuous) {
        // With the default interval of 4000 ms the sound starts at 0, 4 and 8 seconds and so on;
        // options changed meanwhile count from the next start.
        s.repeatTimer = std::make_unique<QTimer>();
        s.repeatTimer->setInterval(s.options.repeatIntervalMs);
        QObject::connect(s.repeatTimer.get(), &QTimer::timeout, [] { ring(); });
        s.repeatTimer->start();
    }
}

ViewFactory makeBanner() {
    auto* factory = Get::tryFind<AlertBannerFactory>();
    // An empty factory makes AlertOverlay give up at once instead of retrying.
    if (!factory) return {};
    return factory->newOrderBanner([] { NewOrderAlert::stop(); });
}

}  // namespace

void NewOrderAlert::trigger(Trigger request) {
    State& s = state();
    // Only what lasts until someone acknowledges it claims the flag. A single sound without a
    // banner passes by and leaves isActive as it was.
    if (request.showBanner || (request.playSound && request.continuousSound)) {
        if (s.active) return;
        s.active = true;
    }
    if (request.playSound) startSound(request.continuousSound);
    if (request.showBanner) {
        s.banner.show(
            makeBanner, [] { return state().active; }, s.options.overlayRetryMs);
    }
}

void NewOrderAlert::stop() {
    State& s = state();
    s.repeatTimer.reset();
    if (s.player) s.player->stop();
    s.player.reset();
    s.banner.remove();
    s.active = false;
}

bool NewOrderAlert::isActive() {
    return state().active;
}

bool NewOrderAlert::hasBanner() {
    return state().banner.isShown();
}

bool NewOrderAlert::isRepeating() {
    return state().repeatTimer && state().repeatTimer->isActive();
}

void NewOrderAlert::setOptions(Options options) {
    state().options = options;
}

NewOrderAlert::Options NewOrderAlert::options() {
    return state().options;
}
