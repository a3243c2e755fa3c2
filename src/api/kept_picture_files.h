#pragma once

#include <QByteArray>
#include <QCache>
#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;

// The picture files that came from the network, kept for the run so that a picture whose decoded
// copy was given back is decoded again instead of asked for again. They are kept on disk, in a
// folder of the run's own that goes with the program, and only their names in memory: a tour of
// the catalogue's pictures would otherwise hold every file in the heap long after its list has
// closed. The folder's name holds the run's process number, so that the folder a run left behind
// when it ended without removing it (a crash) is removed by the next run that keeps a file. Where
// no such folder can be made the files are kept in memory as before. The budget
// counts the files' bytes; the least recently used go first.
class KeptPictureFiles final {
    Q_DISABLE_COPY_MOVE(KeptPictureFiles)

public:
    explicit KeptPictureFiles(qint64 budgetBytes);
    ~KeptPictureFiles();

    // Keeps the file for the address when it fits the budget; a file that cannot be written is
    // not kept (the next showing asks the network).
    void keep(const QString& address, const QByteArray& file);
    // The kept file of the address; none when it was never kept, has left the budget or can no
    // longer be read.
    std::optional<QByteArray> read(const QString& address);

    // Bytes kept now, on disk or in memory.
    qint64 keptBytes() const { return _files.totalCost(); }
    // Bytes of those held in memory (none while the run's folder serves).
    qint64 bytesInMemory() const { return _bytesInMemory; }

private:
    struct Kept;
    // The run's folder, made at the first file; null when it could not be made.
    QTemporaryDir* folder();

    std::unique_ptr<QTemporaryDir> _folder;
    bool _folderTried = false;
    qint64 _bytesInMemory = 0;
    quint64 _nextName = 0;
    QCache<QString, Kept> _files;
};
