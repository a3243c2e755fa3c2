/*
 * Drives the expense report as a user would, with mouse and keyboard, against in-memory doubles of
 * the back end, and checks both what the screen shows and which queries it sent. A test first
 * builds a Report, which installs the doubles, signs in and registers the features, then a
 * HostedNavigator, and opens the screen through its route. The clock stands still, so periods, row
 * times and file names can be written out as literals. Answers arrive through the event loop,
 * which is why checks after a tap often retry until the state is reached.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/entity_grid_view.h"
#include "features/auth/auth_registration.h"
#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/caixa_registration.h"
#include "features/caixa/widgets/caixa_session_picker_sheet.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/expense_backend_double.h"
#include "features/expense/expense_registration.h"
#include "features/expense/screens/expense_routes.h"
#include "features/expense/screens/expense_screen.h"
#include "features/expense/widgets/despesa_item_list.h"
#include "features/expense/widgets/despesa_totals_card.h"
#include "features/expense/widgets/expense_filter_panel.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/reports_routes.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/pdf_text.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/json.h"

namespace ExpenseScreenTest {

namespace {

// The theme applies to the whole application, not to one window, so a test that turns it dark
// affects those after it until cleanup puts the light one back.
void applyTheme(bool dark) {
    const QColor accent = ThemeController::defaultTheme().primary;
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

// The moment that init gives to the program's clock. The rows are dated back from it, the default
// period ends on its day, and the exported file carries it as 20260318_1405.
const QDateTime now(QDate(2026, 3, 18), QTime(14, 5));

// 25 rows of today, the kinds in turn, for orders 7000 to 7024: R$ 10,00 each, the sales
// cancelled without a refund R$ 2,50 (four of them); the tenth row does not count. One in five
// belongs to session 7. The back end totals R$ 200,00 and R$ 10,00; session 7 R$ 40,00 and
// R$ 2,50.
void fillToday(ExpenseBackendDouble::State& state) {
    // The order matters: the position in this array, met again every six rows, decides the kind.
    // Index 5 is the cancellation without a refund, which the line below picks out by the same
    // remainder.
    static const char* const kinds[] = {"discount_on_product",   "free_delivery",
                                        "coupon_discount",       "sangria",
                                        "cancelado_com_estorno", "cancelado_sem_estorno"};
    for (int i = 0; i < 25; ++i) {
        // True for rows 5, 11, 17 and 23, which gives the four of R$ 2,50. Without them and row 9,
        // twenty rows of R$ 10,00 remain, hence R$ 200,00.
        const bool informative = i % 6 == 5;
        // Row i lies i + 1 minutes back, from 14:04 for row 0 to 13:40 for row 24. The newest
        // comes first, so the row number, the place in the list and the order number minus 7000
        // agree, and no row slips into the day before.
        const QDateTime at = now.addSecs(-60 * (i + 1));
        Json item{{"uid", "row-" + std::to_string(i)},
                  {"kind", kinds[i % 6]},
                  {"amount", informative ? 2.5 : 10.0},
                  {"order_id", 7000 + i},
                  {"description", "Lançamento " + std::to_string(i)},
                  {"counts_in_total", !informative && i != 9},
                  {"created_at", at.toUTC().toString(Qt::ISODate).toStdString()}};
        // Rows 0, 5, 10, 15 and 20 go to session 7. Row 5 is one of the R$ 2,50 cancellations, so
        // the session totals four times R$ 10,00 and once R$ 2,50.
        state.rows.append({item, at.date(), at.date(),
                           i % 5 == 0 ? std::optional<qint64>(7) : std::nullopt});
    }
}

// The report through its route, against the doubles of the expenses and the sessions.
struct Report {
    explicit Report(bool withRows = true)
        : w(ApiFixture::heldAnswerOptions()),
          expenses(ExpenseBackendDouble::install(w.backend())),
          caixa(CaixaBackendDouble::install(w.backend())) {
        // Signing in and filling the doubles come before any screen is opened, so the first page
        // requested already finds its rows.
        w.signIn(QStringLiteral("owner-token"));
        if (withRows) fillToday(*expenses);
        // The only session the double knows, so the first row of the picker is session 7, the one
        // that fillToday gives rows to.
        caixa->sessions.push_back(Json{{"id", 7}, {"status", "closed"},
                                       {"opened_at", "2026-03-18 08:00:00"},
                                       {"closed_at", "2026-03-18 13:00:00"},
                                       {"fundo_inicial", "100.00"}});
        registerAuth();
        registerReports();
        registerCaixa();
        registerExpense();
    }

    // Opens the report and waits for its first page (none when `rows` is 0).
    ExpenseScreen* open(HostedNavigator& nav, int rows = 20) {
        // The routes have to be known before toNamed can lead to one. The results of the waits are
        // not looked at: a screen that never appears comes back as null, and a wrong row count is
        // left for the caller's own checks, so callers verify the pointer first.
        registerReportsRoutes();
        registerExpenseRoutes();
        Navigation::toNamed(RouteHelper::expense);
        EventLoop::waitUntil([&nav] { return nav.top<ExpenseScreen>() != nullptr; }, 60'000);
        ExpenseScreen* screen = nav.top<ExpenseScreen>();
        if (screen)
            EventLoop::waitUntil(
                [this, screen, rows] {
                    // Both conditions are needed. With `rows` at 0 an unfilled list already has
                    // the right count, and only the loading flag tells whether the answer has
                    // come.
                    return !controller().isLoading() && screen->listModel()->rowCount() == rows;
                },
                60'000);
        return screen;
    }

    // Looked up on every call and not kept, as the screen can be left and opened again within one
    // test.
    DespesaReportController& controller() { return Get::find<DespesaReportController>(); }
    QString lastListQuery() {
        // Needs at least one list request on record, so it is for use after open(). Later requests
        // replace the result, so a test lets the expected change happen before reading it.
        return w.backend().requestsTo(ExpenseBackendDouble::listPath).last().query;
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // two states below are obtained from this fixture's back end.
    WiringFixture w;
    // Shared with the installed double, so a test can still read the rows to compose an answer of
    // its own, as the paging test does.
    std::shared_ptr<ExpenseBackendDouble::State> expenses;
    std::shared_ptr<CaixaBackendDouble::State> caixa;
};

template <class T>
T* child(QWidget* root, const char* name) {
    // Searches all levels below the root and gives null unless both the object name and the type
    // match. When several descendants share a name, the first one found is returned, so the root
    // should be as narrow as the name requires.
    return root->findChild<T*>(QLatin1String(name));
}

QString textOf(QWidget* root, const char* name) {
    auto* label = child<QLabel>(root, name);
    return label ? label->text() : QStringLiteral("<none>");
}

// A tap on a card of the list, near its top-left corner.
void tapCard(ExpenseScreen* screen, int row) {
    EntityGridView* list = screen->list();
    // Scrolling comes first, because the rectangle is read afterwards and the click is given in
    // the viewport's coordinates. The 8 pixels move the point off the card's edge.
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->cardRect(row).topLeft() + QPoint(8, 8));
}

// Uses the program's own converter, so the expected amounts follow its currency format and the
// tests check only the numbers.
QString money(double amount) {
    return PriceConverter::convertPrice(amount);
}

}  // namespace

// Qt Test calls init and cleanup around every data row, not just around every test function.
// Within a test the Report is declared before the navigator, so the navigator and its screens are
// destroyed first, while the fixture they use still exists.
class TestExpenseScreen final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // The PDF reads its fonts from the assets beside the test program, as the program does.
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
    }
    // Set before a test body runs, so the screen already sees the fixed day when it works out its
    // default period.
    void init() { Clock::set(now); }
    // Runs after a failed check too, so neither a dark theme nor the fixed clock reaches the next
    // test.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    // Crosses both themes with a narrow and a wide window. Theme and width also go into the
    // screenshot's name, so the four runs do not overwrite one another.
    void thePeriodWithItsPanelAndKinds_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light, narrow") << false << 440;
        QTest::newRow("light, wide") << false << 1000;
        QTest::newRow("dark, narrow") << true << 440;
        QTest::newRow("dark, wide") << true << 1000;
    }
    void thePeriodWithItsPanelAndKinds() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        applyTheme(dark);
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(width, 900));
        QVERIFY(nav.exposed());
        ExpenseScreen* screen = r.open(nav);
        QVERIFY(screen);
        // The offset is a page number that starts at 1, not a count of rows skipped: the next page
        // is offset=2. The period ends on the fixed day, and only the start is compared because
        // the kinds follow.
        QVERIFY(r.lastListQuery().startsWith(
            "limit=20&offset=1&from=2020-01-01&to=2026-03-18&date_basis=lancamento&tipos[]="));
        QCOMPARE(screen->listModel()->face(0).order, QStringLiteral("#7000"));
        QCOMPARE(child<DespesaTotalsCard>(screen, "expenseTotalDespesas")->amount(), money(200));
        auto* informative = child<DespesaTotalsCard>(screen, "expenseTotalInformativo");
        QVERIFY(informative->isVisible());
        // The four cancellations without a refund, R$ 10,00 together, are totalled on their own
        // and are not part of the R$ 200,00 above.
        QCOMPARE(informative->amount(), money(2.5 * 4));
        ExpenseFilterPanel* panel = screen->filterPanel();
        // The panel starts closed, and the badge stays hidden because the default period and the
        // full set of kinds do not count as filters.
        QVERIFY(!panel->isOpen());
        QVERIFY(!child<QWidget>(panel, "expenseFilters")->isVisible());
        QVERIFY(!child<QLabel>(panel, "expenseFilterBadge")->isVisible());
        QTest::mouseClick(child<QWidget>(panel, "expenseFilterHeader"), Qt::LeftButton);
        QTRY_VERIFY(child<QWidget>(panel, "expenseFilters")->isVisible());
        auto* periodChip = child<QPushButton>(panel, "expensePeriodChip");
        QCOMPARE(textOf(periodChip, "expenseChipText"), QStringLiteral("01/01/20 – 18/03/26"));
        // The filled chip marks which of the two, period or sessions, currently limits the report.
        // By default it is the period.
        QVERIFY(periodChip->property("filled").toBool());
        auto* sessionChip = child<QPushButton>(panel, "expenseSessionChip");
        QCOMPARE(textOf(sessionChip, "expenseChipText"), QStringLiteral("Caixa"));
        QVERIFY(!sessionChip->property("filled").toBool());
        QVERIFY(!child<QToolButton>(panel, "expenseClearSessions")->isVisible());
        // A picture taken while the panel is still unfolding would differ from run to run.
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        const QString name =
            QStringLiteral("expense_report_%1_%2").arg(dark ? "dark" : "light").arg(width);
        QVERIFY(Screenshot::save(nav.host(), name));

        // A kind switched off leaves the query and the list, and the badge counts it.
        QTest::mouseClick(child<QAbstractButton>(panel, "expenseKindFilter"), Qt::LeftButton);
        // The pointer is tested first because there may be no dropdown yet when the first try is
        // made.
        QTRY_VERIFY(panel->openDropdown() && panel->openDropdown()->isVisible());
        // Every kind's chip is inside the dropdown, the wrapped rows too.
        for (const QString& kind : DespesaKind::all()) {
            QWidget* chip = panel->openDropdown()->chip(kind);
            // The chip's corner is mapped to the dropdown's coordinates, since its own position is
            // relative to its direct parent and could not be compared with the dropdown's
            // rectangle.
            const QRect where(chip->mapTo(panel->openDropdown(), QPoint()), chip->size());
            QVERIFY2(panel->openDropdown()->rect().contains(where), qPrintable(kind));
        }
        // Takes out rows 3, 9, 15 and 21, which leaves 21 of the 25: still more than one page of
        // 20.
        QTest::mouseClick(panel->openDropdown()->chip(QStringLiteral("sangria")), Qt::LeftButton);
        QTRY_COMPARE(textOf(panel, "expenseFilterBadge"), QStringLiteral("1"));
        // The badge can change before the new answer is in, so the query and the items are read
        // only after the fixture has settled.
        QVERIFY(r.w.settle());
        QVERIFY(!r.lastListQuery().contains("tipos[]=sangria"));
        QVERIFY(r.lastListQuery().contains("tipos[]=cancelado_sem_estorno"));
        // The first page of the 21 rows left, and no second one before the list is scrolled.
        QCOMPARE(r.controller().items()->size(), 20);
        // One request from opening the report and one from the kind switched off.
        QCOMPARE(r.w.backend().requestCount(ExpenseBackendDouble::listPath), 2);
        for (const DespesaItem& item : *r.controller().items())
            QVERIFY(item.kind != std::optional<QString>(QStringLiteral("sangria")));
        QVERIFY(!panel->openDropdown()->chip(QStringLiteral("sangria"))->isSelected());
        QTRY_VERIFY(EventLoop::animationsStopped(*panel->openDropdown()));
        QVERIFY(Screenshot::save(*panel->openDropdown(), name + QStringLiteral("_kinds")));
        panel->openDropdown()->close();
        QVERIFY(r.w.settle());
    }

    void theChosenSessionsReplaceThePeriod_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Sessions ticked in the cash register's picker replace the period, which greys; the cross
    // on their chip brings the period back.
    void theChosenSessionsReplaceThePeriod() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        ExpenseScreen* screen = r.open(nav);
        QVERIFY(screen);
        ExpenseFilterPanel* panel = screen->filterPanel();
        // Opened by a direct call here, as the tap on the header is covered by the test above.
        panel->toggleOpen();
        QTest::mouseClick(child<QPushButton>(panel, "expenseSessionChip"), Qt::LeftButton);
        EventLoop::waitUntil([&nav] { return nav.top<CaixaSessionPickerSheet>() != nullptr; },
                             60'000);
        CaixaSessionPickerSheet* sheet = nav.top<CaixaSessionPickerSheet>();
        QVERIFY(sheet);
        // The sheet may be up before its rows are, so the first row is waited for before it is
        // tapped.
        QTRY_VERIFY(sheet->findChild<QWidget*>("caixaPickerRow"));
        QTest::mouseClick(sheet->findChild<QWidget*>("caixaPickerRow"), Qt::LeftButton);
        // The choice reaches the controller while the picker is still open; the button tapped next
        // only closes it.
        QTRY_COMPARE(r.controller().selectedSessionIds(), QList<qint64>{7});
        QTest::mouseClick(child<QPushButton>(sheet, "caixaPickerFechar"), Qt::LeftButton);
        QTRY_VERIFY(!nav.top<CaixaSessionPickerSheet>());
        // Rows 0, 5, 10, 15 and 20, the ones that belong to session 7.
        QTRY_COMPARE(screen->listModel()->rowCount(), 5);
        // The session id takes the place of from, to and date_basis, while the kinds are still
        // sent.
        QVERIFY(r.lastListQuery().startsWith("limit=20&offset=1&caixa_session_id[]=7&tipos[]="));
        QVERIFY(!r.lastListQuery().contains("from="));
        QCOMPARE(child<DespesaTotalsCard>(screen, "expenseTotalDespesas")->amount(), money(40));
        QCOMPARE(child<DespesaTotalsCard>(screen, "expenseTotalInformativo")->amount(),
                 money(2.5));
        auto* sessionChip = child<QPushButton>(panel, "expenseSessionChip");
        QCOMPARE(textOf(sessionChip, "expenseChipText"), QStringLiteral("Caixa #7"));
        QVERIFY(sessionChip->property("filled").toBool());
        QVERIFY(!child<QPushButton>(panel, "expensePeriodChip")->property("filled").toBool());
        // The session alone makes the count 1, since all kinds are still on.
        QCOMPARE(textOf(panel, "expenseFilterBadge"), QStringLiteral("1"));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("expense_report_sessions_") +
                                                 (dark ? "dark" : "light")));

        QTest::mouseClick(child<QToolButton>(panel, "expenseClearSessions"), Qt::LeftButton);
        // A full first page again, and the same period as before: choosing sessions set it aside
        // without losing it.
        QTRY_COMPARE(screen->listModel()->rowCount(), 20);
        QVERIFY(r.lastListQuery().startsWith("limit=20&offset=1&from=2020-01-01&to=2026-03-18&"));
        QVERIFY(child<QPushButton>(panel, "expensePeriodChip")->property("filled").toBool());
        QVERIFY(!child<QLabel>(panel, "expenseFilterBadge")->isVisible());
        QVERIFY(r.w.settle());
    }

    // The period chip opens the sheet with the report's basis; what is confirmed there replaces
    // the sessions chosen.
    void thePeriodChipHandsTheBasisAndThePeriod() {
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        ExpenseScreen* screen = r.open(nav);
        QVERIFY(screen);
        CaixaSessionModel seven;
        // Only the id is filled in. The session is toggled on the controller directly, so this
        // test does not go through the picker.
        seven.id = 7;
        r.controller().toggleCaixaSession(seven);
        QTRY_COMPARE(screen->listModel()->rowCount(), 5);
        screen->filterPanel()->toggleOpen();
        QTest::mouseClick(child<QPushButton>(screen, "expensePeriodChip"), Qt::LeftButton);
        EventLoop::waitUntil([&nav] { return nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        // The sheet must open with the basis the report is using, or confirming it unchanged would
        // alter the query.
        QCOMPARE(sheet->basis(), std::optional<DateBasis>(DateBasis::lancamento));
        QTest::mouseClick(child<QPushButton>(sheet, "dateBasisFinalizacao"), Qt::LeftButton);
        // Last month as seen from 18 March 2026 is 1 to 28 February, which the query and the chip
        // below must both show.
        QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
        QTRY_VERIFY(r.lastListQuery().startsWith(
            "limit=20&offset=1&from=2026-02-01&to=2026-02-28&date_basis=finalizacao&tipos[]="));
        // The session chip's label has the same object name. Searched from the screen, the first
        // match is returned, and that is expected to be the period chip's.
        QTRY_COMPARE(textOf(screen, "expenseChipText"), QStringLiteral("01/02/26 – 28/02/26"));
        QVERIFY(r.controller().selectedSessionIds().isEmpty());
        // The rows are all dated 18 March, so the February period finds none, and the empty text
        // confirms that the session no longer selects anything.
        QTRY_VERIFY(child<QLabel>(screen, "expenseEmpty")->isVisible());
        QVERIFY(r.w.settle());
    }

    void picksAndExportsTheSelection_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void picksAndExportsTheSelection() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Report r;
        QVERIFY(r.w.ready());
        QTemporaryDir folder;
        // The answer the save dialog's double will give. It has to be set before the export is
        // started; the folder and the file in it go away with the test.
        r.w.saveFileDialog().nextPath = folder.filePath(QStringLiteral("despesas.pdf"));
        HostedNavigator nav(QSize(720, 900));
        QVERIFY(nav.exposed());
        ExpenseScreen* screen = r.open(nav);
        QVERIFY(screen);
        auto* select = child<QToolButton>(screen, "expenseSelectButton");
        auto* exportButton = child<QToolButton>(screen, "expenseExportButton");
        QCOMPARE(select->toolTip(), QStringLiteral("Selecionar itens"));
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar (filtro atual)"));
        // Outside selection mode a tap picks nothing.
        tapCard(screen, 0);
        QVERIFY(r.controller().selectedUids().isEmpty());
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_COMPARE(select->toolTip(), QStringLiteral("Cancelar seleção"));
        QCOMPARE(select->text(), MaterialIcons::playlistAddCheck);
        QTRY_COMPARE(textOf(screen, "expenseSelectionText"),
                     QStringLiteral("Toque nos itens pra selecionar"));
        QVERIFY(!child<QPushButton>(screen, "expenseClearSelection")->isVisible());
        // Row 2 is skipped on purpose of the check below: tapped rows are picked one by one, not
        // as a range. The three are of different kinds and R$ 10,00 each.
        for (int row : {1, 3, 4}) tapCard(screen, row);
        QTRY_COMPARE(textOf(screen, "expenseSelectionText"), QStringLiteral("3 selecionado(s)"));
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar 3 selecionado(s)"));
        QVERIFY(screen->listModel()->isSelected(3));
        QVERIFY(!screen->listModel()->isSelected(2));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("expense_report_selection_") +
                                                 (dark ? "dark" : "light")));

        // The PDF holds exactly those rows, offered under its timed name.
        QTest::mouseClick(exportButton, Qt::LeftButton);
        // The export button does not export at once but brings up a view with the formats, so the
        // PDF entry is waited for on whatever view is on top.
        EventLoop::waitUntil(
            [&nav] {
                return nav.topView() && nav.topView()->findChild<QWidget*>("exportPdfEntry");
            },
            60'000);
        QVERIFY(nav.topView()->findChild<QWidget*>("exportPdfEntry"));
        QTest::mouseClick(nav.topView()->findChild<QWidget*>("exportPdfEntry"), Qt::LeftButton);
        // Given a minute where the plain macro allows five seconds, since the dialog is only asked
        // for after the export has done its work.
        QTRY_COMPARE_WITH_TIMEOUT(r.w.saveFileDialog().asked.size(), 1, 60'000);
        QCOMPARE(r.w.saveFileDialog().asked.first().suggestedName,
                 QStringLiteral("despesas_20260318_1405.pdf"));
        // The dialog is asked before the file is complete, so the end of the export is awaited
        // before the file is read.
        QTRY_VERIFY(!r.controller().isExporting());
        QFile saved(*r.w.saveFileDialog().nextPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = PdfText::read(saved.readAll());
        for (const char* row : {"Lançamento 1", "Lançamento 3", "Lançamento 4"})
            QVERIFY2(text.contains(QString::fromUtf8(row)), row);
        // "Lançamento 2" is also the beginning of 20 to 24, so its absence rules those rows out as
        // well.
        for (const char* row : {"Lançamento 0", "Lançamento 2", "Lançamento 5"})
            QVERIFY2(!text.contains(QString::fromUtf8(row)), row);
        // The total of the rows exported, all three of which count.
        QVERIFY(text.contains(QStringLiteral("Total de despesas: ") + money(30)));
        // None of the three rows is of that kind; row 5, the first that is, was not picked.
        QVERIFY(!text.contains(QStringLiteral("Cancelado sem estorno")));

        // Selects what has been loaded, the 20 rows of the first page, not the 25 that match the
        // filter.
        QTest::mouseClick(child<QPushButton>(screen, "expenseSelectLoaded"), Qt::LeftButton);
        QTRY_COMPARE(textOf(screen, "expenseSelectionText"), QStringLiteral("20 selecionado(s)"));
        QTest::mouseClick(child<QPushButton>(screen, "expenseClearSelection"), Qt::LeftButton);
        QTRY_COMPARE(exportButton->toolTip(), QStringLiteral("Exportar (filtro atual)"));
        // Clearing the selection left selection mode on; it takes this second tap on the button to
        // leave it and hide the bar.
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_VERIFY(!child<QWidget>(screen, "expenseSelectionBar")->isVisible());
        QCOMPARE(select->text(), MaterialIcons::checklist);
        QVERIFY(r.w.settle());
    }

    // Scrolled near its end the list asks for its next page, shows the spinner meanwhile, and
    // adds only that page's cards.
    void scrollingToTheEndLoadsTheNextPage() {
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(560, 700));
        QVERIFY(nav.exposed());
        ExpenseScreen* screen = r.open(nav);
        QVERIFY(screen);
        // Settling first gives an unwanted second request time to show up, so the count of 1
        // proves that opening the report loads one page only.
        QVERIFY(r.w.settle());
        QCOMPARE(r.w.backend().requestCount(ExpenseBackendDouble::listPath), 1);
        QCOMPARE(screen->listModel()->cardsMade(), 20);
        RecordedRequest second;
        // The second page's query is the first one's with the page number changed, so the double
        // composes the answer the real request would get: rows 20 to 24.
        second.query = r.lastListQuery().replace("offset=1", "offset=2");
        ScriptedResponse held = ExpenseBackendDouble::answer(*r.expenses, second, true);
        // The answer is kept back until releaseHeld, which leaves the list in its loading state
        // long enough to check the spinner.
        held.hold = true;
        r.w.backend().respond("GET", ExpenseBackendDouble::listPath, held);
        QScrollBar* bar = screen->list()->verticalScrollBar();
        // Until the layout has run the range is empty, and a scroll bar limits its value to its
        // range, so setting it earlier would scroll nowhere.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QVERIFY(r.w.backend().waitForHeld(1, 60'000));
        QVERIFY(r.lastListQuery().startsWith("limit=20&offset=2&"));
        QTRY_VERIFY(child<QWidget>(screen, "expenseLoadingMore")->isVisible());
        r.w.backend().releaseHeld();
        QTRY_COMPARE(screen->listModel()->rowCount(), 25);
        // Counts cards built, not cards present: rebuilding the first page along with the second
        // would give 45.
        QCOMPARE(screen->listModel()->cardsMade(), 25);
        QCOMPARE(screen->listModel()->face(24).order, QStringLiteral("#7024"));
        QVERIFY(!child<QWidget>(screen, "expenseLoadingMore")->isVisible());
        // Every row is there: scrolled to the end again it asks for nothing more.
        bar->setValue(bar->maximum());
        QVERIFY(r.w.settle());
        // Still the two requests, one for each page.
        QCOMPARE(r.w.backend().requestCount(ExpenseBackendDouble::listPath), 2);
    }

    // The search is sent on Enter and kept for the next visit, where the field shows it with the
    // cross that clears it.
    void theSearchStaysForTheNextVisit() {
        Report r;
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(560, 800));
        QVERIFY(nav.exposed());
        ExpenseScreen* screen = r.open(nav);
        QVERIFY(screen);
        QLineEdit* field = screen->filterPanel()->searchField();
        auto* action = child<QToolButton>(screen, "expenseSearchAction");
        QCOMPARE(action->text(), MaterialIcons::search);
        QTest::keyClicks(field, QStringLiteral("7003"));
        QTest::keyClick(field, Qt::Key_Return);
        // Only the order number of row 3 matches, so one row is left.
        QTRY_COMPARE(screen->listModel()->rowCount(), 1);
        QVERIFY(r.lastListQuery().endsWith("&search=7003"));
        // The same button serves both purposes: the icon tells whether a tap would search or
        // clear.
        QCOMPARE(action->text(), MaterialIcons::close);
        QVERIFY(r.w.settle());

        Navigation::back();
        QTRY_VERIFY(!nav.top<ExpenseScreen>());
        Navigation::toNamed(RouteHelper::expense);
        // The first screen is gone by now, so the screen, the field and the button are all looked
        // up again; the old pointers must not be used.
        QTRY_VERIFY(nav.top<ExpenseScreen>());
        screen = nav.top<ExpenseScreen>();
        QTRY_COMPARE(screen->listModel()->rowCount(), 1);
        field = screen->filterPanel()->searchField();
        action = child<QToolButton>(screen, "expenseSearchAction");
        QCOMPARE(field->text(), QStringLiteral("7003"));
        QCOMPARE(action->text(), MaterialIcons::close);
        // With a search in force the button shows the cross, so this tap empties the field and
        // loads the report again without the search parameter.
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_COMPARE(screen->listModel()->rowCount(), 20);
        QVERIFY(field->text().isEmpty());
        QVERIFY(!r.lastListQuery().contains("search="));
        QCOMPARE(action->text(), MaterialIcons::search);
        QVERIFY(r.w.settle());
    }

    void anEmptyReportSaysSo_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void anEmptyReportSaysSo() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Report r(false);
        QVERIFY(r.w.ready());
        HostedNavigator nav(QSize(560, 700));
        QVERIFY(nav.exposed());
        // No rows are expected, so open() returns once loading has ended.
        ExpenseScreen* screen = r.open(nav, 0);
        QVERIFY(screen);
        QTRY_VERIFY(child<QLabel>(screen, "expenseEmpty")->isVisible());
        QCOMPARE(textOf(screen, "expenseEmpty"), QStringLiteral("Nenhuma despesa encontrada"));
        // With nothing found the total is hidden, not shown as zero.
        QVERIFY(!child<QWidget>(screen, "expenseTotalDespesas")->isVisible());
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("expense_report_empty_") +
                                                 (dark ? "dark" : "light")));
        QVERIFY(r.w.settle());
    }
};

}  // namespace ExpenseScreenTest

// The screen is made of widgets, so unlike the helper's test this one needs a full QApplication.
QTEST_MAIN(ExpenseScreenTest::TestExpenseScreen)
#include "tst_expense_screen.moc"
