/*
 * Launches the double's executable as a child process and checks it from the outside: the address
 * it announces, its answers over HTTP and its exit code when the port is out of range. The two
 * tests share nothing, as each starts a process of its own. The first one learns the address from
 * a file the process writes, then points the program's ApiClient at it.
 */
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "support/child_process.h"
#include "support/fake_secret_store.h"
#include "support/task_runner.h"
#include "support/test_paths.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace BackendDoubleProgramTest {

// The standalone double as the run script starts it.
class TestBackendDoubleProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void servesTheFixturesOnLoopbackAndWritesItsAddress() {
        QTemporaryDir dir;
        const QString addressFile = dir.path() + "/address";
        QProcess program;
        ChildProcess::endsWithTest(program);
        program.start(TestPaths::binDir() + "/quellix_backend_double",
                      {"--address-file", addressFile});
        QVERIFY(program.waitForStarted(TestWaits::limitMs));
        // waitForStarted only tells that the process was launched; the address is written later,
        // so the test polls for the file.
        QTRY_VERIFY(QFile::exists(addressFile));
        QFile file(addressFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString base = QString::fromUtf8(file.readAll());
        // No port was passed on the command line, so the test takes it from the file instead of
        // assuming one.
        QVERIFY2(base.startsWith("http://127.0.0.1:"), qPrintable(base));
        QTRY_VERIFY(program.canReadLine());
        // trimmed() drops the line ending of the printed text, while base is used exactly as read,
        // so a newline at the end of the address file would break this comparison.
        QCOMPARE(QString::fromUtf8(program.readLine()).trimmed(),
                 "Back-end double serving at " + base);

        PreferencesStore store(dir.path() + "/settings.ini");
        FakeSecretStore secrets;
        ApiClient client(base, store, &secrets);
        const Response config = awaitTask(client.getData("/api/v1/config"));
        QVERIFY(config.hasStatus(200));
        QVERIFY(config.body.is_object());
        QVERIFY(awaitTask(client.getData("/api/v1/vendor/profile")).hasStatus(200));
        // The store-status commands flip the state they keep.
        const Response first =
            awaitTask(client.postData("/api/v1/vendor/update-active-status", Json::object()));
        const Response second =
            awaitTask(client.postData("/api/v1/vendor/update-active-status", Json::object()));
        QVERIFY(first.hasStatus(200) && second.hasStatus(200));
        // Comparing the two answers with each other holds whichever state the store started in.
        QVERIFY(first.body["message"] != second.body["message"]);
        const Response missing = awaitTask(client.getData("/api/v1/nowhere", false));
        QVERIFY(missing.hasStatus(404));

        program.terminate();
        QVERIFY(program.waitForFinished(TestWaits::limitMs));
    }

    void refusesABadPort() {
        QProcess program;
        ChildProcess::endsWithTest(program);
        program.start(TestPaths::binDir() + "/quellix_backend_double", {"--port", "70000"});
        QVERIFY(program.waitForFinished(TestWaits::limitMs));
        // 70000 is above 65535, the highest TCP port, so the program has to end by itself with
        // code 2 instead of serving.
        QCOMPARE(program.exitCode(), 2);
    }
};

}  // namespace BackendDoubleProgramTest

QTEST_GUILESS_MAIN(BackendDoubleProgramTest::TestBackendDoubleProgram)
#include "tst_backend_double_program.moc"
