/*
 * Checks the certificate's way from the file picker to the back end, and the SEFAZ connection
 * test, through the fiscal controller. A test first lets the picker answer with a path, then
 * starts the upload, and afterwards compares the recorded request, the settings record and the
 * last snack bar. A successful upload puts the certificate's data into the record, saves it and
 * lets go of the picked file, while a failed one keeps both as they were. Held or delayed answers
 * keep a request open where a test has to look at the state in between.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "features/fiscal/fiscal_test_support.h"
#include "support/task_runner.h"

namespace FiscalCertificateTest {

using namespace FiscalTestSupport;

namespace {

// The zero byte and the bytes that are not valid UTF-8 are there on purpose: handling the file as
// text anywhere on the way would change them and fail the comparison.
constexpr char pfxLiteral[] = "\x30\x82\x0a\x01 pkcs12 bytes \x00\xff";
// The length is given because a plain C string would end at the zero byte inside. sizeof also
// counts the closing zero, so one is taken off.
const QByteArray pfxBytes(pfxLiteral, sizeof pfxLiteral - 1);

// A certificate file on disk and the picker answering it.
QString pickCertificate(FiscalFixture& f, const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("emitente.pfx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(pfxBytes);
    // Closing writes out the buffer, so whoever reads the path next finds all the bytes.
    file.close();
    f.picker.answer = path;
    awaitTask(f.controller->pickCertificateFile());
    return path;
}

}  // namespace

class TestFiscalCertificate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An upload with no file ends in false. The request count covers all paths, so it also shows
    // that no save was sent.
    void withNoPickedFileNothingIsSent() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        QVERIFY(!awaitTask(f.controller->uploadCertificate(QStringLiteral("x"))));
        QCOMPARE(f.api.backend().requestCount(), 0);
        // Cancelling the picker keeps what was there: nothing.
        awaitTask(f.controller->pickCertificateFile());
        // The picker was asked once, for pfx files only; the upload before it did not open it.
        QCOMPARE(f.picker.asked, QStringList{QStringLiteral("pfx")});
        QVERIFY(!f.controller->pickedCertificateFile());
    }

    // The empty password has its own row because it must still travel as a part of the form, with
    // no bytes in it.
    void theUploadCarriesFileAndPasswordPastTheClientsQueue_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("typed") << "s3nh@ forte";
        QTest::newRow("empty") << "";
    }
    void theUploadCarriesFileAndPasswordPastTheClientsQueue() {
        QFETCH(QString, password);
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // The token is stored before the client is restarted, so that the new client sends it; the
        // Authorization check further down depends on this order.
        f.api.storeToken(QStringLiteral("tok-123"));
        f.api.restartClient();
        // The old objects were built on the earlier client. They are replaced from the bottom up:
        // repository on the client, service on the repository, then the controller.
        f.repository =
            std::make_unique<FiscalRepository>(f.api.client(), f.api.store(), f.api.secrets());
        f.service = std::make_unique<FiscalService>(*f.repository);
        f.restartController();
        QTemporaryDir dir;
        pickCertificate(f, dir);
        QCOMPARE(f.controller->pickedCertificateFile()->name, QStringLiteral("emitente.pfx"));
        // Every place of the client's queue is taken by an answer that does not come.
        f.api.backend().respond("GET", QStringLiteral("/api/v1/busy"),
                                ScriptedResponse::json(200, Json::object()).held());
        QList<StartedTask<Response>> busy;
        // A different n in each address makes these five separate requests. One waiting out of
        // five means that four are running, which is all the client runs at once.
        for (int i = 0; i < 5; ++i)
            busy.append(startTask(
                f.api.client().getData(QStringLiteral("/api/v1/busy?n=") + QString::number(i))));
        QTRY_COMPARE(f.api.client().requestsWaiting(), 1);
        f.api.backend().respond(
            "POST", certificatePath,
            ScriptedResponse::json(200, Json{{"status", true},
                                             {"data",
                                              {{"certificateSubject", "CN=EMITENTE"},
                                               {"certificateValidUntil", "2027-05-01"}}}}));
        // A successful upload is followed by a save of the settings, which needs an answer too.
        f.answerSave(200);
        QVERIFY(awaitTask(f.controller->uploadCertificate(password)));
        // The held requests are still in the client, so the upload ended without waiting for a
        // free place. The sum is a lower bound because the save that follows may be in the queue
        // as well.
        QCOMPARE(f.api.client().requestsWaiting() + f.api.client().requestsRunning() >= 4, true);
        // Clearing the routes drops the save's answer too, so it is scripted again before settle()
        // lets the remaining requests finish.
        f.api.backend().clearRoutes();
        f.api.backend().releaseHeld();
        f.answerSave(200);
        QVERIFY(f.api.settle());

        const RecordedRequest sent = f.api.backend().requestsTo(certificatePath).first();
        QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-123"));
        const QList<RecordedPart> passwordParts = sent.partsNamed(QStringLiteral("password"));
        // Exactly one part is expected even for the empty password, and as a plain field: a part
        // with a file name would be read differently by a server.
        QCOMPARE(passwordParts.size(), 1);
        QVERIFY(!passwordParts[0].isFile);
        QCOMPARE(passwordParts[0].bytes, password.toUtf8());
        const QList<RecordedPart> files = sent.partsNamed(QStringLiteral("certificate"));
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].isFile);
        QCOMPARE(files[0].fileName, QStringLiteral("emitente.pfx"));
        QCOMPARE(files[0].bytes, pfxBytes);

        // The record took the certificate and was saved; the picked file is done with.
        QCOMPARE(f.controller->settings().certificateSubject, QStringLiteral("CN=EMITENTE"));
        QCOMPARE(f.controller->settings().certificateValidUntil, QStringLiteral("2027-05-01"));
        // Taking the certificate into the record changes it, so a clean state here shows that the
        // save followed by itself.
        QVERIFY(!f.controller->isDirty());
        QCOMPARE(f.storedCopy()["certificateSubject"], "CN=EMITENTE");
        QVERIFY(!f.controller->pickedCertificateFile());
        QVERIFY(!f.controller->isUploadingCertificate());
        QCOMPARE(f.snackbars.app.last().title, QStringLiteral("Certificado"));
        QCOMPARE(f.snackbars.app.last().message,
                 QStringLiteral("Certificado enviado e validado com sucesso."));
    }

    // On failure the last column is the snack bar's text, and on success it is the certificate
    // subject expected in the record.
    void answersOfTheBackEnd_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused with a message")
            << 200 << QByteArray(R"({"status":false,"message":"Senha do certificado incorreta"})")
            << false << "Senha do certificado incorreta";
        QTest::newRow("server error, not JSON")
            << 500 << QByteArray("<html>erro</html>") << false
            << "Não foi possível enviar o certificado (HTTP 500).";
        // The text "true" is not the boolean true, so this counts as refused. With no message to
        // show, the general text is used, even with HTTP status 200.
        QTest::newRow("status as text true")
            << 200 << QByteArray(R"({"status":"true","data":{"certificateSubject":"CN=X"}})")
            << false << "Não foi possível enviar o certificado (HTTP 200).";
        QTest::newRow("created counts as success")
            << 201 << QByteArray(R"({"status":true,"data":{"certificateSubject":"CN=Y"}})") << true
            << "CN=Y";
        // An answer without data is a success that removes the old subject, so the record then has
        // no active certificate.
        QTest::newRow("success without data clears the subject")
            << 200 << QByteArray(R"({"status":true})") << true << "";
        // A field of the wrong type ends in the "Falha ao enviar" text with the reason, unlike a
        // plain refusal, which shows the server's message or the HTTP status.
        QTest::newRow("data not an object")
            << 200 << QByteArray(R"({"status":true,"data":"CN=Z"})") << false
            << "Falha ao enviar o certificado: \"data\" não é um objeto";
        QTest::newRow("message not a text")
            << 422 << QByteArray(R"({"status":false,"message":{"x":1}})") << false
            << "Falha ao enviar o certificado: \"message\" não é texto";
    }
    void answersOfTheBackEnd() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // The record starts with an old subject, so a row can tell a kept certificate from a
        // replaced or cleared one.
        FiscalSettingsModel withCertificate;
        withCertificate.certificateSubject = QStringLiteral("CN=ANTIGO");
        QVERIFY(f.repository->storeSettings(QStringLiteral("1"), withCertificate.toJson()));
        // The settings request fails on purpose, so the record loaded from the local copy stays in
        // use.
        f.answerSettings(500, Json::object());
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().certificateSubject, QStringLiteral("CN=ANTIGO"));
        // The body is sent as raw text because one of the rows is not JSON, although its content
        // type says so.
        f.api.backend().respond("POST", certificatePath,
                                ScriptedResponse::text(status, body, "application/json"));
        f.answerSave(200);
        QTemporaryDir dir;
        pickCertificate(f, dir);
        QCOMPARE(awaitTask(f.controller->uploadCertificate(QStringLiteral("p"))), success);
        QVERIFY(f.api.settle());
        if (success) {
            // A cleared subject may be an empty optional; value_or turns it into the empty text
            // that the row expects.
            QCOMPARE(f.controller->settings().certificateSubject.value_or(QString()), message);
            QCOMPARE(f.controller->settings().hasActiveCertificate(), !message.isEmpty());
            QVERIFY(!f.controller->pickedCertificateFile());
        } else {
            QCOMPARE(f.snackbars.app.last().title, QStringLiteral("Erro"));
            QCOMPARE(f.snackbars.app.last().message, message);
            // After a failure the old certificate stays in the record and the file stays picked,
            // so the user can correct the password and send again.
            QCOMPARE(f.controller->settings().certificateSubject, QStringLiteral("CN=ANTIGO"));
            QVERIFY(f.controller->pickedCertificateFile());
        }
        QVERIFY(!f.controller->isUploadingCertificate());
    }

    void noAnswerWithinTheLimitFails() {
        FiscalRepositoryOptions options;
        // The limit is cut to 300 ms so the test ends quickly.
        options.uploadStatusTimeoutMs = 300;
        FiscalFixture f(options);
        QVERIFY(f.api.ready());
        // The answer would come only in an hour: the limit ends the upload before it.
        f.api.backend().respond(
            "POST", certificatePath,
            ScriptedResponse::json(200, Json{{"status", true}}).delayed(3'600'000));
        QTemporaryDir dir;
        pickCertificate(f, dir);
        StartedTask<bool> upload = startTask(f.controller->uploadCertificate(QString()));
        QTRY_VERIFY(f.controller->isUploadingCertificate());
        QVERIFY(upload.wait());
        QVERIFY(!upload.result());
        // Only the start is compared, because the rest is the text of the error that ended the
        // upload.
        QVERIFY(f.snackbars.app.last().message.startsWith(
            QStringLiteral("Falha ao enviar o certificado: ")));
        QVERIFY(!f.controller->isUploadingCertificate());
        QVERIFY(f.controller->pickedCertificateFile());
    }

    void anUnreadableFileFailsBeforeSending() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // Picking does not fail on a path that does not exist; the error appears when the upload
        // needs the content, before anything reaches the certificate address.
        f.picker.answer = QStringLiteral("/nao/existe/cert.pfx");
        awaitTask(f.controller->pickCertificateFile());
        QVERIFY(!awaitTask(f.controller->uploadCertificate(QStringLiteral("p"))));
        QVERIFY(f.snackbars.app.last().message.startsWith(
            QStringLiteral("Falha ao enviar o certificado: ")));
        QCOMPARE(f.api.backend().requestCount(certificatePath), 0);
    }

    void theConnectionTest_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused with a message")
            << 422 << QByteArray(R"({"message":"Certificado vencido"})") << "Falha na conexão"
            << "Certificado vencido";
        QTest::newRow("ok without a message") << 200 << QByteArray("{}") << "Conexão OK"
                                              << "Conexão com a SEFAZ funcionando.";
        // Unlike in the upload, a message that is not text is accepted here and shown as written,
        // so 7 becomes "7". A null message counts as none.
        QTest::newRow("ok with a number as message")
            << 200 << QByteArray(R"({"message":7})") << "Conexão OK"
            << "7";
        QTest::newRow("server error, null message")
            << 503 << QByteArray(R"({"message":null})") << "Falha na conexão"
            << "Não foi possível conectar com a SEFAZ (HTTP 503).";
        // Status 0 is a mark of this table for a closed back end. The client reports the failed
        // connection as status 1, which is the number in the text.
        QTest::newRow("unreachable") << 0 << QByteArray() << "Falha na conexão"
                                     << "Não foi possível conectar com a SEFAZ (HTTP 1).";
    }
    void theConnectionTest() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, message);
        FiscalFixture f;
        QVERIFY(f.api.ready());
        if (status == 0)
            f.api.backend().close();
        else
            f.api.backend().respond(
                "POST", testPath, ScriptedResponse::text(status, body, "application/json").held());
        // Unsaved edits play no part: the request carries nothing.
        f.controller->setIdCsc(QStringLiteral("nao salvo"));
        StartedTask<void> test = startTask(f.controller->testarConexao());
        // Checked without polling, so the flag has to be set before the task first waits.
        QVERIFY(f.controller->isTestingConnection());
        if (status != 0) QTRY_COMPARE(f.api.backend().requestCount(testPath), 1);
        f.api.backend().releaseHeld();
        QVERIFY(test.wait());
        QVERIFY(!f.controller->isTestingConnection());
        if (status != 0)
            QCOMPARE(f.api.backend().requestsTo(testPath).first().json(), Json::object());
        const AppSnackbarRequest shown = f.snackbars.app.last();
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.message, message);
        QCOMPARE(shown.durationMs, 6000);
        QCOMPARE(shown.colorText, std::optional<QColor>(QColor(Qt::white)));
        // The expected colour follows from the row's title, which saves a column for it.
        QCOMPARE(shown.backgroundColor,
                 std::optional<QColor>(title == QStringLiteral("Conexão OK")
                                           ? QColor(0xFF43A047)
                                           : FiscalController::connectionFailedColor));
        // The test's own failure is the only message: the client's error display stays off.
        QVERIFY(f.snackbars.custom.isEmpty());
    }
};

}  // namespace FiscalCertificateTest

// No widget is created here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(FiscalCertificateTest::TestFiscalCertificate)
#include "tst_fiscal_certificate.moc"
