/*
 * Checks the store that keeps the token and the password in a JSON file which several running
 * copies of the program may change at once. The other copies are real processes: the test starts
 * its own executable with a role in the environment, and main() then changes secrets instead of
 * running the tests. Where the state on disk matters, a case reads it through a new
 * FileSecretStore, so that nothing an older store remembers can hide a loss. Failed writes,
 * damaged files and a missing secret service are covered too.
 */
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/secret_store.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"

namespace {

const QString tokenKey = QStringLiteral("rozezarerar_restaurant_token");
const QString passwordKey = QStringLiteral("user_password");

// This program run again as the other window of the program: it changes one secret in the file
// named by the environment (a value of "-" removes it), as often as asked, and ends.
constexpr char childRole[] = "QUELLIX_SECRET_CHILD";

// Reports through the exit code: 0 when each change was stored, 2 at the first one that was not.
// main() calls this before it creates a QCoreApplication, so nothing here may depend on one.
int runAsOtherWindow() {
    const QString path = qEnvironmentVariable("QUELLIX_SECRET_FILE");
    const QString key = qEnvironmentVariable("QUELLIX_SECRET_KEY");
    const QString value = qEnvironmentVariable("QUELLIX_SECRET_VALUE");
    const int times = qEnvironmentVariableIntValue("QUELLIX_SECRET_TIMES");
    FileSecretStore store(path);
    // A missing or zero count still makes one change.
    for (int i = 0; i < std::max(1, times); ++i) {
        // The number of the round is added to the value: "new-token-" written once is stored as
        // new-token-0, and "v" written 20 times ends as v19.
        const bool ok = value == QLatin1String("-") ? store.remove(key)
                                                    : store.write(key, value + QString::number(i));
        if (!ok) return 2;
    }
    return 0;
}

// Does not wait for the child, so several can run side by side. The caller owns the process and
// hands it to finishedWell(), which waits for it and deletes it.
QProcess* startOtherWindow(const QString& path, const QString& key, const QString& value,
                           int times = 1) {
    auto* process = new QProcess;
    ChildProcess::endsWithTest(*process);
    // setProcessEnvironment() replaces the whole environment of the child, so it starts from a
    // copy of this one; otherwise settings such as library paths would be missing.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(childRole, "1");
    env.insert("QUELLIX_SECRET_FILE", path);
    env.insert("QUELLIX_SECRET_KEY", key);
    env.insert("QUELLIX_SECRET_VALUE", value);
    env.insert("QUELLIX_SECRET_TIMES", QString::number(times));
    process->setProcessEnvironment(env);
    // What the child prints appears in the output of the test instead of staying in a pipe nobody
    // reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QCoreApplication::applicationFilePath(), {});
    return process;
}

bool finishedWell(QProcess* process) {
    // Running out of time, crashing and a nonzero code all count as failure. The exit status is
    // asked first, because the code means nothing after a crash.
    const bool ok = process->waitForFinished(TestWaits::limitMs) &&
                    process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    // Deleting a QProcess that still runs kills it, so a child that took too long does not go on
    // changing the file.
    delete process;
    return ok;
}

// The other window changes the secret once and is gone.
bool inOtherWindow(const QString& path, const QString& key, const QString& value) {
    return finishedWell(startOtherWindow(path, key, value));
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSecretStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileStoreKeepsSecretsForItsOwnerOnly() {
        QTemporaryDir dir;
        // The folder does not exist yet: the first write has to create it, closed to others like
        // the file itself.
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
        // The first store is gone with its scope, so these values can only come from the file.
        FileSecretStore again(path);
        QCOMPARE(again.read("rozezarerar_restaurant_token"), std::optional<QString>("tok-ção"));
        // An empty secret is a stored secret, not an absent one.
        QCOMPARE(again.read("user_password"), std::optional<QString>(""));
        QVERIFY(again.remove("rozezarerar_restaurant_token"));
        QCOMPARE(FileSecretStore(path).read("rozezarerar_restaurant_token"),
                 std::optional<QString>());
    }

    // No session bus, or one nobody answers on (the secret service's module is loaded and finds
    // no service): the file beside the settings.
    void defaultStoreWithoutSecretServiceUsesTheFile_data() {
        QTest::addColumn<QByteArray>("busAddress");
        QTest::newRow("no session bus") << QByteArray();
        QTest::newRow("a session bus nobody answers on")
            << QByteArray("unix:path=/nonexistent/quellix-test-bus");
    }
    void defaultStoreWithoutSecretServiceUsesTheFile() {
        QFETCH(QByteArray, busAddress);
        QTemporaryDir dir;
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // An empty column leaves the variable unset, which is not the same as setting it to an
        // empty text.
        if (!busAddress.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress);
        auto store = SecretStore::createDefault(dir.path());
        QVERIFY(store->write("k", "v"));
        QCOMPARE(store->read("k"), std::optional<QString>("v"));
        // Reading the value back does not tell where it was kept; the file shows that the fallback
        // was used.
        QVERIFY(QFile::exists(dir.path() + "/secrets.json"));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    }

    // A sign-in or a sign-out in the other window survives a change made here afterwards, even
    // when this window had read the file before.
    void twoWindowsKeepEachOthersSignInAndSignOut() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/secrets.json";
        FileSecretStore here(path);
        QVERIFY(here.write(tokenKey, "old-token"));
        // Makes this store read the file while the old token is in it. A store that held on to
        // that copy would bring the token back with its next write.
        QCOMPARE(here.read(tokenKey), std::optional<QString>("old-token"));

        // Signed out over there; then this window remembers a password.
        QVERIFY(inOtherWindow(path, tokenKey, "-"));
        // Changes only the password, yet it has to start from the file as it is now, or the
        // removed token would return.
        QVERIFY(here.write(passwordKey, "senha"));
        QCOMPARE(FileSecretStore(path).read(tokenKey), std::optional<QString>());
        QCOMPARE(here.read(tokenKey), std::optional<QString>());

        // Signed in over there; then this window changes its own key again.
        QVERIFY(inOtherWindow(path, tokenKey, "new-token-"));
        QVERIFY(here.write(passwordKey, "outra"));
        // Removing a key that is not there counts as success, and must leave the other window's
        // token alone.
        QVERIFY(here.remove("nothing-stored"));
        QCOMPARE(FileSecretStore(path).read(tokenKey), std::optional<QString>("new-token-0"));
        QCOMPARE(FileSecretStore(path).read(passwordKey), std::optional<QString>("outra"));
    }

