/*
 * Opens a commission or service-fee report against a scripted back end, clicks an employee's card
 * and checks the detail page that comes up. Data-driven rows run the same steps for both kinds, as
 * the two pages share a base class and the fixture's records carry the fields of both. Each case
 * builds its own OpenedReport, reaches the page through openDetail, compares requests and widgets,
 * and settles the world last. The back end reads the world's records when it answers, so a case
 * can change them before a request to steer what the page shows next.
 */
#include <QtTest>

#include <QPushButton>

#include "common/widgets/custom_app_bar_widget.h"
#include "features/reports/screens/commission/commission_detail_screen.h"
#include "features/reports/screens/service_fee/service_fee_detail_screen.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/staff_earning_entry_cards.h"
#include "staff_earning_world.h"
#include "support/screenshot.h"

namespace StaffEarningDetailScreenTest {

using namespace StaffEarningWorld;

namespace {

// A missing chip gives an empty string, so a comparison fails with a message instead of
// dereferencing null.
QString figure(const QWidget* screen, const char* name) {
    const auto* chip = child<ReportFigureChip>(screen, name);
    return chip ? chip->value() : QString();
}

// The detail of the employee's line, opened by a tap on it, with its records in.
StaffEarningDetailScreen* openDetail(OpenedReport& r, qint64 employeeId) {
    // An employee not in the list has row -1, which clickCard refuses, so the result is null and
    // not a click on some other card.
    if (!r.screen || !clickCard(r.screen->list(), lineOf(*r.screen, employeeId))) return nullptr;
    HostedNavigator& nav = r.nav;
    EventLoop::waitUntil([&nav] { return nav.top<StaffEarningDetailScreen>() != nullptr; }, 60'000);
    StaffEarningDetailScreen* detail = nav.top<StaffEarningDetailScreen>();
    // The page is on top before its records have arrived; entries and sums read earlier could
    // still be empty.
    if (detail) EventLoop::waitUntil([detail] { return !detail->isLoading(); }, 60'000);
    return detail;
}

using State = StaffEarningEntry::State;

}  // namespace

// An employee's detail in both kinds: the records of the report's period asked for that
// employee, each card's title, state and rate, the header's sums, and "Pagar tudo".
class TestStaffEarningDetailScreen final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        // Qt Test runs this after every data row, failed ones too, so a dark theme or the fixed
        // clock set by World does not leak into the next row.
        applyTheme(false);
        Clock::reset();
    }

