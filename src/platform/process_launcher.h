#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Starts programs that outlive this one. The program and each argument are passed as they are,
// never through a shell.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // False when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

    static std::unique_ptr<ProcessLauncher> createDefault();
};

class QProcessLauncher final : public ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};
