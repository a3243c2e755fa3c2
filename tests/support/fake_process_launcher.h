#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
        return canStart;
    }

    bool canStart = true;
    QList<Start> starts;
};
