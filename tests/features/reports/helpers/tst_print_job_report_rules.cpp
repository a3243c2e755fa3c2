/*
 * Checks the texts and choices behind the print-job report. Each job goes from a JSON literal
 * through the model's own parser into PrintJobReportRules, and the result is compared with the
 * Portuguese text a card shows. The tests also pin the date format, the period the report opens
 * with and the filter that leaves a restricted viewer with his own jobs. The clock is the only
 * state they share: a test may set it, and it is reset after every test and every data row.
 */
#include <QtTest>

#include "features/reports/helpers/print_job_report_rules.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"

namespace PrintJobReportRulesTest {

namespace {

// Goes through the real parser, so a field left out of the literal reaches the rules just as it
// would from an answer that lacks it.
PrintJobReportModel job(const char* json) {
    return PrintJobReportModel::fromJson(Json::parse(json));
}

}  // namespace

class TestPrintJobReportRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each data row as well, so a moment set by one test cannot date the
    // jobs of the next.
    void cleanup() { Clock::reset(); }

    void eachCardShowsWhatItsJobHas_data() {
        // Values are streamed into a row by position, so they must follow the order of these
        // columns, and QFETCH must ask for the same name and type.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<std::optional<QString>>("device");
        QTest::addColumn<std::optional<QString>>("error");
        const std::optional<QString> none;
        // The JSON is wrapped in QByteArray because a bare literal would be stored as a QString
        // and not fit its column. The bare texts after it rely on that very conversion.
        QTest::newRow("a job without type or status is a waiting order")
            << QByteArray(R"({"id":1})") << "Pedido"
            << "Aguardando"
            << "Criado por: " << none << none;
        QTest::newRow("printed on a device")
            << QByteArray(R"({"job_type":"table_order","status":"done","creator_name":"Ana",
                             "device_name":"Caixa 1"})")
            << "Pedido de Mesa"
            << "Impresso"
            << "Criado por: Ana" << std::optional<QString>("Impresso em: Caixa 1") << none;
        QTest::newRow("failed with its error")
            << QByteArray(R"({"job_type":"caixa_fechamento","status":"failed",
                             "error_message":"Sem papel"})")
            << "Fechamento de Caixa"
            << "Falhou"
            << "Criado por: " << none << std::optional<QString>("Erro: Sem papel");
        // An empty message counts as none: the card gets no "Erro: " line with nothing behind it.
        QTest::newRow("failed without a message shows no error")
            << QByteArray(R"({"status":"failed","error_message":""})") << "Pedido"
            << "Falhou"
            << "Criado por: " << none << none;
        // The status decides, not the message: a claimed job keeps its error text to itself.
        QTest::newRow("a message on a job that did not fail shows no error")
            << QByteArray(R"({"status":"claimed","error_message":"Tentando de novo"})") << "Pedido"
            << "Imprimindo…"
            << "Criado por: " << none << none;
        // A type or status without a translation is shown raw rather than hidden or replaced by
        // the default.
        QTest::newRow("unknown texts as received")
            << QByteArray(R"({"job_type":"etiqueta","status":"cancelled"})") << "etiqueta"
            << "cancelled"
            << "Criado por: " << none << none;
    }
    void eachCardShowsWhatItsJobHas() {
        QFETCH(QByteArray, json);
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, creator);
        QFETCH(std::optional<QString>, device);
        QFETCH(std::optional<QString>, error);
        const PrintJobReportRules::CardFace face =
            PrintJobReportRules::cardFace(job(json.constData()));
        QCOMPARE(face.type, type);
        QCOMPARE(face.status, status);
        QCOMPARE(face.creator, creator);
        QCOMPARE(face.device, device);
        QCOMPARE(face.error, error);
    }

    void timesAreLocalDayMonthYear() {
        // The 59 seconds are there to show that they are cut off and not rounded: 14:07:59 reads
        // 14:07.
        const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 59));
        QCOMPARE(PrintJobReportRules::dateTimeText(moment), QStringLiteral("05/03/2026 14:07"));
        // The text has no offset, so it is taken as local time and the expected hour holds in
        // whatever time zone the test runs.
        QCOMPARE(
            PrintJobReportRules::cardFace(job(R"({"created_at":"2026-03-05T09:04:00"})")).createdAt,
            QStringLiteral("05/03/2026 09:04"));
        // A job without a readable time is dated when it was read.
        Clock::set(QDateTime(QDate(2026, 3, 9), QTime(8, 15)));
        QCOMPARE(PrintJobReportRules::cardFace(job(R"({"created_at":"ontem"})")).createdAt,
                 QStringLiteral("09/03/2026 08:15"));
    }

    void thePeriodStartsOnTheFirstOfTheMonth_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QString>("text");
        QTest::newRow("mid-month")
            << QDateTime(QDate(2026, 3, 18), QTime(16, 40))
            << QDateTime(QDate(2026, 3, 1), QTime(0, 0)) << "01/03/2026 – 18/03/2026";
        // Twenty minutes into the month the period is already the new month's, so both of its ends
        // print the same day.
        QTest::newRow("on the first day of a month, from its midnight to now")
            << QDateTime(QDate(2026, 4, 1), QTime(0, 20))
            << QDateTime(QDate(2026, 4, 1), QTime(0, 0)) << "01/04/2026 – 01/04/2026";
    }
    void thePeriodStartsOnTheFirstOfTheMonth() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, from);
        QFETCH(QString, text);
        const QPair<QDateTime, QDateTime> period = PrintJobReportRules::initialPeriod(now);
        QCOMPARE(period.first, from);
        // The end is the moment itself, not the end of its day; only the text leaves the time out.
        QCOMPARE(period.second, now);
        QCOMPARE(PrintJobReportRules::periodText(period.first, period.second), text);
    }

    void aRestrictedViewerSeesOnlyHisOwnJobs() {
        const QList<PrintJobReportModel> jobs{
            job(R"({"id":1,"creator_name":"Ana Souza"})"), job(R"({"id":2,"creator_name":"João"})"),
            job(R"({"id":3})"), job(R"({"id":4,"creator_name":"ana souza"})")};
        QStringList asked;
        // Stands in for the check of who is viewing and notes each name it is asked about, so the
        // test sees the calls as well as the result.
        const auto isAna = [&asked](const QString& name) {
            asked << name;
            return name.compare(QStringLiteral("Ana Souza"), Qt::CaseInsensitive) == 0;
        };
        const QList<PrintJobReportModel> own = PrintJobReportRules::shownJobs(jobs, true, isAna);
        QCOMPARE(own.size(), 2);
        QCOMPARE(own.at(0).id, 1);
        QCOMPARE(own.at(1).id, 4);
        // One question for each job, in list order. Job 3 has no creator and is asked about as an
        // empty name, which this check refuses.
        QCOMPARE(asked, (QStringList{"Ana Souza", "João", "", "ana souza"}));
        asked.clear();
        QCOMPARE(PrintJobReportRules::shownJobs(jobs, false, isAna).size(), 4);
        // Without the restriction the check is not consulted at all, so all four jobs pass, the
        // nameless one too.
        QVERIFY(asked.isEmpty());
    }
};

}  // namespace PrintJobReportRulesTest

QTEST_GUILESS_MAIN(PrintJobReportRulesTest::TestPrintJobReportRules)
#include "tst_print_job_report_rules.moc"