    // Five processes change the same file 20 times each, every one under its own key. A change
    // built on an outdated copy would drop a neighbour's key or set it back, so at the end each
    // key must hold its last value, v19.
    void windowsWritingAtOnceLoseNothing() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/secrets.json";
        constexpr int windows = 5;
        constexpr int changes = 20;
        QList<QProcess*> running;
        // All of them are started before the first is waited for, so that their writes can
        // overlap.
        for (int w = 0; w < windows; ++w)
            running.append(startOtherWindow(path, QString("key-%1").arg(w), "v", changes));
        for (QProcess* p : running) QVERIFY(finishedWell(p));
        FileSecretStore store(path);
        for (int w = 0; w < windows; ++w)
            QCOMPARE(store.read(QString("key-%1").arg(w)),
                     std::optional<QString>(QString("v%1").arg(changes - 1)));
    }

    // A full disk: the change fails towards the caller and the file stays exactly as it was,
    // without a scratch file left beside it.
    void aFullDiskFailsTheChangeAndKeepsTheOldFile_data() {
        QTest::addColumn<bool>("removal");
        QTest::newRow("a sign-in written") << false;
        QTest::newRow("a password removed") << true;
    }
    void aFullDiskFailsTheChangeAndKeepsTheOldFile() {
        QFETCH(bool, removal);
        QTemporaryDir dir;
        const QString path = dir.path() + "/secrets.json";
        {
            FileSecretStore store(path);
            QVERIFY(store.write(tokenKey, "old-token"));
            // Long enough that the file exceeds the limit of 512 below even without the token. The
            // removal has to save these 2000 characters again, so it fails just as the write does.
            QVERIFY(store.write(passwordKey, QString(2000, 'p')));
        }
        const QByteArray before = contentOf(path);
        bool ok = true;
        {
            FileSizeLimit full(512);
            // If the limit were not in force, the change would succeed and the store would be
            // blamed for it.
            QVERIFY(full.armed());
            FileSecretStore store(path);
            ok = removal ? store.remove(tokenKey) : store.write(tokenKey, QString(1000, 't'));
        }
        QVERIFY(!ok);
        QCOMPARE(contentOf(path), before);
        QCOMPARE(FileSecretStore(path).read(tokenKey), std::optional<QString>("old-token"));
        // Hidden files are listed as well, since a scratch file may have a name that starts with a
        // dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"secrets.json"});
    }

    void aFileNestedFarTooDeepReadsAsEmptyAndIsReplaced_data() {
        QTest::addColumn<QByteArray>("content");
        // The brackets balance, so depth is the only thing wrong with these texts. A parser that
        // followed them by unlimited recursion could use up the stack.
        QTest::newRow("lists") << QByteArray(100'000, '[') + QByteArray(100'000, ']');
        QTest::newRow("objects") << QByteArray("{\"a\":").repeated(100'000) + "1" +
                                        QByteArray(100'000, '}');
        // The token stands at the top level, ahead of the deep part, and still must not be read:
        // the file is taken whole or not at all.
        QTest::newRow("a secret inside a deep object")
            << QByteArray("{\"rozezarerar_restaurant_token\":\"t\",\"x\":") +
                   QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}";
    }
    void aFileNestedFarTooDeepReadsAsEmptyAndIsReplaced() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.path() + "/secrets.json";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        FileSecretStore store(path);
        QCOMPARE(store.read(tokenKey), std::optional<QString>());
        QVERIFY(store.write(passwordKey, "senha"));
        QCOMPARE(FileSecretStore(path).read(passwordKey), std::optional<QString>("senha"));
        // The old content had 200,000 bytes or more, so a size below 100 shows that it was
        // replaced and not added to.
        QVERIFY(contentOf(path).size() < 100);
    }

    // Text that is no JSON does not block the store: the secret reads as absent, and the next
    // write puts a readable file in its place.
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

// Written out in place of the usual Qt Test macro because the role has to be looked at first. A
// child that went past that check would run all the cases itself and start children of its own.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(childRole)) return runAsOtherWindow();
    QCoreApplication app(argc, argv);
    TestSecretStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_secret_store.moc"
