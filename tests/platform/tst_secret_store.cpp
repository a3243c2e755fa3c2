#include <QtTest>

#include <QTemporaryDir>

#include "platform/secret_store.h"

class TestSecretStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileStoreKeepsSecretsForItsOwnerOnly() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/private/secrets.json";
        {
            FileSecretStore store(path);
            QCOMPARE(store.read("rozezarerar_restaurant_token"), std::optional<QString>());
            QVERIFY(store.write("rozezarerar_restaurant_token", "tok-ção"));
            QVERIFY(store.write("user_password", ""));
        }
        QVERIFY(!(QFile::permissions(path) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
        QVERIFY(!(QFile::permissions(dir.path() + "/private") &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther)));
        FileSecretStore again(path);
        QCOMPARE(again.read("rozezarerar_restaurant_token"), std::optional<QString>("tok-ção"));
        // An empty secret is a stored secret, not an absent one.
        QCOMPARE(again.read("user_password"), std::optional<QString>(""));
        again.remove("rozezarerar_restaurant_token");
        QCOMPARE(FileSecretStore(path).read("rozezarerar_restaurant_token"),
                 std::optional<QString>());
    }

    void defaultStoreWithoutSecretServiceUsesTheFile() {
        QTemporaryDir dir;
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        auto store = SecretStore::createDefault(dir.path());
        QVERIFY(store->write("k", "v"));
        QCOMPARE(store->read("k"), std::optional<QString>("v"));
        QVERIFY(QFile::exists(dir.path() + "/secrets.json"));
        if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    }

    void corruptFileReadsAsEmpty() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/secrets.json";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
        f.close();
        FileSecretStore store(path);
        QCOMPARE(store.read("k"), std::optional<QString>());
        QVERIFY(store.write("k", "v"));
        QCOMPARE(FileSecretStore(path).read("k"), std::optional<QString>("v"));
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
