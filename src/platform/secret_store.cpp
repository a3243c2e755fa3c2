#include "platform/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <map>
#include <string>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

using SecretMap = std::map<std::string, std::string>;

// Long enough for the other window to finish its own change; a lock left by a crashed process is
// taken over once it is this old.
constexpr int secretLockWaitMs = 5'000;
constexpr int secretLockStaleMs = 10'000;

// What the file holds now. A missing, unreadable or damaged file (not JSON, nested beyond the
// limit, not an object) holds nothing; values that are not texts are no secrets.
SecretMap readSecretFile(const QString& path) {
    SecretMap values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return values;
    const QByteArray bytes = f.readAll();
    const std::optional<Json> parsed =
        json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!parsed || !parsed->is_object()) return values;
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (it.value().is_string()) values[it.key()] = it.value().get<std::string>();
    return values;
}

// Replaces the file whole, or leaves the old one as it was: QSaveFile alone would commit a file
// whose buffered bytes never reached the disk (a full disk), so the bytes are flushed and checked
// first.
bool writeSecretFile(const QString& path, const SecretMap& values) {
    QDir dir = QFileInfo(path).absoluteDir();
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath())) return false;
    QFile::setPermissions(dir.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Json out = Json::object();
    for (const auto& [k, v] : values) out[k] = v;
    const std::string text = json::serialize(out);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Restrict before any byte is written so the secret is never readable by others, not even
    // briefly.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const auto size = static_cast<qint64>(text.size());
    if (f.write(text.data(), size) != size || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

FileSecretStore::FileSecretStore(QString filePath) : _filePath(std::move(filePath)) {}

std::optional<QString> FileSecretStore::read(const QString& key) {
    const SecretMap values = readSecretFile(_filePath);
    const auto it = values.find(key.toStdString());
    if (it == values.end()) return std::nullopt;
    return QString::fromStdString(it->second);
}

bool FileSecretStore::write(const QString& key, const QString& value) {
    return change(key, value);
}

bool FileSecretStore::remove(const QString& key) {
    return change(key, std::nullopt);
}

bool FileSecretStore::change(const QString& key, const std::optional<QString>& value) {
    const QString folder = QFileInfo(_filePath).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QLockFile lock(_filePath + QStringLiteral(".lock"));
    lock.setStaleLockTime(secretLockStaleMs);
    if (!lock.tryLock(secretLockWaitMs)) return false;
    SecretMap values = readSecretFile(_filePath);
    const std::string k = key.toStdString();
    if (value) {
        const std::string v = value->toStdString();
        const auto it = values.find(k);
        if (it != values.end() && it->second == v && QFile::exists(_filePath)) return true;
        values[k] = v;
    } else if (values.erase(k) == 0) {
        return true;
    }
    return writeSecretFile(_filePath, values);
}
