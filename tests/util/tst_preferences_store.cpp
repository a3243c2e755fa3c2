#include <QtTest>

#include <QTemporaryDir>

#include "util/preferences_store.h"

class TestPreferencesStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedValuesSurviveARestart() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        {
            PreferencesStore store(file);
            QVERIFY(!store.contains("theme"));
            QCOMPARE(store.getBool("theme"), std::optional<bool>());
            store.setBool("theme", true);
            store.setInt("theme_accent_color", 0xFF1E88E5LL);
            store.setString("language_code", "pt-BR");
            store.setString("empty", "");
            store.setDouble("ratio", 0.125);
            store.setStringList("recently_delivered_order_ids", {"10", "11"});
            // Visible to the next read at once.
            QCOMPARE(store.getBool("theme"), std::optional<bool>(true));
            QCOMPARE(store.getString("language_code"), std::optional<QString>("pt-BR"));
        }
        PreferencesStore again(file);
        QCOMPARE(again.getBool("theme"), std::optional<bool>(true));
        QCOMPARE(again.getInt("theme_accent_color"), std::optional<qint64>(0xFF1E88E5LL));
        QCOMPARE(again.getString("language_code"), std::optional<QString>("pt-BR"));
        QCOMPARE(again.getString("empty"), std::optional<QString>(""));
        QCOMPARE(again.getDouble("ratio"), std::optional<double>(0.125));
        QCOMPARE(again.getStringList("recently_delivered_order_ids"),
                 std::optional<QStringList>(QStringList{"10", "11"}));
        QVERIFY(again.contains("empty"));
        again.remove("theme");
        QVERIFY(!again.contains("theme"));
        QCOMPARE(again.getInt("language_code"), std::optional<qint64>());
    }

    void baseUrlFromSettingOrEnvironment() {
        QTemporaryDir dir;
        PreferencesStore store(dir.path() + "/settings.ini");
        qunsetenv("QUELLIX_BASE_URL");
        QCOMPARE(store.baseUrl(), QString());
        store.setString(PreferencesStore::baseUrlKey, "https://api.example.test/");
        QCOMPARE(store.baseUrl(), QStringLiteral("https://api.example.test"));
        qputenv("QUELLIX_BASE_URL", "http://127.0.0.1:9999");
        QCOMPARE(store.baseUrl(), QStringLiteral("http://127.0.0.1:9999"));
        qunsetenv("QUELLIX_BASE_URL");
    }

    void platformWebUrlFallsBackOnTheBackEnd() {
        QTemporaryDir dir;
        PreferencesStore store(dir.path() + "/settings.ini");
        qunsetenv("QUELLIX_BASE_URL");
        store.setString(PreferencesStore::baseUrlKey, "https://api.example.test/");
        QCOMPARE(store.platformWebUrl(), QStringLiteral("https://api.example.test"));
        store.setString(PreferencesStore::platformWebUrlKey, "https://www.example.test//");
        QCOMPARE(store.platformWebUrl(), QStringLiteral("https://www.example.test"));
        store.setString(PreferencesStore::platformWebUrlKey, "");
        QCOMPARE(store.platformWebUrl(), QStringLiteral("https://api.example.test"));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"
