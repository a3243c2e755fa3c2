/*
 * Checks the rules that turn a log of authorisations into a report: the choices offered as
 * filters, the narrowing by action and person, the rows a viewer may see and the texts of the
 * cards and the PDF. The rules are free functions without state, so the tests hand them one small
 * fixed log and compare the lists or strings that come back. Results keep the log's order, and
 * rows are recognised by the authoriser's name, which makes both the order and the blanks in the
 * sample names matter.
 */
#include <QtTest>

#include "features/reports/helpers/access_authorization_report_rules.h"
#include "util/json.h"

namespace AccessAuthorizationReportRulesTest {

namespace Rules = AccessAuthorizationReportRules;

namespace {

// Gives the rows one fixed time, 5 March 2026 at 09:07, which the PDF test expects as "05/03/2026
// 09:07". Leaving out the requester means no one asked.
AccessAuthorizationModel entry(const QString& action, const QString& authorizer,
                               std::optional<QString> requester = std::nullopt) {
    AccessAuthorizationModel row;
    row.actionKey = action;
    row.authorizerName = authorizer;
    row.requesterName = std::move(requester);
    row.createdAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    return row;
}

// An owner who authorised, a supervisor who also asked once, a name with blanks around it, a
// key the labels do not know and an entry asked for by no one.
QList<AccessAuthorizationModel> log() {
    // The requester is an empty text in the second row and missing in the fourth; the rules must
    // take both as nobody. A new row here changes the expected lists of several tests below.
    return {entry("cancel_items", "Maria Souza", QStringLiteral("Ana Lima")),
            entry("reopen_table", " João Pereira ", QStringLiteral("")),
            entry("transfer_order", "Maria Souza", QStringLiteral("João Pereira")),
            entry("abrir_gaveta", "maria", std::nullopt),
            entry("group_tables", "Carlos", QStringLiteral("  Ana Lima"))};
}

// Names are returned untrimmed, so " João Pereira " with its blanks identifies the second row in
// the expected lists.
QStringList authorizers(const QList<AccessAuthorizationModel>& rows) {
    QStringList out;
    for (const AccessAuthorizationModel& row : rows) out << row.authorizerName;
    return out;
}

}  // namespace

class TestAccessAuthorizationReportRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Trimmed, each once, empty ones left out, capitals before small letters.
    void thePeopleOfTheEntries() {
        // Authorisers and requesters go into one list. " João Pereira " and "João Pereira" fall
        // together after trimming, while "Maria Souza" and "maria" remain two people.
        QCOMPARE(Rules::userOptions(log()),
                 (QStringList{"Ana Lima", "Carlos", "João Pereira", "Maria Souza", "maria"}));
    }

    // By label in code-unit order: a key without label is itself, after the capitals.
    void theActionsByTheirLabels() {
        // The result holds keys but is sorted by label. That is why group_tables stands before
        // cancel_items: its label sorts ahead of "Cancelamento de itens, vendas e pagamentos". The
        // unlabelled abrir_gaveta starts with a small letter, whose code is above those of the
        // capitals, and goes last.
        QCOMPARE(Rules::actionOptions(log()),
                 (QStringList{"group_tables", "cancel_items", "reopen_table", "transfer_order",
                              "abrir_gaveta"}));
    }

