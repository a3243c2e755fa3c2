/*
 * Sounds once and shows a banner for a payment request, with a process-wide state of its own,
 * apart from the new-order alarm's. trigger claims the active flag, plays the sound and gives the
 * overlay a maker for the banner; the banner's "ok" comes back through stop, which frees the state
 * for the next request.
 */
#include "helper/alerts/payment_request_alert.h"

#include <memory>

#include "helper/alerts/alert_banner_factory.h"
#include "helper/alerts/alert_overlay.h"
#include "helper/get_di.h"
#include "platform/audio_player.h"

namespace {

struct PaymentRequestState {
    PaymentRequestAlert::Options options;
    std::unique_ptr<AudioPlayer> player;
    AlertOverlay banner;
    bool active = false;
};

PaymentRequestState& paymentRequestState() {
    static PaymentRequestState s;
    return s;
}

}  // namespace

void PaymentRequestAlert::trigger(const QString& message) {
    PaymentRequestState& s = paymentRequestState();
    // The flag outlives the sound and is cleared by stop alone; a request that arrives before then
    // is dropped together with its message.
    if (s.active) return;
    s.active = true;
    if (s.player) s.player->stop();
    s.player.reset();
    if (auto* factory = Get::tryFind<AudioPlayerFactory>()) {
        s.player = factory->create();
        if (s.player) s.player->play(QString::fromLatin1(soundAsset));
    }
    // The message is captured by value because the banner may be built by a later retry, when the
    // caller's string can be gone. The second function ends those retries once stop has cleared
    // the flag.
    s.banner.show(
        [message]() -> ViewFactory {
            auto* factory = Get::tryFind<AlertBannerFactory>();
            if (!factory) return {};
            return factory->paymentRequestBanner(message, [] { PaymentRequestAlert::stop(); });
        },
        [] { return paymentRequestState().active; }, s.options.overlayRetryMs);
}

void PaymentRequestAlert::stop() {
    PaymentRequestState& s = paymentRequestState();
    if (s.player) s.player->stop();
    s.player.reset();
    s.banner.remove();
    s.active = false;
}

bool PaymentRequestAlert::isActive() {
    return paymentRequestState().active;
}

bool PaymentRequestAlert::hasBanner() {
    return paymentRequestState().banner.isShown();
}

void PaymentRequestAlert::setOptions(Options options) {
    paymentRequestState().options = options;
}

PaymentRequestAlert::Options PaymentRequestAlert::options() {
    return paymentRequestState().options;
}
