#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A spooler of the test's own: cupsd in the foreground with its configuration, spool, cache and
// logs under a temporary folder and a port of its own on 127.0.0.1, never the machine's service.
// Queues are added with lpadmin against it. Stopped when destroyed.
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
    // Stops the queue (cupsdisable): it still exists and holds jobs, but prints nothing.
    bool stopQueue(const QString& name);
    bool rejectJobs(const QString& name);
    // The ids of the jobs not yet done on the queue ("q-1", ...); every job the daemon has seen
    // with completed as well.
    QStringList jobs(const QString& name, bool completed = false);
    QString errorText() const { return _error; }
    // The daemon's error log, for a failing test's message.
    QString errorLog() const;

private:
    bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr);

    QTemporaryDir _dir;
    std::unique_ptr<QProcess> _daemon;
    quint16 _port = 0;
    QString _error;
};
