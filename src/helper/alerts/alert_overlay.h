#pragma once

#include <functional>

#include "helper/navigation/navigation.h"

// The banner of one alarm as an overlay of the navigator: shown once, looked for again while the
// window has no navigator yet, and forgotten when anything closes it.
class AlertOverlay final {
public:
    AlertOverlay() = default;
    AlertOverlay(const AlertOverlay&) = delete;
    AlertOverlay& operator=(const AlertOverlay&) = delete;

    // Shows what `make` builds unless a banner is up. Without a navigator it tries again every
    // retryMs for as long as keepTrying answers true.
    void show(std::function<ViewFactory()> make, std::function<bool()> keepTrying, int retryMs);
    // Removes the banner and ends the retries.
    void remove();
    bool isShown() const { return _view != nullptr; }

private:
    void attempt();

    std::function<ViewFactory()> _make;
    std::function<bool()> _keepTrying;
    int _retryMs = 300;
    const QWidget* _view = nullptr;
    // Counts removals, so a retry or a closing that belongs to an earlier banner does nothing.
    unsigned _generation = 0;
};
