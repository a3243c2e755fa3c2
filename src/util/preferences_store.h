#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// The local key-value store of settings: an INI file in the per-user application data folder. A
// write is visible to the next read at once; keys that were never written read as nothing, and
// every reader supplies its owner's default.
class PreferencesStore final {
public:
    // The program's own store in the per-user application data folder.
    PreferencesStore();
    // A store kept in the given INI file (tests, tools).
    explicit PreferencesStore(const QString& filePath);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    static QString defaultFilePath();

    bool contains(const QString& key) const;
    void remove(const QString& key);

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setStringList(const QString& key, const QStringList& value);

    // Writes pending changes to the file now (they are written on destruction in any case).
    void sync();
    QString filePath() const;

    // The back end's base address: the QUELLIX_BASE_URL environment variable when set, else the
    // setting "server/base_url"; empty when neither is given. No trailing "/".
    QString baseUrl() const;
    static inline const QString baseUrlKey = QStringLiteral("server/base_url");
    // The platform's web site (scheme and host), whose pages end the in-program payments: the
    // setting "server/web_url", else the back end's base address. No trailing "/".
    QString platformWebUrl() const;
    static inline const QString platformWebUrlKey = QStringLiteral("server/web_url");

private:
    std::optional<QVariant> read(const QString& key) const;
    std::unique_ptr<QSettings> _settings;
};
