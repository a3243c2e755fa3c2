#pragma once

#include "platform/connectivity.h"

// A connectivity watcher that a test drives: report() emits what the system would.
class FakeConnectivity final : public Connectivity {
public:
    void watch() override { ++watchCalls; }
    void report(bool connected) { Q_EMIT changed(connected); }

    int watchCalls = 0;
};
