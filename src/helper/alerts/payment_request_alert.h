#pragma once

#include <QString>

// The process-wide alarm for a waiter's payment request: the sound "payment_request_alert.wav"
// once and a banner with the waiter's message and an "ok". One alarm at a time; a request that
// comes while it is up is not shown.
class PaymentRequestAlert final {
public:
    PaymentRequestAlert() = delete;

    struct Options {
        int overlayRetryMs = 300;
    };

    static inline const char* soundAsset = "payment_request_alert.wav";

    static void trigger(const QString& message);
    static void stop();

    static bool isActive();
    static bool hasBanner();

    static void setOptions(Options options);
    static Options options();
};
