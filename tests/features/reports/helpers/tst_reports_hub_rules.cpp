/*
 * Checks the rules behind the hub of report cards: which cards exist, in which order a user sees
 * them and under which key that order is kept. A stored order is merged with the known cards, then
 * cut down to what the user may see; a drag works on that visible list and gives back a full order
 * with the hidden cards at its end. The key comes from the profile's id or, without one, from a
 * hash of the token. The rules are called as plain functions with no state between the tests, so
 * each can run alone.
 */
#include <QtTest>

#include "features/fiscal/domain/repositories/fiscal_report_repository_interface.h"
#include "features/reports/helpers/reports_hub_rules.h"
#include "support/test_metatypes.h"
#include "util/json.h"

using StoredOrder = std::optional<QStringList>;
// Lets the optional list travel through a QFETCH column. The macro specialises a Qt template, so
// it has to stand outside the namespace below.
Q_DECLARE_METATYPE(StoredOrder)

namespace ReportsHubRulesTest {

namespace {

// The default order with "fiscal" taken out. Both the visibility and the drag tests use it, and
// the drag indexes below count positions in this list.
const QStringList withoutFiscal{"transactions", "orders",   "expenses",       "taxes",
                                "food",         "campaign", "authorizations", "print_jobs"};

}  // namespace

class TestReportsHubRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNineCardsOpenTheirReports() {
        const QList<ReportDef> defs = ReportsHubRules::definitions();
        QStringList keys;
        QStringList routes;
        for (const ReportDef& def : defs) {
            keys << def.key;
            routes << def.route;
        }
        // The definitions must come in the default order, which also makes the positions read
        // below meaningful: 1 is fiscal, 4 taxes, 7 authorizations and 8 print jobs.
        QCOMPARE(keys, ReportsHubRules::defaultOrder());
        QCOMPARE(routes,
                 (QStringList{"/transaction-report", "/fiscal-report", "/order-report", "/expense",
                              "/tax-report-hub", "/food-report", "/campaign-report",
                              "/access-authorization-report", "/print-job-report"}));
        QCOMPARE(defs.at(1).title, QStringLiteral("Relatório Fiscal"));
        QCOMPARE(defs.at(4).title, QStringLiteral("Relatório de Taxas"));
        QCOMPARE(defs.at(4).icon, QStringLiteral("assets/image/wallet.png"));
        QCOMPARE(defs.at(7).title, QStringLiteral("Registro de Autorizações"));
        QCOMPARE(defs.at(8).title, QStringLiteral("Relatório de Impressão"));
        QCOMPARE(defs.at(8).icon, QStringLiteral("assets/image/documents.png"));
    }

