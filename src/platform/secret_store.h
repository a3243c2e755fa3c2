#pragma once

#include <QString>

#include <memory>
#include <optional>

// Where credentials live (the bearer token, the remembered password): never in the plain settings
// file. Each platform protects them with what it has.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the secret could not be kept.
    virtual bool write(const QString& key, const QString& value) = 0;
    // False when the secret may still be kept.
    virtual bool remove(const QString& key) = 0;

    // The platform's implementation: on Linux the secret service when one answers, else a file
    // readable only by its owner in `fallbackFolder`; on Windows the user's data protection.
    static std::unique_ptr<SecretStore> createDefault(const QString& fallbackFolder);
};

// A file of secrets readable and writable by its owner only (mode 0600), in a folder only the owner
// may enter. Used where no secret service answers. Two windows of the program may share the file:
// nothing is held in memory, every read reads the file, and every change re-reads it under a lock
// and changes only its own key, so neither window undoes the other's sign-in or sign-out.
class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(QString filePath);

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

    QString filePath() const { return _filePath; }

private:
    // Sets the key to the value, or removes it when there is none.
    bool change(const QString& key, const std::optional<QString>& value);

    QString _filePath;
};
