#include "platform/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>

#include "util/json.h"
#include "util/json_reader.h"

struct FileSecretStore::Data {
    std::map<std::string, std::string> values;
};

FileSecretStore::FileSecretStore(QString filePath)
    : _filePath(std::move(filePath)), _data(std::make_shared<Data>()) {}

void FileSecretStore::load() {
    if (_loaded) return;
    _loaded = true;
    QFile f(_filePath);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    auto parsed =
        json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!parsed || !parsed->is_object()) return;
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (it.value().is_string()) _data->values[it.key()] = it.value().get<std::string>();
}

std::optional<QString> FileSecretStore::read(const QString& key) {
    load();
    auto it = _data->values.find(key.toStdString());
    if (it == _data->values.end()) return std::nullopt;
    return QString::fromStdString(it->second);
}

bool FileSecretStore::write(const QString& key, const QString& value) {
    load();
    _data->values[key.toStdString()] = value.toStdString();
    return save();
}

void FileSecretStore::remove(const QString& key) {
    load();
    if (_data->values.erase(key.toStdString())) save();
}

bool FileSecretStore::save() {
    const QFileInfo info(_filePath);
    QDir dir = info.absoluteDir();
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath())) return false;
    QFile::setPermissions(dir.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Json out = Json::object();
    for (const auto& [k, v] : _data->values) out[k] = v;
    const std::string text = json::serialize(out);
    QSaveFile f(_filePath);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Restrict before any byte is written so the secret is never readable by others, not even
    // briefly.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(text.data(), static_cast<qint64>(text.size()));
    if (!f.commit()) return false;
    return QFile::setPermissions(_filePath, QFile::ReadOwner | QFile::WriteOwner);
}
