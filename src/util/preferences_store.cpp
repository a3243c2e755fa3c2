#include "util/preferences_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

// The name QSettings itself locks while it writes an INI file, so an older build of the program
// running beside this one waits for us and we for it.
QString settingsLockPath(const QString& filePath) {
    return filePath + QStringLiteral(".lock");
}

constexpr int settingsLockWaitMs = 5'000;

// QSettings writes a typed value into INI as text ("true", "42"); the readers below accept those
// forms back so a value survives a restart with its type.
std::optional<bool> toBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString s = v.toString();
    if (s == QLatin1String("true")) return true;
    if (s == QLatin1String("false")) return false;
    return std::nullopt;
}

// What the file holds now, read by QSettings (which reads the file again whenever it has no
// changes of its own pending). A missing or unreadable file holds nothing.
QMap<QString, QVariant> readSettingsFile(const QString& path) {
    QMap<QString, QVariant> values;
    if (!QFileInfo::exists(path)) return values;
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys()) values.insert(key, file.value(key));
    return values;
}

// Whether a value reads back from INI as it was written: INI keeps text, so types are compared by
// their text, lists by their entries.
bool readsBackAs(const QVariant& written, const QVariant& read) {
    if (written.typeId() == QMetaType::QStringList)
        return written.toStringList() == read.toStringList();
    return written.toString() == read.toString();
}

// Whether the file holds exactly these values. QSettings keeps what it last wrote or read of a file
// in memory and answers a later reader of the same name from there while the file's size and time
// look unchanged, so the file must bear a name no reader has seen.
bool readsBackWhole(const QString& path, const QMap<QString, QVariant>& values) {
    const QSettings reader(path, QSettings::IniFormat);
    if (reader.status() != QSettings::NoError) return false;
    if (reader.allKeys().size() != values.size()) return false;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (!reader.contains(it.key()) || !readsBackAs(it.value(), reader.value(it.key())))
            return false;
    return true;
}

// Replaces the file whole with these values, or leaves the old one as it was. QSettings' own INI
// writer writes a scratch file beside it (and syncs it); the scratch file is read back under a
// fresh name, because on a full disk a file can be committed whose bytes never reached the disk and
// only reading back shows it; then it is renamed over the real one. The values are written once.
bool replaceSettingsFile(const QString& path, const QMap<QString, QVariant>& values) {
    QString scratchPath;
    {
        QTemporaryFile reserve(path + QStringLiteral(".XXXXXX"));
        if (!reserve.open()) return false;
        reserve.setAutoRemove(false);
        scratchPath = reserve.fileName();
    }
    const QString checkPath = scratchPath + QStringLiteral(".check");
    const auto discard = [&] {
        QFile::remove(scratchPath);
        QFile::remove(checkPath);
        return false;
    };
    {
        QSettings writer(scratchPath, QSettings::IniFormat);
        writer.clear();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            writer.setValue(it.key(), it.value());
        writer.sync();
        QFile::remove(scratchPath + QStringLiteral(".lock"));
        if (writer.status() != QSettings::NoError) return discard();
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(scratchPath).toStdString(),
                            QFile::encodeName(checkPath).toStdString(), error);
    if (error || !readsBackWhole(checkPath, values)) return discard();
    // Renaming over the old file replaces it in one step, on Windows too.
    std::filesystem::rename(QFile::encodeName(checkPath).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) return discard();
    return true;
}

}  // namespace

PreferencesStore::PreferencesStore() : PreferencesStore(defaultFilePath()) {}

PreferencesStore::PreferencesStore(const QString& filePath) : _filePath(filePath) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    _seen = stampOfFile();
    _values = readSettingsFile(_filePath);
}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::defaultFilePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share");
    return folder + QStringLiteral("/Quellix/settings.ini");
}

QString PreferencesStore::filePath() const {
    return _filePath;
}

bool PreferencesStore::contains(const QString& key) const {
    return _values.contains(key);
}

bool PreferencesStore::remove(const QString& key) {
    return change(key, std::nullopt);
}

PreferencesStore::FileStamp PreferencesStore::stampOfFile() const {
    const QFileInfo info(_filePath);
    if (!info.exists()) return {};
    // A replaced file is a new file: its birth, where the file system keeps one, tells two writes
    // of one size within one millisecond apart.
    return {info.size(), info.lastModified().toMSecsSinceEpoch(),
            info.birthTime().isValid() ? info.birthTime().toMSecsSinceEpoch() : -1};
}

