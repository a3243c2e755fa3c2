#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "support/held_port.h"

// A spooler of the test's own: cupsd in the foreground with its configuration, spool, cache and
// logs under a temporary folder and a port of its own on 127.0.0.1, never the machine's service.
// Queues are added with lpadmin against it. Stopped when destroyed, or when the test ends.
class PrivateCupsd final {
public:
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Starts cupsd and waits until it answers; false with errorText() when it could not.
    bool start();
    // "127.0.0.1:<port>", for PrintQueue::createDefault.
    QString server() const;
    // A raw queue (no driver) whose device is socket://127.0.0.1:<port>, enabled and accepting.
    bool addRawSocketQueue(const QString& name, quint16 port);
    // A raw queue with any device URI of a backend the system has.
    bool addRawQueue(const QString& name, const QString& deviceUri);
    // Stops the queue (cupsdisable): it still exists and holds jobs, but prints nothing.
    bool stopQueue(const QString& name);
    bool rejectJobs(const QString& name);
    // The ids of the jobs not yet done on the queue ("q-1", ...); every job the daemon has seen
    // with completed as well.
    QStringList jobs(const QString& name, bool completed = false);
    QString errorText() const { return _error; }
    // The end of the daemon's error log, for a failing test's message.
    QString errorLog() const;

private:
    bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr);

    // Under /tmp whatever TMPDIR says: run as root, the daemon's backends work as "lp", who
    // must be able to enter every folder above the spool, and a test's own temporary folder is
    // closed to others.
    QTemporaryDir _dir{QStringLiteral("/tmp/quellix-cupsd-XXXXXX")};
    std::unique_ptr<HeldPort> _heldPort;
    std::unique_ptr<QProcess> _daemon;
    quint16 _port = 0;
    QString _error;
};
