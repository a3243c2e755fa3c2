#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/process_launcher.h"

// Records the programs it was asked to start instead of starting them.
class FakeProcessLauncher final : public ProcessLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    bool startDetached(const QString& program, const QStringList& arguments) override {
        starts.append({program, arguments});
        if (onStart) onStart();
        return canStart;
    }

    bool canStart = true;
    // Runs at each start, for tests that time what follows.
    std::function<void()> onStart;
    QList<Start> starts;
};