bool PreferencesStore::holds(const QString& key, const std::optional<QVariant>& value) const {
    const auto it = _values.constFind(key);
    if (!value) return it == _values.constEnd();
    return it != _values.constEnd() && readsBackAs(*value, *it);
}

bool PreferencesStore::change(const QString& key, const std::optional<QVariant>& value) {
    // Nothing to take to the file: no change is waiting, the store holds the value already and no
    // other window has changed the file since (it would have to be read again to know).
    if (_unwritten.isEmpty() && holds(key, value) && stampOfFile() == _seen) return true;
    // What this run asked for holds from now on, whatever the disk says; a change the file did
    // not take is written again with the next one.
    if (value)
        _values.insert(key, *value);
    else
        _values.remove(key);
    _unwritten.insert(key, value);
    if (_openBatches > 0) return true;
    return writeUnwritten();
}

bool PreferencesStore::writeUnwritten() {
    QLockFile lock(settingsLockPath(_filePath));
    if (!lock.tryLock(settingsLockWaitMs)) return false;
    QMap<QString, QVariant> current = readSettingsFile(_filePath);
    bool changed = false;
    for (auto it = _unwritten.constBegin(); it != _unwritten.constEnd(); ++it) {
        if (it.value()) {
            const auto held = current.constFind(it.key());
            if (held != current.constEnd() && readsBackAs(*it.value(), *held)) continue;
            current.insert(it.key(), *it.value());
        } else if (!current.remove(it.key())) {
            continue;
        }
        changed = true;
    }
    if (changed && !replaceSettingsFile(_filePath, current)) return false;
    _seen = stampOfFile();
    _unwritten.clear();
    // Another window's changes made meanwhile are seen from now on.
    _values = std::move(current);
    return true;
}

PreferencesStore::Batch::Batch(PreferencesStore& store) : _store(store) {
    ++_store._openBatches;
}

PreferencesStore::Batch::~Batch() {
    commit();
}

bool PreferencesStore::Batch::commit() {
    if (!_open) return true;
    _open = false;
    if (--_store._openBatches > 0 || _store._unwritten.isEmpty()) return true;
    return _store.writeUnwritten();
}

std::optional<QVariant> PreferencesStore::read(const QString& key) const {
    const auto it = _values.constFind(key);
    if (it == _values.constEnd() || !it->isValid()) return std::nullopt;
    return *it;
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
    auto v = read(key);
    if (!v) return std::nullopt;
    return v->toString();
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    auto v = read(key);
    if (!v) return std::nullopt;
    return toBool(*v);
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
    auto v = read(key);
    if (!v) return std::nullopt;
    bool ok = false;
    const qint64 i = v->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return i;
}

std::optional<double> PreferencesStore::getDouble(const QString& key) const {
    auto v = read(key);
    if (!v) return std::nullopt;
    bool ok = false;
    const double d = v->toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
    auto v = read(key);
    if (!v) return std::nullopt;
    // An INI list of one empty text reads back as an empty string; keep it a list.
    if (v->typeId() == QMetaType::QString) {
        const QString s = v->toString();
        return s.isEmpty() ? QStringList{} : QStringList{s};
    }
    return v->toStringList();
}

bool PreferencesStore::setString(const QString& key, const QString& value) {
    return change(key, QVariant(value));
}

bool PreferencesStore::setBool(const QString& key, bool value) {
    return change(key, QVariant(value));
}

bool PreferencesStore::setInt(const QString& key, qint64 value) {
    return change(key, QVariant(value));
}

bool PreferencesStore::setDouble(const QString& key, double value) {
    return change(key, QVariant(value));
}

bool PreferencesStore::setStringList(const QString& key, const QStringList& value) {
    return change(key, QVariant(value));
}

void PreferencesStore::sync() {}

QString PreferencesStore::baseUrl() const {
    QString url = qEnvironmentVariable("QUELLIX_BASE_URL");
    if (url.isEmpty()) url = getString(baseUrlKey).value_or(QString());
    while (url.endsWith(QLatin1Char('/'))) url.chop(1);
    return url;
}

QString PreferencesStore::platformWebUrl() const {
    QString url = getString(platformWebUrlKey).value_or(QString());
    while (url.endsWith(QLatin1Char('/'))) url.chop(1);
    return url.isEmpty() ? baseUrl() : url;
}

QString PreferencesStore::catalogSiteUrl() const {
    QString url = getString(catalogSiteUrlKey).value_or(QString());
    while (url.endsWith(QLatin1Char('/'))) url.chop(1);
    return url.isEmpty() ? platformWebUrl() : url;
}
