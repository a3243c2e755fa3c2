/*
 * Checks how the print queue's records are read from JSON and, for segments and bridge configs,
 * written back. Test slots with a `_data` partner run once per row, and a row holds the input
 * beside the expected result. Jobs, targets and bridge configs are flattened to short texts, so
 * that defaults, missing values and failed reads can be compared alike. Report rows depend on the
 * shared Clock, which is fixed before the read and reset after the test. Bridge configs also pass
 * through a preferences store in a temporary folder.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "features/print_job/domain/models/bridge_config.h"
#include "features/print_job/domain/models/print_job_model.h"
#include "features/print_job/domain/models/print_job_report_model.h"
#include "features/print_job/domain/models/print_target_model.h"
#include "features/print_job/domain/repositories/bridge_config_repository.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace PrintQueueRecordsTest {

namespace {

// Nothing is caught here, so rows using this must hold well-formed JSON; the malformed case for
// bridge configs is passed as raw text instead.
Json parsed(const char* text) {
    return Json::parse(text);
}

// "id type order session cancelled defaultOnly payloadSize" of a job, or "unreadable".
QString describe(const Json& json) {
    // Only JsonReadError becomes "unreadable"; an exception of another type escapes and fails the
    // test.
    try {
        const PrintJobModel job = PrintJobModel::fromJson(json);
        // A missing number shows as "-", which keeps it apart from a real 0.
        auto text = [](std::optional<qint64> v) {
            return v ? QString::number(*v) : QStringLiteral("-");
        };
        // An arg call fills the lowest markers still left, so the calls must keep this order: id
        // 17, order 42 and session 3 give "17 order 42 3 0 0 -".
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(job.id)
            .arg(job.jobType, text(job.orderId), text(job.caixaSessionId))
            .arg(int(job.isCancelled))
            .arg(int(job.defaultPrinterOnly))
            .arg(job.payload ? QString::number(job.payload->size()) : QStringLiteral("-"));
    } catch (const JsonReadError&) {
        return QStringLiteral("unreadable");
    }
}

}  // namespace

class TestPrintQueueRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every data row, even one that failed early, so a fixed time can't
    // leak into the next.
    void cleanup() { Clock::reset(); }

    void jobs_data() {
        // Column names and types must match the QFETCH lines of jobs(), or the fetch fails at run
        // time.
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("job");
        QTest::newRow("nothing") << parsed("{}") << "0 order - - 0 0 -";
        QTest::newRow("ids as text")
            << parsed(R"({"id":"17","order_id":"42","caixa_session_id":3})")
            << "17 order 42 3 0 0 -";
        // Bad numbers don't raise: "x" leaves the id at 0, and 4.5 leaves the order missing rather
        // than cut to 4.
        QTest::newRow("id not a number")
            << parsed(R"({"id":"x","order_id":4.5})") << "0 order - - 0 0 -";
        QTest::newRow("only true is true")
            << parsed(R"({"is_cancelled":1,"default_printer_only":"true"})") << "0 order - - 0 0 -";
        QTest::newRow("flags") << parsed(R"({"is_cancelled":true,"default_printer_only":true})")
                               << "0 order - - 1 1 -";
        QTest::newRow("null type")
            << parsed(R"({"job_type":null,"status":null})") << "0 order - - 0 0 -";
        // The text "[]" is not parsed a second time: the payload counts as missing, "-", and not
        // as an empty list, "0".
        QTest::newRow("payload a text")
            << parsed(R"({"job_type":"table_order","payload":"[]"})") << "0 table_order - - 0 0 -";
        QTest::newRow("payload") << parsed(R"({"payload":[{"text":"a"},{"target":"default"}]})")
                                 << "0 order - - 0 0 2";
        // Unlike ids and flags, a text field of the wrong type makes the whole job unreadable,
        // though null is accepted.
        QTest::newRow("status a number") << parsed(R"({"id":1,"status":2})") << "unreadable";
        QTest::newRow("type a number") << parsed(R"({"id":1,"job_type":2})") << "unreadable";
        QTest::newRow("error message an object")
            << parsed(R"({"id":1,"error_message":{}})") << "unreadable";
        // One bad segment is enough to reject the job that holds it.
        QTest::newRow("target a number") << parsed(R"({"payload":[{"target":5}]})") << "unreadable";
        QTest::newRow("segment not an object") << parsed(R"({"payload":["x"]})") << "unreadable";
        QTest::newRow("not an object") << parsed("[1]") << "unreadable";
    }
    void jobs() {
        QFETCH(Json, json);
        QFETCH(QString, job);
        QCOMPARE(describe(json), job);
    }

    void segmentsReadAndWriteTheirKeys_data() {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QByteArray>("written");
        // With no print point given, its key is left out of the output and not written as null.
        QTest::newRow("defaults") << parsed(R"({"text":null})")
                                  << QByteArray(
                                         R"({"target":"default","text":"","print_logo":false})");
        // The number 12 comes back as the text "12", and the keys come out in a fixed order
        // whatever their order in the input.
        QTest::newRow("point as a number")
            << parsed(R"({"print_logo":true,"text":"x","print_point_id":12,"target":"12"})")
            << QByteArray(R"({"target":"12","print_point_id":"12","text":"x","print_logo":true})");
        QTest::newRow("logo only for true")
            << parsed(R"({"target":"default","print_logo":1})")
            << QByteArray(R"({"target":"default","text":"","print_logo":false})");
    }
    void segmentsReadAndWriteTheirKeys() {
        QFETCH(Json, json);
        QFETCH(QByteArray, written);
        QCOMPARE(json::toUtf8(PrintJobSegment::fromJson(json).toJson()), written);
    }

    void targets_data() {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << parsed(R"({"id":7,"requester_name":"Bar"})") << "7 Bar";
        QTest::newRow("id as text, no name")
            << parsed(R"({"id":"12","target_device_name":null})") << "12 -";
        QTest::newRow("status a number") << parsed(R"({"id":7,"status":1})") << "unreadable";
        QTest::newRow("name a number") << parsed(R"({"id":7,"requester_name":1})") << "unreadable";
    }
    void targets() {
        QFETCH(Json, json);
        QFETCH(QString, target);
        QString got;
        try {
            const PrintTargetModel t = PrintTargetModel::fromJson(json);
            got = QString::number(t.id) + QLatin1Char(' ') + t.requesterName.value_or("-");
        } catch (const JsonReadError&) {
            got = QStringLiteral("unreadable");
        }
        QCOMPARE(got, target);
    }

    void reportRows_data() {
        QTest::addColumn<Json>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QDateTime>("createdAt");
        // Must stay equal to the time reportRows() sets on the Clock, since rows without a usable
        // date expect it.
        const QDateTime now(QDate(2026, 3, 2), QTime(9, 30));
        QTest::newRow("no date") << parsed(R"({"id":"12"})") << qint64(12) << now;
        QTest::newRow("no date text")
            << parsed(R"({"id":"x","created_at":"ontem"})") << qint64(0) << now;
        QTest::newRow("with a zone")
            << parsed(R"({"id":1,"created_at":"2026-03-01T10:00:00Z"})") << qint64(1)
            << QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        // 10:00 at three hours behind UTC is 13:00 UTC, and the result must be held as UTC.
        QTest::newRow("with an offset")
            << parsed(R"({"id":1,"created_at":"2026-03-01T10:00:00-03:00"})") << qint64(1)
            << QDateTime(QDate(2026, 3, 1), QTime(13, 0), Qt::UTC);
        // A date without a zone stays local and keeps its milliseconds. The id 2.0 reads as 0,
        // because a fractional number is refused even when its value is whole.
        QTest::newRow("local") << parsed(R"({"id":2.0,"created_at":"2026-03-01T10:00:00.250"})")
                               << qint64(0) << QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 250));
    }
    void reportRows() {
        QFETCH(Json, json);
        QFETCH(qint64, id);
        QFETCH(QDateTime, createdAt);
        // Set before the read, because fromJson falls back to this time.
        Clock::set(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        const PrintJobReportModel row = PrintJobReportModel::fromJson(json);
        QCOMPARE(row.id, id);
        QCOMPARE(row.createdAt, createdAt);
        // QDateTime equality compares instants, so a right moment held in the wrong time spec
        // would pass the line above.
        QCOMPARE(row.createdAt.timeSpec(), createdAt.timeSpec());
        QCOMPARE(row.jobType, QStringLiteral("order"));
        QCOMPARE(row.status, QStringLiteral("pending"));
        QCOMPARE(row.deviceName, std::nullopt);
    }

    // What the bridge finds stored: a list read whole, or nothing of it.
    void storedBridgeConfigs_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        // The result reads id:port:names:enabled; a config without the enabled key counts as
        // enabled.
        QTest::newRow("no enabled key")
            << R"([{"id":"1","port":9100,"printerNames":["[Windows] A"]}])"
            << "1:9100:[Windows] A:1";
        // Here 9100.0 is accepted as a port, while a report row's id of 2.0 is not.
        QTest::newRow("port with a fraction")
            << R"([{"id":"1","port":9100.0,"printerNames":[],"enabled":false}])"
            << "1:9100::0";
        QTest::newRow("enabled null")
            << R"([{"id":"1","port":9101,"printerNames":[],"enabled":null}])"
            << "1:9101::1";
        // The first entry is good, yet the second one's numeric id discards both.
        QTest::newRow("id a number")
            << R"([{"id":"1","port":9100,"printerNames":[]},{"id":5,"port":9100,"printerNames":[]}])"
            << "";
        QTest::newRow("names not texts") << R"([{"id":"1","port":9100,"printerNames":[1]}])"
                                         << "";
        QTest::newRow("enabled a text")
            << R"([{"id":"1","port":9100,"printerNames":[],"enabled":"yes"}])"
            << "";
        QTest::newRow("not JSON") << "[{"
                                  << "";
    }
    void storedBridgeConfigs() {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QTemporaryDir folder;
        PreferencesStore store(folder.filePath(QStringLiteral("prefs.json")));
        BridgeConfigRepository repository(store);
        // With no key stored the answer is nullopt. Once a text is stored, even a broken one, the
        // answer is a list, perhaps empty.
        QCOMPARE(repository.storedConfigs(), std::nullopt);
        store.setString(AppConstants::printBridgeConfigsKey, stored);
        const std::optional<QList<BridgeConfig>> configs = repository.storedConfigs();
        // Returns from the test on nullopt, which keeps the dereference below valid.
        QVERIFY(configs);
        QStringList out;
        for (const BridgeConfig& c : *configs)
            out.append(QStringLiteral("%1:%2:%3:%4")
                           .arg(c.id)
                           .arg(c.port)
                           .arg(c.printerNames.join(QLatin1Char(',')))
                           .arg(int(c.enabled)));
        // An empty list joins to "", while a single config would leave at least its colons, so ""
        // proves that nothing was read.
        QCOMPARE(out.join(QLatin1Char(';')), read);
    }

    void bridgeConfigsAreWrittenInTheirKeyOrder() {
        const BridgeConfig config{
            QStringLiteral("1700000000000"),
            9100,
            {QStringLiteral("[Windows] A"), QStringLiteral("usbraw:04b8:0202")},
            true};
        // Compared as bytes, so a change of key order fails here even if the values are the same.
        QCOMPARE(
            json::toUtf8(config.toJson()),
            QByteArray(
                R"({"id":"1700000000000","port":9100,"printerNames":["[Windows] A","usbraw:04b8:0202"],"enabled":true})"));
        // A missing enabled key reads as true, so false survives the round trip only if toJson
        // writes it out.
        QCOMPARE(BridgeConfig::fromJson(config.copyWith(false).toJson()).enabled, false);
    }
};

}  // namespace PrintQueueRecordsTest

// Runs the tests with a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PrintQueueRecordsTest::TestPrintQueueRecords)
#include "tst_print_queue_records.moc"