    void theRecordsOfTheEmployee_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<int>("voidedState");
        QTest::addColumn<QString>("voidedBadge");
        QTest::addColumn<QString>("secondRate");
        // Pending is 15.00 + 1.00 = 16.00, from records 1 and 4; the voided 5.00 stays out of it.
        QTest::newRow("commission, light")
            << false << false << "R$ 16.00" << int(State::voided) << "Estornado"
            << "2.50% do total";
        QTest::newRow("commission, dark")
            << false << true << "R$ 16.00" << int(State::voided) << "Estornado"
            << "2.50% do total";
        // Pending is 12.00 + 2.00 = 14.00. Adding the voided 6.00, which wears the pending badge,
        // would give 20.00.
        QTest::newRow("service fee, light")
            << true << false << "R$ 14.00" << int(State::pending) << "Pendente"
            << "Taxa (12.5% do total)";
        QTest::newRow("service fee, dark")
            << true << true << "R$ 14.00" << int(State::pending) << "Pendente"
            << "Taxa (12.5% do total)";
    }
    // A voided commission is its own faded state with its own sum; a voided fee shows as
    // pending and is summed nowhere.
    void theRecordsOfTheEmployee() {
        QFETCH(bool, fee);
        QFETCH(bool, dark);
        QFETCH(QString, pending);
        QFETCH(int, voidedState);
        QFETCH(QString, voidedBadge);
        QFETCH(QString, secondRate);
        applyTheme(dark);
        OpenedReport r(Kind{fee}, QSize(900, 820));
        StaffEarningDetailScreen* detail = openDetail(r, 7);
        QVERIFY(detail);
        QVERIFY(fee ? qobject_cast<ServiceFeeDetailScreen*>(detail) != nullptr
                    : qobject_cast<CommissionDetailScreen*>(detail) != nullptr);
        // Opening the page costs exactly one records request.
        QCOMPARE(r.world.recordRequests().size(), 1);
        QCOMPARE(r.world.recordRequests().first().query,
                 monthQuery + QStringLiteral("&employee_id=7"));
        QCOMPARE(child<QLabel>(detail, "staffEarningDetailPeriod")->text(),
                 QStringLiteral("Garçom  •  01/03/25 – 15/03/25"));
        const QList<StaffEarningEntry>& entries = detail->entries();
        QCOMPARE(entries.size(), 4);
        // The table wins over the order: record 1 has table 4 and order 101. Record 2 has an order
        // alone, and record 4 has neither.
        QCOMPARE(entries[0].title, QStringLiteral("Mesa 4"));
        QCOMPARE(entries[1].title, QStringLiteral("Pedido #102"));
        QCOMPARE(entries[3].title, QStringLiteral("Venda avulsa"));
        QCOMPARE(int(entries[0].state), int(State::pending));
        QCOMPARE(int(entries[1].state), int(State::paid));
        QCOMPARE(int(entries[2].state), voidedState);
        QCOMPARE(StaffEarningEntryDelegate::badgeText(entries[2].state), voidedBadge);
        // The two kinds keep the rate in different fields: a fee in the amount's label, a
        // commission in the second value.
        QCOMPARE(fee ? entries[1].amountLabel : entries[1].secondValue, secondRate);
        // The date comes from paid_at, 5 March, and not from created_at, 3 March.
        QCOMPARE(entries[1].paidAt, std::optional<QString>(QStringLiteral("05/03/2025")));
        // The count takes in the voided record, though the pending sum does not.
        QCOMPARE(figure(detail, "staffEarningDetailCount"), QStringLiteral("4"));
        QCOMPARE(figure(detail, "staffEarningDetailPending"), pending);
        QCOMPARE(figure(detail, "staffEarningDetailPaid"),
                 fee ? QStringLiteral("R$ 10.06") : QStringLiteral("R$ 2.01"));
        // The chip exists for both kinds and is merely hidden for fees, so the lookup must succeed
        // in either row.
        QCOMPARE(child<QWidget>(detail, "staffEarningDetailVoided")->isVisible(), !fee);
        if (!fee) QCOMPARE(figure(detail, "staffEarningDetailVoided"), QStringLiteral("R$ 5.00"));
        QVERIFY(child<QPushButton>(detail, "staffEarningPayAll"));
        // A picture taken during the page transition would differ from run to run.
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav.host()));
        QVERIFY(Screenshot::save(
            r.nav.host(),
            QStringLiteral("%1_detail_%2").arg(r.world.kind.name(), dark ? "dark" : "light")));
        // Settling closes the pages, so detail must not be used after this.
        QVERIFY(r.settle());
    }

    void aLineOwedNothing_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("withRecords");
        QTest::newRow("commission, records") << false << true;
        QTest::newRow("service fee, none") << true << false;
    }
    // Bruno was paid and has no role: no "Pagar tudo", and the header shows the period alone.
    void aLineOwedNothing() {
        QFETCH(bool, fee);
        QFETCH(bool, withRecords);
        // Runs before the report opens, so the page's first request already gets the empty list.
        OpenedReport r(Kind{fee}, QSize(600, 760), [&](World& w) {
            if (!withRecords) w.records = Json::array();
        });
        StaffEarningDetailScreen* detail = openDetail(r, 8);
        QVERIFY(detail);
        QCOMPARE(r.world.recordRequests().last().query,
                 monthQuery + QStringLiteral("&employee_id=8"));
        // The back end ignores the employee filter and hands Bruno the month's records, two of
        // them pending. The button is still absent, because it follows his summary line, where 0
        // is pending.
        QVERIFY(!child<QPushButton>(detail, "staffEarningPayAll"));
        QCOMPARE(child<QLabel>(detail, "staffEarningDetailPeriod")->text(),
                 QStringLiteral("01/03/25 – 15/03/25"));
        QCOMPARE(child<QWidget>(detail, "staffEarningDetailEmpty")->isVisible(), !withRecords);
        QCOMPARE(detail->list()->isVisible(), withRecords);
        QVERIFY(r.settle());
    }

    void payingEverything_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("question");
        // The 184.05 is the summary line's pending amount; the records on the page add up to 16.00
        // here and 14.00 for the fee.
        QTest::newRow("commission")
            << false
            << "Marcar todas as comissões pendentes de Ana Lima como pagas?\n\nValor: R$ 184.05";
        QTest::newRow("service fee")
            << true << "Marcar toda a taxa pendente de Ana Lima como paga?\n\nValor: R$ 184.05";
    }
    // "Pagar tudo" asks with the amount the report showed, pays the employee's period, and once
    // the summary is in again shows the records anew.
    void payingEverything() {
        QFETCH(bool, fee);
        QFETCH(QString, question);
        OpenedReport r(Kind{fee}, QSize(720, 760));
        StaffEarningDetailScreen* detail = openDetail(r, 7);
        QVERIFY(detail);
        QTest::mouseClick(child<QPushButton>(detail, "staffEarningPayAll"), Qt::LeftButton);
        QTRY_VERIFY(shown(r.nav, "markPaidDialog"));
        QCOMPARE(qobject_cast<QLabel*>(shown(r.nav, "markPaidTitle"))->text(),
                 QStringLiteral("Marcar tudo como pago"));
        QCOMPARE(qobject_cast<QLabel*>(shown(r.nav, "markPaidText"))->text(), question);
        // Swapped before the confirming click: the first request has been answered, so the reload
        // after paying is the one to receive this single paid record.
        r.world.records = *json::parse(R"([{"id":1,"employee_id":7,"table_number":4,
            "status":"paid","commission_type":"fixed","commission_amount":"15.00",
            "fee_amount":"12.00"}])");
        QTest::mouseClick(shown(r.nav, "markPaidConfirm"), Qt::LeftButton);
        // One request from opening the page and one from the reload, so the payment and the new
        // summary can be checked once the second is in.
        QTRY_COMPARE(r.world.recordRequests().size(), 2);
        // The command goes out as a POST with the put verb in its body, and its dates are the
        // report's period.
        QCOMPARE(r.world.w.backend().requestsTo(r.world.kind.markPaidUri()).first().json(),
                 (Json{{"employee_id", 7},
                       {"date_from", "2025-03-01"},
                       {"date_to", "2025-03-15"},
                       {"_method", "put"}}));
        // The summary was asked again before the records.
        QCOMPARE(r.world.summaries().size(), 2);
        // Equal times are accepted, since both requests can arrive within the same millisecond.
        QVERIFY(r.world.summaries().last().receivedAtMs <=
                r.world.recordRequests().last().receivedAtMs);
        // The back end notes a request before the page has its answer, hence the retrying
        // comparison.
        QTRY_COMPARE(detail->entries().size(), 1);
        QCOMPARE(int(detail->entries().first().state), int(State::paid));
        QCOMPARE(r.world.w.snackbars().app.first().title, QStringLiteral("Pago!"));
        // The sum comes from the reloaded records: the scripted summary still reports 184.05
        // pending for Ana.
        QTRY_COMPARE(figure(detail, "staffEarningDetailPending"), QStringLiteral("R$ 0.00"));
        QVERIFY(r.settle());
    }
};

}  // namespace StaffEarningDetailScreenTest

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below it.
QTEST_MAIN(StaffEarningDetailScreenTest::TestStaffEarningDetailScreen)
#include "tst_staff_earning_detail_screen.moc"