    // An empty cell in the table means that filter is not set.
    void theFiltersNarrowInTheBackEndsOrder_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << "" << ""
                              << QStringList{"Maria Souza", " João Pereira ", "Maria Souza",
                                             "maria", "Carlos"};
        // He authorised the second entry and asked for the third, so the third appears under its
        // authoriser, Maria Souza. A person matches on either side.
        QTest::newRow("a person who authorised and asked")
            << "" << "João Pereira" << QStringList{" João Pereira ", "Maria Souza"};
        // She asked for the first entry and, written with leading blanks, for the last. Stored
        // names are trimmed before they are compared.
        QTest::newRow("a requester written with blanks")
            << "" << "Ana Lima" << QStringList{"Maria Souza", "Carlos"};
        QTest::newRow("an action") << "cancel_items" << "" << QStringList{"Maria Souza"};
        // Both filters must hold for the same row. The transfer was asked for by João Pereira, and
        // Ana Lima's other rows do not help.
        QTest::newRow("both") << "transfer_order" << "Ana Lima" << QStringList{};
        // The whole name has to match, capitals included: "Maria" finds neither "Maria Souza" nor
        // "maria".
        QTest::newRow("a name is compared as written") << "" << "Maria" << QStringList{};
    }
    void theFiltersNarrowInTheBackEndsOrder() {
        QFETCH(QString, action);
        QFETCH(QString, person);
        QFETCH(QStringList, shown);
        // Turns an empty cell into std::nullopt, the rules' way of saying no filter.
        const auto chosen = [](const QString& text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        QCOMPARE(authorizers(Rules::filtered(log(), chosen(action), chosen(person))), shown);
    }

    // A restricted viewer sees the entries naming him on either side; the others see them all.
    void whoSeesWhat() {
        // Stands in for the check that a name is the viewer's. It trims and ignores case itself,
        // so "  Ana Lima" is still recognised.
        const auto isAna = [](const QString& name) {
            return name.trimmed().compare(QStringLiteral("ana lima"), Qt::CaseInsensitive) == 0;
        };
        // Ana authorised nothing; both rows are hers as the requester.
        QCOMPARE(authorizers(Rules::visibleRows(log(), true, isAna)),
                 (QStringList{"Maria Souza", "Carlos"}));
        // With the restriction off, the same predicate removes nothing.
        QCOMPARE(Rules::visibleRows(log(), false, isAna).size(), 5);
        const auto nobody = [](const QString&) { return false; };
        // A restricted viewer whom no entry names gets an empty list, and the two option lists
        // must cope with that by being empty too.
        const QList<AccessAuthorizationModel> none = Rules::visibleRows(log(), true, nobody);
        QVERIFY(none.isEmpty());
        QVERIFY(Rules::userOptions(none).isEmpty() && Rules::actionOptions(none).isEmpty());
    }

    void theTextsOfCardsAndPdf() {
        QCOMPARE(Rules::timeText(QDateTime(QDate(2026, 3, 5), QTime(9, 7))),
                 QStringLiteral("05/03/2026 09:07"));
        QCOMPARE(Rules::timeText(std::nullopt), QStringLiteral("-"));
        QCOMPARE(Rules::allEntry(QStringLiteral("Usuário")), QStringLiteral("Todos — Usuário"));
        // Without a time the first cell is "-", but without a requester the last cell is empty.
        // The two gaps are written differently.
        AccessAuthorizationModel bare = entry("reprint_comanda", "Maria Souza");
        bare.createdAt.reset();
        QCOMPARE(Rules::pdfRow(bare),
                 (QStringList{"-", "Reimpressão de comanda", "Maria Souza", ""}));
        QCOMPARE(Rules::pdfRow(log().first()),
                 (QStringList{"05/03/2026 09:07", "Cancelamento de itens, vendas e pagamentos",
                              "Maria Souza", "Ana Lima"}));
        QCOMPARE(Rules::pdfHeaders(),
                 (QStringList{"Data/Hora", "Ação", "Autorizado por", "Solicitado por"}));
        QCOMPARE(Rules::pdfFooter(12), QStringLiteral("Total de autorizações: 12"));
    }

    // The period is always the first line, and a second one is added when at least one filter is
    // set.
    void thePdfSubtitle_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("no filter") << "" << "" << "01/03/2026 a 15/03/2026";
        QTest::newRow("a person") << "Ana Lima" << ""
                                  << "01/03/2026 a 15/03/2026\nUsuário: Ana Lima";
        QTest::newRow("an action") << "" << "reopen_table"
                                   << "01/03/2026 a 15/03/2026\nAção: Reabrir mesa";
        // Two filters share the second line, the person before the action. A key without a label
        // is printed as it is.
        QTest::newRow("both") << "Ana Lima" << "abrir_gaveta"
                              << "01/03/2026 a 15/03/2026\nUsuário: Ana Lima  •  Ação: abrir_gaveta";
    }
    void thePdfSubtitle() {
        QFETCH(QString, person);
        QFETCH(QString, action);
        QFETCH(QString, subtitle);
        const auto chosen = [](const QString& text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        // The end has a time of 10:00, yet the subtitle shows dates alone.
        QCOMPARE(Rules::pdfSubtitle(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                    QDateTime(QDate(2026, 3, 15), QTime(10, 0)), chosen(person),
                                    chosen(action)),
                 subtitle);
    }
};

}  // namespace AccessAuthorizationReportRulesTest

QTEST_GUILESS_MAIN(AccessAuthorizationReportRulesTest::TestAccessAuthorizationReportRules)
#include "tst_access_authorization_report_rules.moc"