    // The exact values matter because the hash becomes part of the key an order is kept under:
    // 32656957 here is the "t32656957" of the suffix test. Another hash would give the same token
    // another key.
    void theTokenHashIsThirtyBitsAndNeverZero_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<quint32>("hash");
        QTest::newRow("one character") << "a" << 170824770U;
        QTest::newRow("three characters") << "abc" << 756227931U;
        QTest::newRow("a sign-in token") << "4|Xz9kLq2Vb" << 32656957U;
        // Three UTF-16 code units go into the hash: one for the accented letter and two for the
        // emoji.
        QTest::newRow("code units beyond Latin-1 and a surrogate pair")
            << QString::fromUtf8("é😀") << 214628987U;
        QTest::newRow("a hash of 0 becomes 1") << "" << 1U;
    }
    void theTokenHashIsThirtyBitsAndNeverZero() {
        QFETCH(QString, token);
        QFETCH(quint32, hash);
        QCOMPARE(ReportsHubRules::tokenHash(token), hash);
        // The bound is 1073741824, so a result that used bit 30 or 31 would fail even if its row
        // expected it.
        QVERIFY(ReportsHubRules::tokenHash(token) < (1U << 30));
    }

    void theOrderIsKeptPerUser_data() {
        QTest::addColumn<std::optional<qint64>>("profileId");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("suffix");
        // The id wins although a token is given too, so an owner's order outlives a change of
        // token.
        QTest::newRow("an owner by the profile's id, whatever the token")
            << std::optional<qint64>(42) << "4|Xz9kLq2Vb"
            << "u42";
        QTest::newRow("an employee, without a profile, by the token")
            << std::optional<qint64>() << "4|Xz9kLq2Vb"
            << "t32656957";
        // Same employee, other token, other suffix: an order kept under the old one is not found
        // under this key.
        QTest::newRow("the employee's next sign-in has a new token")
            << std::optional<qint64>() << "5|other"
            << "t620642756";
        // An empty token gives "default" and not "t1", although its hash would be 1: the empty
        // case is settled before the hash counts.
        QTest::newRow("nobody known") << std::optional<qint64>() << ""
                                      << "default";
    }
    void theOrderIsKeptPerUser() {
        QFETCH(std::optional<qint64>, profileId);
        QFETCH(QString, token);
        QFETCH(QString, suffix);
        QCOMPARE(ReportsHubRules::orderKeySuffix(profileId, token), suffix);
    }

    void theStoredOrderIsMergedWithTheCardsThereAre_data() {
        QTest::addColumn<StoredOrder>("stored");
        QTest::addColumn<QStringList>("order");
        const QStringList defaults = ReportsHubRules::defaultOrder();
        // No stored value and a stored empty list are different inputs with the same outcome, the
        // default order.
        QTest::newRow("nothing stored") << StoredOrder() << defaults;
        QTest::newRow("an empty list") << StoredOrder(QStringList()) << defaults;
        QTest::newRow("a stored order in full")
            << StoredOrder(QStringList{"print_jobs", "food", "transactions", "fiscal", "orders",
                                       "expenses", "taxes", "campaign", "authorizations"})
            << QStringList{"print_jobs", "food",  "transactions", "fiscal",        "orders",
                           "expenses",   "taxes", "campaign",     "authorizations"};
        // "food" and "transactions" keep their stored places, "old_report" goes, and the seven
        // remaining cards follow. A card added later thus shows up for users whose stored order
        // does not know it.
        QTest::newRow("an unknown key is dropped, missing cards follow in default order")
            << StoredOrder(QStringList{"food", "old_report", "transactions"})
            << QStringList{"food",  "transactions", "fiscal",         "orders",    "expenses",
                           "taxes", "campaign",     "authorizations", "print_jobs"};
        // The first occurrence sets the place and the second is skipped, so the result still holds
        // each of the nine cards once.
        QTest::newRow("a key stored twice shows once")
            << StoredOrder(QStringList{"taxes", "taxes"})
            << QStringList{"taxes", "transactions", "fiscal",         "orders",    "expenses",
                           "food",  "campaign",     "authorizations", "print_jobs"};
    }
    void theStoredOrderIsMergedWithTheCardsThereAre() {
        QFETCH(StoredOrder, stored);
        QFETCH(QStringList, order);
        QCOMPARE(ReportsHubRules::mergedOrder(stored), order);
    }

    // The rule only filters: the cards that stay keep the order they were passed in.
    void eachUserSeesHisCards_data() {
        QTest::addColumn<bool>("hasFiscalDocs");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("without outgoing documents, no fiscal card")
            << false << false << withoutFiscal;
        QTest::newRow("with them, all nine") << true << false << ReportsHubRules::defaultOrder();
        // The restriction is stronger than the documents: with outgoing documents present, the
        // fiscal card still stays hidden.
        QTest::newRow("a restricted viewer sees four")
            << true << true
            << QStringList{"transactions", "orders", "authorizations", "print_jobs"};
    }
    void eachUserSeesHisCards() {
        QFETCH(bool, hasFiscalDocs);
        QFETCH(bool, restricted);
        QFETCH(QStringList, visible);
        QCOMPARE(ReportsHubRules::visibleKeys(ReportsHubRules::defaultOrder(), hasFiscalDocs,
                                              restricted),
                 visible);
    }

    // newIndex is a gap counted while the dragged card is still in the list, so a move down lands
    // one place earlier once the card is taken out. The cards not in the visible list are appended
    // in default order, so the result can be stored as a full order.
    void aDropMovesTheCardAndTheHiddenOnesGoLast_data() {
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<int>("oldIndex");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<QStringList>("order");
        // With "transactions" lifted out, gap 2 becomes index 1, which puts it right behind
        // "orders".
        QTest::newRow("one place down is reported as 0 to 2")
            << withoutFiscal << 0 << 2
            << QStringList{"orders",   "transactions",   "expenses",   "taxes", "food",
                           "campaign", "authorizations", "print_jobs", "fiscal"};
        // For a move up nothing before the target has been removed, so index 0 is used as it is.
        QTest::newRow("up to the top")
            << withoutFiscal << 7 << 0
            << QStringList{"print_jobs", "transactions", "orders",         "expenses", "taxes",
                           "food",       "campaign",     "authorizations", "fiscal"};
        // Gap 8 equals the length of the visible list, the largest value a drop gives; after the
        // removal it is 7, the end.
        QTest::newRow("down to the end")
            << withoutFiscal << 1 << 8
            << QStringList{"transactions",   "expenses",   "taxes",  "food",  "campaign",
                           "authorizations", "print_jobs", "orders", "fiscal"};
        // The five cards he cannot see all go behind his four, even if they stood between them
        // before.
        QTest::newRow("a restricted viewer's drag puts his four first")
            << QStringList{"transactions", "orders", "authorizations", "print_jobs"} << 3 << 1
            << QStringList{"transactions", "print_jobs", "orders", "authorizations", "fiscal",
                           "expenses",     "taxes",      "food",   "campaign"};
        // The visible cards do not move, yet the result is still the full list with "fiscal"
        // appended.
        QTest::newRow("let go where it was")
            << withoutFiscal << 2 << 2 << withoutFiscal + QStringList{"fiscal"};
    }
    void aDropMovesTheCardAndTheHiddenOnesGoLast() {
        QFETCH(QStringList, visible);
        QFETCH(int, oldIndex);
        QFETCH(int, newIndex);
        QFETCH(QStringList, order);
        QCOMPARE(ReportsHubRules::reordered(visible, oldIndex, newIndex), order);
    }

    // Either sign is enough: a positive count of outgoing documents or at least one row. Only when
    // both are missing does the card stay away.
    void theFiscalCheckCountsOutgoingDocuments_data() {
        QTest::addColumn<qint64>("outgoing");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("shows");
        QTest::newRow("counted") << qint64(3) << 0 << true;
        QTest::newRow("a count of 0 but rows") << qint64(0) << 1 << true;
        QTest::newRow("neither") << qint64(0) << 0 << false;
    }
    void theFiscalCheckCountsOutgoingDocuments() {
        QFETCH(qint64, outgoing);
        QFETCH(int, rows);
        QFETCH(bool, shows);
        FiscalReportList answer;
        // Only the outgoing count is filled in; the other fields of the answer keep their defaults
        // and must not sway the result.
        answer.resumo.qtdSaida = outgoing;
        for (int i = 0; i < rows; ++i)
            answer.items.append(FiscalReportItemModel::fromJson(Json::parse(R"({"id":1})")));
        QCOMPARE(ReportsHubRules::showsFiscalDocs(answer), shows);
    }
};

}  // namespace ReportsHubRulesTest

QTEST_GUILESS_MAIN(ReportsHubRulesTest::TestReportsHubRules)
#include "tst_reports_hub_rules.moc"
