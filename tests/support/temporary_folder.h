#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// Points the system temporary folder (TMPDIR) at a folder of this object's own while it lives,
// so files an export leaves there do not pile up in the machine's folder that every test shares.
class TemporaryFolder final {
public:
    TemporaryFolder() : _hadSaved(qEnvironmentVariableIsSet("TMPDIR")), _saved(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(_folder.path()));
    }
    ~TemporaryFolder() {
        if (_hadSaved)
            qputenv("TMPDIR", _saved);
        else
            qunsetenv("TMPDIR");
    }
    Q_DISABLE_COPY_MOVE(TemporaryFolder)

    QString path() const { return _folder.path(); }

private:
    bool _hadSaved;
    QByteArray _saved;
    // Made before TMPDIR changes: it lies in the folder it replaces.
    QTemporaryDir _folder;
};
