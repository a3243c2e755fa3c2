/*
 * Exercises the fiscal settings record across its edits, its saving and its loading from three
 * places: the local copy, the secret store and the back end. onInit() shows the local copy at
 * once, then sends a save that is still pending or, failing that, goes on to the server's record.
 * A save writes locally first and posts afterwards, so it survives a lost connection.
 * restartController() plays a new program start over the same stores, and settle() lets the
 * requests finish before the result is compared. Answers are scripted before the call that needs
 * them.
 */
#include <QtTest>

#include <QDirIterator>

#include "features/fiscal/fiscal_test_support.h"
#include "platform/secret_store.h"
#include "support/task_runner.h"
#include "util/app_logger.h"

namespace FiscalControllerTest {

using namespace FiscalTestSupport;

namespace {

// Writes through the repository under the current restaurant's number, so f.restaurant must be
// set. A failing QVERIFY leaves just this helper: the test is marked as failed, but its next lines
// still run.
void storeLocal(FiscalFixture& f, const Json& object) {
    QVERIFY(f.repository->storeSettings(QString::number(*f.restaurant), object));
}

}  // namespace

class TestFiscalController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These edits touch memory alone, so the test does not wait for the back end to be ready.
    void editsMarkDirtyAndClampNumbers() {
        FiscalFixture f;
        FiscalController& c = *f.controller;
        QVERIFY(!c.isDirty());
        // A negative series is raised to 0, and the edit still marks the record as changed.
        c.setSerieNfce(-1);
        QCOMPARE(c.settings().serieNfce, 0);
        QVERIFY(c.isDirty());
        c.setUltimoNumeroNfe(41);
        c.setDefaultAliquotaIcmsEfetiva(12.5);
        c.setCsc(QStringLiteral(" com espaços "));
        QCOMPARE(c.settings().ultimoNumeroNfe, 41);
        QCOMPARE(c.settings().defaultConfig.aliquotaIcmsEfetiva, 12.5);
        // Texts are kept as typed.
        QCOMPARE(c.settings().csc, QStringLiteral(" com espaços "));
    }

    void listEditsTrimAndRemoveById() {
        FiscalFixture f;
        FiscalController& c = *f.controller;
        // Blanks are trimmed before the check, so "   " is as empty as a null string: nothing is
        // added and the record stays clean.
        c.addAuthorizedDocument(QStringLiteral("   "));
        c.addPosInstitution(QString());
        QVERIFY(!c.isDirty());
        // A removal that matches nothing still counts as an edit.
        c.removePosInstitution(QStringLiteral("nenhum"));
        QVERIFY(c.isDirty());
        QVERIFY(c.settings().cpfCnpjAutorizados.isEmpty());
        c.addAuthorizedDocument(QStringLiteral(" 123.456.789-01 "));
        // The same document is accepted twice. Both entries hold the trimmed text, so they differ
        // by their identifier alone, which is why removal goes by id and not by number.
        c.addAuthorizedDocument(QStringLiteral("123.456.789-01"));
        QCOMPARE(c.settings().cpfCnpjAutorizados.size(), 2);
        QCOMPARE(c.settings().cpfCnpjAutorizados[0].document, QStringLiteral("123.456.789-01"));
        c.addPosInstitution(QStringLiteral("Cielo"));
        // A copy taken before the removal shows that an unknown id leaves the content as it was,
        // even though it marks the record as changed.
        const FiscalSettingsModel before = c.settings();
        c.removePosInstitution(QStringLiteral("nenhum"));
        QCOMPARE(c.settings(), before);
        // Two entries added at once have their own identifiers: removing one keeps the other.
        c.removeAuthorizedDocument(c.settings().cpfCnpjAutorizados[0].id);
        QCOMPARE(c.settings().cpfCnpjAutorizados.size(), 1);
    }

