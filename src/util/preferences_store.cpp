#include "util/preferences_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// QSettings writes a typed value into INI as text ("true", "42"); the readers below accept those
// forms back so a value survives a restart with its type.
std::optional<bool> toBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString s = v.toString();
    if (s == QLatin1String("true")) return true;
    if (s == QLatin1String("false")) return false;
    return std::nullopt;
}

}  // namespace

PreferencesStore::PreferencesStore() : PreferencesStore(defaultFilePath()) {}

PreferencesStore::PreferencesStore(const QString& filePath)
    : _settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
}

PreferencesStore::~PreferencesStore() {
    _settings->sync();
}

QString PreferencesStore::defaultFilePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share");
    return folder + QStringLiteral("/Quellix/settings.ini");
}

QString PreferencesStore::filePath() const {
    return _settings->fileName();
}

bool PreferencesStore::contains(const QString& key) const {
    return _settings->contains(key);
}

void PreferencesStore::remove(const QString& key) {
    _settings->remove(key);
}

std::optional<QVariant> PreferencesStore::read(const QString& key) const {
    QVariant v = _settings->value(key);
    if (!v.isValid()) return std::nullopt;
    return v;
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

void PreferencesStore::setString(const QString& key, const QString& value) {
    _settings->setValue(key, value);
}

void PreferencesStore::setBool(const QString& key, bool value) {
    _settings->setValue(key, value);
}

void PreferencesStore::setInt(const QString& key, qint64 value) {
    _settings->setValue(key, value);
}

void PreferencesStore::setDouble(const QString& key, double value) {
    _settings->setValue(key, value);
}

void PreferencesStore::setStringList(const QString& key, const QStringList& value) {
    _settings->setValue(key, value);
}

void PreferencesStore::sync() {
    _settings->sync();
}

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
