#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The local key-value store of settings: an INI file in the per-user application data folder,
// readable by QSettings as before. A write is visible to the next read at once and reaches the
// file before the setter returns; keys that were never written read as nothing, and every reader
// supplies its owner's default.
//
// A change re-reads the file under a lock and changes only its own key, so two windows of the
// program keep each other's settings. A value that the store already holds, while the file is as
// this store last saw it, writes nothing: the program sets some values on every refresh, and a
// rewrite syncs the disk each time. The file is replaced only by a complete, checked copy: when
// the disk is full the old file stays as it was and the setter answers false.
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
    // The setters and remove answer false when the file could not be changed; the change then
    // holds in memory and is written with the next change that the file takes.
    bool remove(const QString& key);

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    bool setString(const QString& key, const QString& value);
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setDouble(const QString& key, double value);
    bool setStringList(const QString& key, const QStringList& value);

    // Every change is written when it is made; nothing waits here. Kept for callers that end a
    // series of changes with it.
    void sync();

    // While a batch is open, the store's changes hold in memory and reach the file together, in
    // one write, when the batch ends (the setters then answer true). Batches may nest: the
    // outermost one writes.
    class Batch final {
    public:
        explicit Batch(PreferencesStore& store);
        // Ends the batch unless commit() did.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch; false when the file could not take its changes (they are written with
        // the next change it takes, as a failed setter's are).
        bool commit();

    private:
        PreferencesStore& _store;
        bool _open = true;
    };
    QString filePath() const;

    // The back end's base address: the QUELLIX_BASE_URL environment variable when set, else the
    // setting "server/base_url"; empty when neither is given. No trailing "/".
    QString baseUrl() const;
    static inline const QString baseUrlKey = QStringLiteral("server/base_url");
    // The platform's web site (scheme and host), whose pages end the in-program payments: the
    // setting "server/web_url", else the back end's base address. No trailing "/".
    QString platformWebUrl() const;
    static inline const QString platformWebUrlKey = QStringLiteral("server/web_url");
    // The public online catalogue's site, before "/restaurant?id=": the setting
    // "server/catalog_url", else the platform's web site. No trailing "/".
    QString catalogSiteUrl() const;
    static inline const QString catalogSiteUrlKey = QStringLiteral("server/catalog_url");

private:
    std::optional<QVariant> read(const QString& key) const;
    // Sets the key, or removes it when there is no value, in memory and in the file.
    bool change(const QString& key, const std::optional<QVariant>& value);
    // Takes the changes not written yet to the file.
    bool writeUnwritten();

    // Whether the store holds that value (none: the key is absent) as the file gave or took it.
    bool holds(const QString& key, const std::optional<QVariant>& value) const;
    // The file's size and time when this store last read or wrote it.
    struct FileStamp {
        qint64 size = -1;
        qint64 modifiedMs = -1;
        qint64 bornMs = -1;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stampOfFile() const;

    QString _filePath;
    QMap<QString, QVariant> _values;
    FileStamp _seen;
    int _openBatches = 0;
    // Changes the file has not taken yet (none for a removal), written with the next change.
    QMap<QString, std::optional<QVariant>> _unwritten;
};
