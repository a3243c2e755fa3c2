/*
 * Checks a settings store that keeps typed values in an INI file which QSettings can read as well.
 * Outside a Batch a setter that changes something writes the file at once and answers whether that
 * worked; inside one the changes wait in the store until the batch ends. The tests therefore look
 * from several sides: through the same store, through a fresh store on the same path, and at the
 * file's bytes or stamp. Each test works on a settings.ini in a temporary folder of its own, so no
 * test sees another's settings.
 */
#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

#include "support/file_size_limit.h"
#include "support/file_stamp.h"
#include "util/preferences_store.h"

namespace PreferencesStoreTest {

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so callers cannot
// tell the two apart.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestPreferencesStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedValuesSurviveARestart() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        {
            // The inner block destroys this store before the next one opens the file, so the
            // values checked afterwards can only come from disk.
            PreferencesStore store(file);
            QVERIFY(!store.contains("theme"));
            // An absent key gives an empty optional, which keeps "never set" apart from a stored
            // false.
            QCOMPARE(store.getBool("theme"), std::optional<bool>());
            store.setBool("theme", true);
            // The value is 4280191205, above the signed 32-bit maximum of 2147483647, so it has to
            // stay 64 bits wide in both directions.
            store.setInt("theme_accent_color", 0xFF1E88E5LL);
            store.setString("language_code", "pt-BR");
            // An empty text is a stored value: it has to come back as "" with contains() true, not
            // vanish as if the key were unset.
            store.setString("empty", "");
            // 0.125 is exact in binary, so the comparison after reopening does not hinge on
            // rounding.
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
        // Text that is no number gives an empty optional instead of 0, so a caller can notice the
        // mismatch.
        QCOMPARE(again.getInt("language_code"), std::optional<qint64>());
    }

    // Files written by QSettings (earlier builds of the program) read as they did, and what this
    // store writes QSettings reads back the same.
    void theFileStaysTheIniThatQSettingsReads() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        {
            // QSettings may hold its changes back until it is destroyed, so this block has to
            // close before the store opens the file.
            QSettings old(file, QSettings::IniFormat);
            old.setValue("theme", true);
            old.setValue("theme_accent_color", 0xFF1E88E5LL);
            // QSettings writes the part before the slash as an INI section, so the store has to
            // join section and key again to find the address.
            old.setValue("server/base_url", "https://api.example.test");
            // In an INI file written by QSettings a bare comma separates list entries and a
            // semicolon can start a comment. The text comes back whole only if quoting and
            // escaping are undone exactly.
            old.setValue("user_address", "Rua São João, 45; \"fundos\" = casa");
            old.setValue("recently_delivered_order_ids", QStringList{"10", "11"});
            // QSettings gives a leading @ in a value a meaning of its own and doubles it to escape
            // it, while the blank in the key is percent-encoded.
            old.setValue("@odd key", "@valor");
        }
        {
            PreferencesStore store(file);
            QCOMPARE(store.getBool("theme"), std::optional<bool>(true));
            QCOMPARE(store.getInt("theme_accent_color"), std::optional<qint64>(0xFF1E88E5LL));
            QCOMPARE(store.baseUrl(), QStringLiteral("https://api.example.test"));
            QCOMPARE(store.getString("user_address"),
                     std::optional<QString>("Rua São João, 45; \"fundos\" = casa"));
            QCOMPARE(store.getStringList("recently_delivered_order_ids"),
                     std::optional<QStringList>(QStringList{"10", "11"}));
            QCOMPARE(store.getString("@odd key"), std::optional<QString>("@valor"));
            // These two changes make the store write the file itself, so the checks below also
            // cover the keys it merely carried over from QSettings.
            QVERIFY(store.setDouble("ratio", 0.125));
            QVERIFY(store.setString("language_code", "pt-BR"));
        }
        const QSettings read(file, QSettings::IniFormat);
        // The INI format keeps no types: the bool comes back as the text "true", which is why the
        // reads below convert explicitly.
        QCOMPARE(read.value("theme").toString(), QStringLiteral("true"));
        QCOMPARE(read.value("theme_accent_color").toLongLong(), 0xFF1E88E5LL);
        QCOMPARE(read.value("server/base_url").toString(),
                 QStringLiteral("https://api.example.test"));
        QCOMPARE(read.value("user_address").toString(),
                 QStringLiteral("Rua São João, 45; \"fundos\" = casa"));
        QCOMPARE(read.value("recently_delivered_order_ids").toStringList(),
                 (QStringList{"10", "11"}));
        QCOMPARE(read.value("@odd key").toString(), QStringLiteral("@valor"));
        QCOMPARE(read.value("ratio").toDouble(), 0.125);
        QCOMPARE(read.value("language_code").toString(), QStringLiteral("pt-BR"));
        // Nothing but the file itself is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"settings.ini"});
    }

    // Two windows of the program on one file: each change re-reads the file and changes only its
    // own key, so neither undoes what the other stored or removed.
    void twoStoresOnOneFileKeepEachOthersChanges() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        // Both stores open before anything is written, so each starts out with no settings.
        // Writing back only what a store itself knows would erase the other's keys.
        PreferencesStore first(file);
        PreferencesStore second(file);
        QVERIFY(first.setString("user_number", "11999990000"));
        QVERIFY(second.setBool("theme", true));
        QVERIFY(first.setString("language_code", "pt-BR"));
        // The second store never set this key; it can remove it because its own change begins by
        // re-reading the file.
        QVERIFY(second.remove("user_number"));
        // The first store once wrote user_number itself, and this change must not bring it back.
        QVERIFY(first.setInt("notification_count", 3));

        PreferencesStore again(file);
        QVERIFY(!again.contains("user_number"));
        QCOMPARE(again.getBool("theme"), std::optional<bool>(true));
        QCOMPARE(again.getString("language_code"), std::optional<QString>("pt-BR"));
        QCOMPARE(again.getInt("notification_count"), std::optional<qint64>(3));
        // Each window sees the other's changes from its next change on.
        QVERIFY(!first.contains("user_number"));
        QCOMPARE(first.getBool("theme"), std::optional<bool>(true));
    }

    // The program sets some values on every refresh: one the file holds already writes nothing,
    // unless another window has changed the file meanwhile.
    void aValueAlreadyHeldWritesNothing() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        PreferencesStore store(file);
        QVERIFY(store.setString("language_code", "pt-BR"));
        QVERIFY(store.setBool("theme", true));
        QVERIFY(store.setInt("notification_count", 3));
        QVERIFY(store.setStringList("recent_ids", {"7", "9"}));
        const QString written = fileStampOf(file);
        // Two empty stamps would compare equal and let the checks below pass without a file.
        QVERIFY(!written.isEmpty());

        // Skipping the write still counts as success, so the setters answer true. Removing a key
        // that does not exist is likewise no change.
        for (int i = 0; i < 10; ++i) {
            QVERIFY(store.setString("language_code", "pt-BR"));
            QVERIFY(store.setBool("theme", true));
            QVERIFY(store.setInt("notification_count", 3));
            QVERIFY(store.setStringList("recent_ids", {"7", "9"}));
            QVERIFY(store.remove("never_written"));
        }
        QCOMPARE(fileStampOf(file), written);
        // A store opened on the file finds the same values unchanged in it.
        PreferencesStore reopened(file);
        // This store has set nothing so far, so the comparison has to work against values read
        // from the file, not only against those set earlier in the same object.
        QVERIFY(reopened.setBool("theme", true));
        QCOMPARE(fileStampOf(file), written);

        // The counter-check: a real change has to alter the stamp, otherwise the equal stamps
        // above would prove nothing.
        QVERIFY(store.setInt("notification_count", 4));
        QVERIFY(fileStampOf(file) != written);
        QCOMPARE(PreferencesStore(file).getInt("notification_count"), std::optional<qint64>(4));

        // Another window changes a key; this one sets the value it last knew: that is a change.
        PreferencesStore other(file);
        // The file now says "en" while the first store still remembers "pt-BR". Comparing the new
        // value with that memory alone would skip the write and leave "en" in place.
        QVERIFY(other.setString("language_code", "en"));
        QVERIFY(store.setString("language_code", "pt-BR"));
        QCOMPARE(PreferencesStore(file).getString("language_code"),
                 std::optional<QString>("pt-BR"));
    }

    // Several keys set together reach the file in one write; what a batch changes is read back at
    // once, and the file holds nothing of it until the batch ends.
    void aBatchWritesItsChangesOnce() {
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        PreferencesStore store(file);
        // One of these keys has to outlive the batch untouched and the other is removed inside it,
        // so the single write is checked for both.
        QVERIFY(store.setString("user_type", "vendor"));
        QVERIFY(store.setString("employee_phone", "11999990000"));
        const QString before = fileStampOf(file);
        {
            // The setters are still called on the store, not on the batch. While the batch is open
            // they answer true without touching the file.
            PreferencesStore::Batch batch(store);
            QVERIFY(store.setString("employee_f_name", "Ana"));
            QVERIFY(store.setString("employee_l_name", "Souza"));
            {
                // Committing a nested batch answers true but writes nothing yet; the stamp
                // compared further down is still the old one. Only the outer batch brings the
                // changes to the file.
                PreferencesStore::Batch inner(store);
                QVERIFY(store.setInt("employee_restaurant_id", 7));
                QVERIFY(inner.commit());
            }
            QVERIFY(store.remove("employee_phone"));
            QCOMPARE(store.getString("employee_f_name"), std::optional<QString>("Ana"));
            QVERIFY(!store.contains("employee_phone"));
            QCOMPARE(fileStampOf(file), before);
            // A fresh store knows only what is on disk, so it must not see the pending name.
            QVERIFY(!PreferencesStore(file).contains("employee_f_name"));
            // The write happens here, so this answer tells whether the collected changes reached
            // the file.
            QVERIFY(batch.commit());
        }
        QVERIFY(fileStampOf(file) != before);
        PreferencesStore again(file);
        QCOMPARE(again.getString("user_type"), std::optional<QString>("vendor"));
        QCOMPARE(again.getString("employee_f_name"), std::optional<QString>("Ana"));
        QCOMPARE(again.getString("employee_l_name"), std::optional<QString>("Souza"));
        QCOMPARE(again.getInt("employee_restaurant_id"), std::optional<qint64>(7));
        QVERIFY(!again.contains("employee_phone"));
        // No scratch file is left beside the settings.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"});

        // A batch that changes nothing writes nothing.
        const QString after = fileStampOf(file);
        {
            // No commit is called: leaving the block ends the batch. The name is the one already
            // stored and the phone number is already gone, so there is nothing to write.
            PreferencesStore::Batch batch(store);
            QVERIFY(store.setString("employee_f_name", "Ana"));
            QVERIFY(store.remove("employee_phone"));
        }
        QCOMPARE(fileStampOf(file), after);
    }

    // A full disk: the setter answers false, the file keeps every setting it had, and the change
    // still holds for this run and reaches the file with the next change the disk takes.
    void aFullDiskFailsTheWriteAndKeepsTheOldFile_data() {
        // The number selects the kind of change made while the disk is full, so that each way of
        // writing goes through the same checks.
        QTest::addColumn<int>("change");
        QTest::newRow("text") << 0;
        QTest::newRow("list") << 1;
        QTest::newRow("removal") << 2;
        QTest::newRow("batch") << 3;
    }
    void aFullDiskFailsTheWriteAndKeepsTheOldFile() {
        QFETCH(int, change);
        QTemporaryDir dir;
        const QString file = dir.path() + "/settings.ini";
        PreferencesStore store(file);
        QVERIFY(store.setBool("theme", true));
        // These 3000 characters put the file well above the 1024 bytes allowed below. Every
        // rewrite of it then has to fail, even the removal, which makes the file shorter.
        QVERIFY(store.setString("user_address", QString(3000, 'r')));
        QVERIFY(store.setString("language_code", "pt-BR"));
        const QByteArray before = contentOf(file);
        {
            // The limit applies while this object lives. The block ends before the later write,
            // which has to succeed again.
            FileSizeLimit full(1024);
            // If the limit could not be set, the writes would succeed and the test would say
            // nothing about a full disk.
            QVERIFY(full.armed());
            bool ok = true;
            if (change == 0) ok = store.setString("language_code", "en");
            if (change == 1) ok = store.setStringList("ids", {"1", "2"});
            if (change == 2) ok = store.remove("theme");
            if (change == 3) {
                // The answers of the two calls inside the batch are not looked at, because the
                // failure shows at commit.
                PreferencesStore::Batch batch(store);
                store.setString("language_code", "en");
                store.remove("theme");
                ok = batch.commit();
            }
            QVERIFY(!ok);
        }
        // Comparing the bytes rules out a file that was cut short or partly overwritten, and the
        // folder listing after it rules out a leftover scratch file.
        QCOMPARE(contentOf(file), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"settings.ini"});
        // This store stands for the next start of the program: it finds the old values, while the
        // running store below already works with the new ones.
        PreferencesStore nextStart(file);
        QCOMPARE(nextStart.getBool("theme"), std::optional<bool>(true));
        QCOMPARE(nextStart.getString("language_code"), std::optional<QString>("pt-BR"));
        QCOMPARE(nextStart.getString("user_address")->size(), 3000);

        // This run goes on with the change; the next write takes it along.
        if (change == 0 || change == 3)
            QCOMPARE(store.getString("language_code"), std::optional<QString>("en"));
        if (change == 2 || change == 3) QVERIFY(!store.contains("theme"));
        // An unrelated key is set on purpose: its write has to carry the change that failed
        // earlier along with it.
        QVERIFY(store.setString("country_code", "BR"));
        PreferencesStore later(file);
        QCOMPARE(later.getString("country_code"), std::optional<QString>("BR"));
        if (change == 0 || change == 3)
            QCOMPARE(later.getString("language_code"), std::optional<QString>("en"));
        if (change == 1)
            QCOMPARE(later.getStringList("ids"), std::optional<QStringList>(QStringList{"1", "2"}));
        if (change == 2 || change == 3) QVERIFY(!later.contains("theme"));
    }

    void baseUrlFromSettingOrEnvironment() {
        QTemporaryDir dir;
        PreferencesStore store(dir.path() + "/settings.ini");
        // The variable outranks the stored address, so a value inherited from the environment
        // would decide the result of the next line.
        qunsetenv("QUELLIX_BASE_URL");
        QCOMPARE(store.baseUrl(), QString());
        // The address is stored with its slash at the end, and baseUrl() answers without it.
        store.setString(PreferencesStore::baseUrlKey, "https://api.example.test/");
        QCOMPARE(store.baseUrl(), QStringLiteral("https://api.example.test"));
        // The stored address is still there, so this shows the variable winning over it.
        qputenv("QUELLIX_BASE_URL", "http://127.0.0.1:9999");
        QCOMPARE(store.baseUrl(), QStringLiteral("http://127.0.0.1:9999"));
        // The environment belongs to the whole process, so the variable would otherwise reach the
        // tests that run after this one.
        qunsetenv("QUELLIX_BASE_URL");
    }

    // The web address comes from its own setting, and from baseUrl() when that is unset or empty.
    // The variable is cleared because it would otherwise replace the fallback address.
    void platformWebUrlFallsBackOnTheBackEnd() {
        QTemporaryDir dir;
        PreferencesStore store(dir.path() + "/settings.ini");
        qunsetenv("QUELLIX_BASE_URL");
        store.setString(PreferencesStore::baseUrlKey, "https://api.example.test/");
        QCOMPARE(store.platformWebUrl(), QStringLiteral("https://api.example.test"));
        // Both slashes at the end have to go, not just the last one.
        store.setString(PreferencesStore::platformWebUrlKey, "https://www.example.test//");
        QCOMPARE(store.platformWebUrl(), QStringLiteral("https://www.example.test"));
        // getString() treats an empty text as a value, but here it counts as unset and brings the
        // fallback back.
        store.setString(PreferencesStore::platformWebUrlKey, "");
        QCOMPARE(store.platformWebUrl(), QStringLiteral("https://api.example.test"));
    }
};

}  // namespace PreferencesStoreTest

QTEST_GUILESS_MAIN(PreferencesStoreTest::TestPreferencesStore)
#include "tst_preferences_store.moc"