    void saveChecksTheIssuer_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("cpfCnpj");
        QTest::addColumn<QString>("ie");
        QTest::addColumn<bool>("saved");
        // Blanks do not count as an Inscrição Estadual, although the setter keeps them as typed;
        // the check itself has to trim.
        QTest::newRow("on, IE of blanks") << true << "12345678000199"
                                          << "   " << false;
        QTest::newRow("on, no CPF/CNPJ") << true << ""
                                         << "123" << false;
        QTest::newRow("on, both given") << true << "12345678000199"
                                        << "123" << true;
        // With the issuing of notes switched off, both fields may stay empty and the save goes
        // through.
        QTest::newRow("off, nothing given") << false << ""
                                            << "" << true;
    }
    void saveChecksTheIssuer() {
        QFETCH(bool, enabled);
        QFETCH(QString, cpfCnpj);
        QFETCH(QString, ie);
        QFETCH(bool, saved);
        FiscalFixture f;
        QVERIFY(f.api.ready());
        f.answerSave(200);
        FiscalController& c = *f.controller;
        c.setEnabled(enabled);
        if (!cpfCnpj.isEmpty()) c.setCpfCnpj(cpfCnpj);
        c.setInscricaoEstadual(ie);
        // ended() tells that the task finished, not that anything was saved: the refused rows pass
        // this line too.
        QVERIFY(awaitTask(ended(c.save())));
        QVERIFY(f.api.settle());
        // A refused save stops before any effect: the edits stay marked as unsaved, no local copy
        // is written and no request goes out. An accepted one does the opposite in all three.
        QCOMPARE(c.isDirty(), !saved);
        QCOMPARE(f.api.store().contains(f.localKey()), saved);
        QCOMPARE(f.api.backend().requestCount(settingsPath), saved ? 1 : 0);
        // One snack bar in either case, so a refusal is not followed by the message of success.
        QCOMPARE(f.snackbars.app.size(), 1);
        if (saved) {
            QCOMPARE(f.snackbars.app[0].title, QStringLiteral("Salvo"));
            QCOMPARE(f.snackbars.app[0].message,
                     QStringLiteral("Configurações fiscais atualizadas com sucesso."));
            QCOMPARE(f.snackbars.app[0].durationMs, 2000);
            const RecordedRequest post = f.api.backend().requestsTo(settingsPath).first();
            // The post wraps the whole record under "settings", the same form that toJson() gives,
            // and not just the changed fields.
            QCOMPARE(post.json()["settings"], c.settings().toJson());
        } else {
            QCOMPARE(f.snackbars.app[0].title, QStringLiteral("Faltam dados do emitente"));
            QCOMPARE(f.snackbars.app[0].message,
                     QStringLiteral("Com a emissão de notas habilitada, CPF/CNPJ e Inscrição "
                                    "Estadual são obrigatórios."));
        }
    }

    void theLocalCopyComesFirstThenTheServers() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        storeLocal(f, serverSettings(QStringLiteral("local"), QStringLiteral("csc-local")));
        Json server = serverSettings(QStringLiteral("server"), QStringLiteral("csc-server"));
        // A key the model does not know. It must survive in the local copy, or fields added by a
        // newer server would be lost.
        server["campoNovo"] = "guardado";
        // Holding the answer keeps the server's record away long enough to see the local one.
        f.api.backend().respond("GET", settingsPath,
                                ScriptedResponse::json(200, answer(server)).held());
        f.controller->onInit();
        // Compared right after onInit(), without waiting: the local copy is read before the first
        // request is answered.
        QCOMPARE(f.controller->settings().idCsc, QStringLiteral("local"));
        QCOMPARE(f.controller->settings().csc, QStringLiteral("csc-local"));
        QTRY_COMPARE(f.api.backend().requestCount(settingsPath), 1);
        f.api.backend().releaseHeld();
        QTRY_COMPARE(f.controller->settings().idCsc, QStringLiteral("server"));
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().csc, QStringLiteral("csc-server"));
        QVERIFY(!f.controller->isDirty());
        // The copy holds the server's object with every key it sent, the CSC apart.
        const Json stored = f.storedCopy();
        QCOMPARE(stored["campoNovo"], "guardado");
        // The copy keeps the key with an empty value, while the real CSC lies in the secret store
        // under the restaurant's own key.
        QCOMPARE(stored["csc"], "");
        QCOMPARE(f.api.secrets().values.value(FiscalRepository::cscSecretKey("1")),
                 QStringLiteral("csc-server"));
        // After a restart the copy reads back with its CSC.
        f.api.backend().close();
        f.restartController();
        f.controller->onInit();
        QCOMPARE(f.controller->settings().csc, QStringLiteral("csc-server"));
        QVERIFY(f.api.settle());
    }

    // Every row fails at a different point: the shape of "data", a field's type inside it, the
    // HTTP status, and the outermost JSON value.
    void answersThatCarryNoUsableRecordChangeNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("data not an object") << 200 << R"({"data":[1]})";
        // The number 1 is not accepted for a boolean, and one bad field rejects the whole record
        // instead of being skipped.
        QTest::newRow("data of the wrong type inside") << 200 << R"({"data":{"enabled":1}})";
        // The body would be usable, but with status 500 it is not read as a record.
        QTest::newRow("server error") << 500 << R"({"data":{"idCsc":"x"}})";
        QTest::newRow("body a list") << 200 << R"([{"idCsc":"x"}])";
    }
    void answersThatCarryNoUsableRecordChangeNothing() {
        QFETCH(int, status);
        QFETCH(QString, body);
        FiscalFixture f;
        QVERIFY(f.api.ready());
        storeLocal(f, serverSettings(QStringLiteral("local")));
        // The stored JSON is compared as a whole, so a partial write by a rejected answer would
        // show as well.
        const Json before = f.storedCopy();
        f.answerSettings(status, Json::parse(body.toStdString()));
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().idCsc, QStringLiteral("local"));
        QCOMPARE(f.storedCopy(), before);
    }

    void anUnreadableLocalCopyIsIgnored() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // Written straight into the store, past the repository, because a model would not produce
        // a number for "enabled". The valid idCsc beside it must not be taken over either.
        f.api.store().setString(f.localKey(), QStringLiteral(R"({"enabled":1,"idCsc":"x"})"));
        // Without a back end nothing can fill the record afterwards, so the defaults compared
        // below come from rejecting the copy.
        f.api.backend().close();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings(), FiscalSettingsModel{});
        QVERIFY(f.snackbars.app.isEmpty());
    }

    // The CSC goes to the back end in the save, and to the secret store on this PC; no plain file
    // and no log line ever holds it.
    void theCscLivesOnlyInTheSecretStore() {
        // The secrets have a folder of their own, outside the one scanned below, which would
        // otherwise find the CSC in the place where it belongs.
        QTemporaryDir secretsDir;
        FileSecretStore secrets(secretsDir.filePath(QStringLiteral("secrets")));
        FiscalFixture f({}, &secrets);
        QVERIFY(f.api.ready());
        const QString csc = QStringLiteral("CSC-9F3A-SEGREDO");
        Json server = serverSettings(QStringLiteral("1"), csc);
        f.answerSettings(200, answer(server));
        f.answerSave(200);
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().csc, csc);
        // The new value begins with the old one, so a single search for csc finds either of them
        // in files and logs.
        f.controller->setCsc(csc + QStringLiteral("-2"));
        QVERIFY(awaitTask(ended(f.controller->save())));
        QVERIFY(f.api.settle());
        QCOMPARE(f.api.backend().requestsTo(settingsPath).last().json()["settings"]["csc"],
                 json::toStd(csc + QStringLiteral("-2")));
        // Pending settings are written to disk first; without this the scan could miss what is
        // still in memory.
        f.api.store().sync();
        QDirIterator files(f.api.folder(), QDir::Files, QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(csc.toUtf8()), qPrintable(file.fileName()));
            ++scanned;
        }
        // Guards against an empty folder, where the loop would pass without having read anything.
        QVERIFY(scanned > 0);
        QCOMPARE(secrets.read(FiscalRepository::cscSecretKey("1")), csc + QStringLiteral("-2"));
        for (const LogEntry& entry : AppLogger::instance().memoryLogs()) {
            QVERIFY(!entry.message.contains(csc));
            // The detail is optional and is searched too, since a request's content could end up
            // there instead of in the message.
            QVERIFY(!entry.detail.value_or(QString()).contains(csc));
        }
        // A fresh start reads it back from the store.
        f.api.backend().close();
        f.restartController();
        f.controller->onInit();
        QCOMPARE(f.controller->settings().csc, csc + QStringLiteral("-2"));
        QVERIFY(f.api.settle());
    }

    void aSaveWhileOfflineWaitsAndIsSentLater() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // The connection is cut with no answer at all, which is what makes the save pending; an
        // answer with an error status does not.
        f.api.backend().respond("POST", settingsPath, ScriptedResponse::dropped());
        f.controller->setIdCsc(QStringLiteral("offline"));
        QVERIFY(awaitTask(ended(f.controller->save())));
        QVERIFY(f.api.settle());
        QCOMPARE(f.snackTitles().first(), QStringLiteral("Salvo"));
        // Both messages appear: first the one for the local save, then the one saying that the
        // sending has to wait.
        QCOMPARE(f.snackbars.app.last().message, FiscalController::savedOfflineMessage);
        QVERIFY(f.repository->isPending(QStringLiteral("1")));

        // Still offline at the next start: the server's older record is not loaded over it.
        f.answerSettings(200, answer(serverSettings(QStringLiteral("older"))));
        f.restartController();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().idCsc, QStringLiteral("offline"));
        QCOMPARE(f.api.backend().requestCount(settingsPath), 2);  // two POSTs, no GET
        QVERIFY(f.api.backend().requestsTo(settingsPath).last().method == "POST");

        // Back online: the pending copy goes out first, then the back end's copy is read.
        f.api.backend().clearRequests();
        f.answerSave(200);
        f.answerSettings(200, answer(serverSettings(QStringLiteral("offline"))));
        f.restartController();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(settingsPath);
        // The order matters: reading before sending would bring back the server's older record and
        // lose the offline edit.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].json()["settings"]["idCsc"], "offline");
        QCOMPARE(sent[1].method, QByteArray("GET"));
        QVERIFY(!f.repository->isPending(QStringLiteral("1")));
    }

    void aRefusedSaveKeepsTheLocalCopyUntilTheNextLoad() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // The back end did answer here, so sending the same record again would not help, and the
        // save is not kept as pending.
        f.api.backend().respond(
            "POST", settingsPath,
            ScriptedResponse::json(422,
                                   Json{{"errors", {{{"code", "x"}, {"message", "inválido"}}}}}));
        f.controller->setIdCsc(QStringLiteral("recusado"));
        QVERIFY(awaitTask(ended(f.controller->save())));
        QVERIFY(f.api.settle());
        // The refusal shows no second message: the user sees the local save alone.
        QCOMPARE(f.snackTitles(), QList<QString>{QStringLiteral("Salvo")});
        QCOMPARE(f.storedCopy()["idCsc"], "recusado");
        QVERIFY(!f.repository->isPending(QStringLiteral("1")));
        f.answerSettings(200, answer(serverSettings(QStringLiteral("servidor"))));
        // With nothing pending, the next start reads the server's record and lets it replace the
        // refused copy.
        f.restartController();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().idCsc, QStringLiteral("servidor"));
    }

    void aLoadDuringEditsKeepsThem() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond(
            "GET", settingsPath,
            ScriptedResponse::json(200, answer(serverSettings(QStringLiteral("server")))).held());
        f.controller->onInit();
        QTRY_COMPARE(f.api.backend().requestCount(settingsPath), 1);
        // The edit falls between the request and its answer. The late record must neither replace
        // what was typed nor be written to the local copy, so the store still has no entry at the
        // end.
        f.controller->setIdCsc(QStringLiteral("typed"));
        f.api.backend().releaseHeld();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().idCsc, QStringLiteral("typed"));
        QVERIFY(f.controller->isDirty());
        QVERIFY(!f.api.store().contains(f.localKey()));
    }

    void anotherAccountNeverSeesTheFirstsSettings() {
        FiscalFixture f;
        QVERIFY(f.api.ready());
        f.answerSettings(200, answer(serverSettings(QStringLiteral("conta-1"), "csc-1")));
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().csc, QStringLiteral("csc-1"));
        // An unsaved edit gives the sign-out something to discard, so the check for a clean record
        // below has a meaning.
        f.controller->setMotivoCancelamento(QStringLiteral("editado"));

        // The first account's answer still on its way when it signs out is dropped. A new token
        // empties the client's kept answers, so this read goes to the back end.
        f.api.client().updateHeader(QStringLiteral("tok-1"), std::nullopt);
        f.api.backend().respond(
            "GET", settingsPath,
            ScriptedResponse::json(200, answer(serverSettings(QStringLiteral("conta-1"), "csc-1")))
                .held());
        // Called directly so that the test has the task in hand and can wait for the late answer
        // to be dealt with.
        StartedTask<void> late = startTask(f.controller->_syncFromServer());
        QTRY_COMPARE(f.api.backend().requestCount(settingsPath), 2);
        // As the sign-out does: the client forgets the token and its kept answers first.
        f.api.client().updateHeader(std::nullopt, std::nullopt);
        f.controller->onSignedOut();
        QCOMPARE(f.controller->settings(), FiscalSettingsModel{});
        QVERIFY(!f.controller->isDirty());
        // The restaurant changes while the first account's answer is still held, so that answer
        // arrives when another account is in place.
        f.restaurant = 2;
        f.api.backend().releaseHeld();
        // Once the task has ended the answer has been handled, so defaults here mean that it was
        // dropped and not merely late.
        QVERIFY(late.wait());
        QCOMPARE(f.controller->settings(), FiscalSettingsModel{});

        // The second account's back end is down: it sees the defaults, not the first's copy.
        f.answerSettings(500, Json::object());
        f.api.client().updateHeader(QStringLiteral("tok-2"), std::nullopt);
        QVERIFY(awaitTask(ended(f.controller->reloadAfterSignIn())));
        QCOMPARE(f.controller->settings(), FiscalSettingsModel{});
        // The second start repeats the check from the local side: restaurant 2 has no copy, and
        // the one of restaurant 1 must not stand in for it.
        f.restartController();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->settings().csc, QString());
        // The first restaurant's copy and CSC are still its own.
        QCOMPARE(f.api.secrets().values.value(FiscalRepository::cscSecretKey("1")),
                 QStringLiteral("csc-1"));
        // A key for restaurant 2 would mean that the first account's CSC was stored under the
        // second one.
        QVERIFY(!f.api.secrets().values.contains(FiscalRepository::cscSecretKey("2")));
    }
};

}  // namespace FiscalControllerTest

// The controller is tested without widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(FiscalControllerTest::TestFiscalController)
#include "tst_fiscal_controller.moc"
