/*
 * Keeps each secret in its own file, encrypted through DPAPI on write and decrypted on read. No
 * value is held in memory between calls, so every read goes back to the file.
 */
#include "platform/secret_store.h"

#include <dpapi.h>
#include <windows.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

namespace {

// Secrets protected with the signed-in Windows user's data protection (DPAPI): each value is kept
// encrypted in a file of its own beside the settings; only this user on this PC can decrypt it.
class DpapiSecretStore final : public SecretStore {
public:
    explicit DpapiSecretStore(QString folder) : _folder(std::move(folder)) {}

    // An absent file and one that cannot be decrypted both give nothing, so callers cannot tell
    // the two apart.
    std::optional<QString> read(const QString& key) override {
        QFile f(pathOf(key));
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        QByteArray cipher = f.readAll();
        DATA_BLOB in{static_cast<DWORD>(cipher.size()), reinterpret_cast<BYTE*>(cipher.data())};
        DATA_BLOB out{};
        // With the prompt forbidden, the call fails instead of showing a window.
        if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                &out))
            return std::nullopt;
        QString value = QString::fromUtf8(reinterpret_cast<const char*>(out.pbData),
                                          static_cast<qsizetype>(out.cbData));
        // DPAPI allocates the output, so it must be released with LocalFree; the decrypted bytes
        // are wiped first, because freeing does not clear them.
        SecureZeroMemory(out.pbData, out.cbData);
        LocalFree(out.pbData);
        return value;
    }

    bool write(const QString& key, const QString& value) override {
        QByteArray plain = value.toUtf8();
        DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(plain.data())};
        DATA_BLOB out{};
        if (!CryptProtectData(&in, L"Quellix", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                              &out))
            return false;
        // The previous file stays in place until commit() replaces it, so a failed open leaves the
        // old secret readable.
        QSaveFile f(pathOf(key));
        bool ok = f.open(QIODevice::WriteOnly);
        if (ok) {
            f.write(reinterpret_cast<const char*>(out.pbData), static_cast<qint64>(out.cbData));
            ok = f.commit();
        }
        LocalFree(out.pbData);
        return ok;
    }

    bool remove(const QString& key) override {
        const QString path = pathOf(key);
        // Removing a secret that was never stored succeeds; false means the file is still there.
        return QFile::remove(path) || !QFile::exists(path);
    }

private:
    // The key becomes part of the file name unchanged, so it must be valid there: "token" gives
    // "secret_token.bin".
    QString pathOf(const QString& key) const {
        return _folder + QStringLiteral("/secret_") + key + QStringLiteral(".bin");
    }
    QString _folder;
};

}  // namespace

std::unique_ptr<SecretStore> SecretStore::createDefault(const QString& fallbackFolder) {
    return std::make_unique<DpapiSecretStore>(fallbackFolder);
}
