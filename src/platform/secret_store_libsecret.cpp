#include <QtGlobal>

#include "platform/secret_store.h"

#ifdef QUELLIX_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace {

#ifdef QUELLIX_HAVE_LIBSECRET
const SecretSchema* quellixSchema() {
    static const SecretSchema schema = {
        "app.quellix.Credentials",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// The desktop's secret service (GNOME Keyring, KWallet's bridge), reached over the session bus.
class LibsecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        GError* error = nullptr;
        const QByteArray k = key.toUtf8();
        gchar* value = secret_password_lookup_sync(quellixSchema(), nullptr, &error, "key",
                                                   k.constData(), nullptr);
        if (error) g_error_free(error);
        if (!value) return std::nullopt;
        QString out = QString::fromUtf8(value);
        secret_password_free(value);
        return out;
    }
    bool write(const QString& key, const QString& value) override {
        GError* error = nullptr;
        const QByteArray k = key.toUtf8();
        const QByteArray v = value.toUtf8();
        const QByteArray label = "Quellix: " + k;
        const gboolean ok = secret_password_store_sync(quellixSchema(), SECRET_COLLECTION_DEFAULT,
                                                       label.constData(), v.constData(), nullptr,
                                                       &error, "key", k.constData(), nullptr);
        if (error) g_error_free(error);
        return ok;
    }
    bool remove(const QString& key) override {
        GError* error = nullptr;
        const QByteArray k = key.toUtf8();
        secret_password_clear_sync(quellixSchema(), nullptr, &error, "key", k.constData(), nullptr);
        // Nothing to clear is no failure; only an error of the service leaves the secret kept.
        const bool ok = error == nullptr;
        if (error) g_error_free(error);
        return ok;
    }

    // Whether a secret service answers at all: a store and read-back of a probe entry.
    static bool available() {
        LibsecretStore probe;
        if (!probe.write(QStringLiteral("__probe__"), QStringLiteral("1"))) return false;
        const bool ok = probe.read(QStringLiteral("__probe__")) == QStringLiteral("1");
        probe.remove(QStringLiteral("__probe__"));
        return ok;
    }
};
#endif

}  // namespace

// The module's entry point: the secret service's store when one answers, else none.
extern "C" Q_DECL_EXPORT SecretStore* quellixCreateSecretStore() {
#ifdef QUELLIX_HAVE_LIBSECRET
    if (LibsecretStore::available()) return new LibsecretStore();
#endif
    return nullptr;
}
