#include "api/kept_picture_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

const QString folderPrefix = QStringLiteral("quellix-pictures-");

// The folders of runs that ended without removing theirs (a crash, a power cut): each name holds
// its run's process number, and a folder of this user whose process is gone goes. A number taken
// again by another process keeps its folder, which is the safe side.
void removeFoldersOfEndedRuns(const QString& temp) {
#ifdef Q_OS_UNIX
    const QFileInfoList folders = QDir(temp).entryInfoList(
        {folderPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        const QString rest = folder.fileName().mid(folderPrefix.size());
        bool ok = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid()) continue;
        if (folder.ownerId() != ::getuid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
#else
    Q_UNUSED(temp);
#endif
}

}  // namespace

// One kept file: its name in the run's folder, or its bytes when there is no folder. Leaving the
// budget removes it from the disk.
struct KeptPictureFiles::Kept final {
    Q_DISABLE_COPY_MOVE(Kept)

    Kept(KeptPictureFiles& owner, QString path, QByteArray bytes)
        : owner(owner), path(std::move(path)), bytes(std::move(bytes)) {
        owner._bytesInMemory += this->bytes.size();
    }
    ~Kept() {
        owner._bytesInMemory -= bytes.size();
        if (!path.isEmpty()) QFile::remove(path);
    }

    KeptPictureFiles& owner;
    const QString path;
    const QByteArray bytes;
};

KeptPictureFiles::KeptPictureFiles(qint64 budgetBytes) {
    _files.setMaxCost(qMax<qint64>(1, budgetBytes));
}

// The kept files go before their folder.
KeptPictureFiles::~KeptPictureFiles() {
    _files.clear();
}

QTemporaryDir* KeptPictureFiles::folder() {
    if (!_folderTried) {
        _folderTried = true;
        // An unusable temporary folder reads as none: never a folder beside the root instead.
        const QString temp = QDir::tempPath();
        if (temp.isEmpty()) return nullptr;
        removeFoldersOfEndedRuns(temp);
        auto made = std::make_unique<QTemporaryDir>(
            QStringLiteral("%1/%2%3-XXXXXX")
                .arg(temp, folderPrefix, QString::number(QCoreApplication::applicationPid())));
        if (made->isValid()) _folder = std::move(made);
    }
    return _folder.get();
}

void KeptPictureFiles::keep(const QString& address, const QByteArray& file) {
    const qint64 cost = qMax<qint64>(1, file.size());
    if (file.isEmpty() || cost > _files.maxCost()) return;
    // A newer copy of the same address takes the place of the old one.
    _files.remove(address);
    QTemporaryDir* dir = folder();
    if (!dir) {
        _files.insert(address, new Kept(*this, QString(), file), cost);
        return;
    }
    // The names are the run's own numbers: nothing of the address reaches the file system.
    const QString path = dir->filePath(QString::number(++_nextName));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size()) {
        out.close();
        QFile::remove(path);
        return;
    }
    out.close();
    _files.insert(address, new Kept(*this, path, QByteArray()), cost);
}

std::optional<QByteArray> KeptPictureFiles::read(const QString& address) {
    const Kept* kept = _files.object(address);
    if (!kept) return std::nullopt;
    if (kept->path.isEmpty()) return kept->bytes;
    QFile in(kept->path);
    if (!in.open(QIODevice::ReadOnly)) {
        _files.remove(address);
        return std::nullopt;
    }
    return in.readAll();
}
