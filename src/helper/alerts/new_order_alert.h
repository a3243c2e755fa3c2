#pragma once

// The process-wide alarm for a new order: the sound "notification.mp3", by default again every
// few seconds until someone acknowledges it, and a banner with an "ok" that silences it. One
// alarm at a time; the banner floats above the screens as an overlay of the navigator.
class NewOrderAlert final {
public:
    NewOrderAlert() = delete;

    struct Options {
        int repeatIntervalMs = 4'000;
        // How often to look again for the navigator while the window is still being built.
        int overlayRetryMs = 300;
    };

    struct Trigger {
        bool continuousSound = true;
        bool playSound = true;
        bool showBanner = true;
    };

    static inline const char* soundAsset = "notification.mp3";

    // While an alarm is active, a trigger asking for a banner or a repeated sound does nothing; a
    // single sound without banner always rings.
    static void trigger(Trigger request);
    static void trigger() { trigger(Trigger{}); }
    // Silences the alarm and removes its banner; the banner's "ok".
    static void stop();

    static bool isActive();
    static bool hasBanner();
    // Whether the sound is being repeated.
    static bool isRepeating();

    static void setOptions(Options options);
    static Options options();
};
