/*
 * Tests the date range sheet through showCustomDateRangePicker, whose task ends with the chosen
 * days or with no value. Most cases fix today's date, then each shows a window and builds an
 * Opened, which starts the task, waits for the sheet and records the bases reported to the caller.
 * The case clicks presets, days, arrows or buttons and reads the outcome with result(), once the
 * sheet has been closed. The basis travels apart from the days, through a callback that is
 * expected on confirming and not before.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/date_basis_toggle.h"
#include "features/reports/screens/commission/widgets/date_range_month_pager.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/clock.h"

// Lets a data column hold an optional basis, so that a row can also stand for no basis at all. The
// macro has to be used outside any namespace.
Q_DECLARE_METATYPE(std::optional<DateBasis>)

namespace DateRangePickerSheetTest {

namespace {

using Range = std::optional<QPair<QDate, QDate>>;

QDate d(int year, int month, int day) {
    return QDate(year, month, day);
}

// The sheet opened through the entry every report uses, and the basis it reports.
struct Opened {
    // The task starts in the initialiser list, before sheet and reported are constructed, so the
    // callback must not run until construction is over. The callback also keeps this pointer, so
    // an Opened has to stay where it was built. If no sheet comes within 60 seconds, sheet is
    // null.
    Opened(HostedNavigator& nav, QDate start, QDate end, DateRangePickerOptions options = {})
        : task(showCustomDateRangePicker(start, end, withSpy(std::move(options)))) {
        EventLoop::waitUntil([&nav] { return nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        sheet = nav.top<DateRangePickerSheet>();
    }

    // Listens only when a basis is passed in; otherwise the options go through unchanged and
    // reported stays empty. It is called while the object is still being built, so it may store
    // this but must not touch the members.
    DateRangePickerOptions withSpy(DateRangePickerOptions options) {
        if (options.initialDateBasis)
            options.onDateBasisChanged = [this](DateBasis basis) { reported.append(basis); };
        return options;
    }

    template <class T>
    T* find(const char* name) const {
        // Null when the sheet did not come or has no such child, which is how a case can check
        // that the basis toggle is absent.
        return sheet ? sheet->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QString rangeText() const { return find<QLabel>("periodRangeText")->text(); }
    bool awaitingEnd() const { return find<QLabel>("periodAwaitingEnd")->isVisible(); }
    QString month() const { return find<QLabel>("periodMonth")->text(); }
    bool chipSelected(const char* name) const {
        // A property that was never set converts to false, so a chip without it counts as not
        // selected.
        return find<QAbstractButton>(name)->property("selected").toBool();
    }
    void press(const char* name) const {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }
    // dayRect is used in the pager's own coordinates, which the click expects. The cases tap only
    // days of the month being shown.
    void tap(QDate day) const {
        DateRangeMonthPager* pager = sheet->pager();
        QTest::mouseClick(pager, Qt::LeftButton, {}, pager->dayRect(day).center());
    }
    // A timeout gives a range of two null dates. It equals neither a real range nor the empty
    // value of a cancelled sheet, so a sheet that does not close also fails the cases that expect
    // Range().
    Range result() {
        if (!task.wait(60'000)) return Range(QPair<QDate, QDate>());
        return task.result();
    }

    StartedTask<Range> task;
    DateRangePickerSheet* sheet = nullptr;
    QList<DateBasis> reported;
};

DateRangePickerOptions withBasis(DateBasis basis) {
    DateRangePickerOptions options;
    // fromRgba takes the top byte as alpha, so the leading FF makes the colour opaque.
    options.accentColor = QColor::fromRgba(0xFF283593);
    options.initialDateBasis = basis;
    return options;
}

}  // namespace

class TestDateRangePickerSheet final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }
    // The cases fix the clock themselves and the cancelling one runs on the real date, so a fixed
    // time must not stay behind.
    void cleanup() {
        TestTheme::apply(false);
        Clock::reset();
    }

    // "Confirmar" at once gives the first and last day as they came, and tells the basis that
    // was passed when there is one.
    void confirmingAtOnceGivesTheRangeBack_data() {
        QTest::addColumn<std::optional<DateBasis>>("basis");
        QTest::newRow("without a basis") << std::optional<DateBasis>();
        QTest::newRow("with a basis") << std::optional<DateBasis>(DateBasis::finalizacao);
    }
    void confirmingAtOnceGivesTheRangeBack() {
        QFETCH(std::optional<DateBasis>, basis);
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(15, 30)));
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        DateRangePickerOptions options;
        options.initialDateBasis = basis;
        Opened picker(nav, d(2026, 3, 1), Clock::now().date(), std::move(options));
        QVERIFY(picker.sheet);
        // The sheet takes 0.78 of the host's height, cut to whole pixels: 702 for a host 900 high.
        QCOMPARE(picker.sheet->height(), int(nav.host().height() * 0.78));
        QCOMPARE(picker.rangeText(), QStringLiteral("01 mar. 2026  →  18 mar. 2026"));
        QVERIFY(!picker.awaitingEnd());
        // The month preset runs from the 1st to today and not to the 31st, so 1 to 18 March lights
        // it.
        QVERIFY(picker.chipSelected("periodPreset_mes"));
        QVERIFY(!picker.chipSelected("periodPreset_hoje"));
        QCOMPARE(picker.month(), QStringLiteral("mar. 2026"));
        QCOMPARE(picker.find<DateBasisToggle>("dateBasisToggle") != nullptr, basis.has_value());
        picker.press("periodConfirm");
        QCOMPARE(picker.result(), Range(QPair<QDate, QDate>(d(2026, 3, 1), d(2026, 3, 18))));
        // An unchanged basis is still reported, exactly once; without one the list stays empty.
        QCOMPARE(picker.reported, basis ? QList<DateBasis>{*basis} : QList<DateBasis>{});
    }

    void tapsChooseTheRange_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tapsChooseTheRange() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        // First and last day are both today, which is what the "hoje" preset stands for, so its
        // chip is lit from the start.
        Opened picker(nav, d(2026, 3, 18), d(2026, 3, 18), withBasis(DateBasis::lancamento));
        QVERIFY(picker.sheet);
        QVERIFY(picker.chipSelected("periodPreset_hoje"));
        // The range is complete, so this tap drops it and begins a new one on the 10th, with the
        // end open.
        picker.tap(d(2026, 3, 10));
        QCOMPARE(picker.rangeText(), QStringLiteral("10 mar. 2026"));
        QVERIFY(picker.awaitingEnd());
        // A day before the open start cannot be its end: the 5th replaces the 10th as the start,
        // and the end is still awaited.
        picker.tap(d(2026, 3, 5));
        QCOMPARE(picker.sheet->selection().from(), d(2026, 3, 5));
        QVERIFY(picker.awaitingEnd());
        // The 12th comes after the start, so it closes the range.
        picker.tap(d(2026, 3, 12));
        QCOMPARE(picker.rangeText(), QStringLiteral("05 mar. 2026  →  12 mar. 2026"));
        QVERIFY(!picker.awaitingEnd());
        // Days still to come are not taken.
        picker.tap(d(2026, 3, 25));
        // Today is the 18th, so the tap on the 25th is ignored. Had it been taken, it would have
        // begun a new range and moved the start.
        QCOMPARE(picker.sheet->selection().from(), d(2026, 3, 5));
        QCOMPARE(picker.sheet->selection().to(), d(2026, 3, 12));
        for (const char* chip : {"periodPreset_hoje", "periodPreset_semana", "periodPreset_mes",
                                 "periodPreset_mesPassado"})
            QVERIFY(!picker.chipSelected(chip));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("period_picker_range_") + mode));

        // The sheet holds the new basis at once, but the caller hears of it only on confirming.
        QTest::mouseClick(picker.find<QPushButton>("dateBasisFinalizacao"), Qt::LeftButton);
        QCOMPARE(picker.sheet->basis(), std::optional<DateBasis>(DateBasis::finalizacao));
        QVERIFY(picker.reported.isEmpty());
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("period_picker_basis_") + mode));
        picker.press("periodConfirm");
        QCOMPARE(picker.result(), Range(QPair<QDate, QDate>(d(2026, 3, 5), d(2026, 3, 12))));
        // Only the basis held at the end is reported; the initial lancamento does not appear.
        QCOMPARE(picker.reported, QList<DateBasis>{DateBasis::finalizacao});
    }

    // Confirming while the end is awaited gives the last tapped day alone.
    void confirmingWhileTheEndIsAwaitedGivesOneDay() {
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        Opened picker(nav, d(2026, 3, 1), d(2026, 3, 18));
        // The range it opened with is complete, so this tap begins a new one. Confirming with the
        // end still open closes it on its own start, 7 to 7 March.
        picker.tap(d(2026, 3, 7));
        picker.press("periodConfirm");
        QCOMPARE(picker.result(), Range(QPair<QDate, QDate>(d(2026, 3, 7), d(2026, 3, 7))));
    }

    void cancellingOrDismissingChangesNothing_data() {
        QTest::addColumn<bool>("tapOutside");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("a tap outside the sheet") << true;
    }
    void cancellingOrDismissingChangesNothing() {
        QFETCH(bool, tapOutside);
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        Opened picker(nav, d(2026, 1, 1), d(2026, 1, 31), withBasis(DateBasis::lancamento));
        // Basis and days are both changed first, so the checks at the end show that changes are
        // dropped and not merely that there were none.
        QTest::mouseClick(picker.find<QPushButton>("dateBasisFinalizacao"), Qt::LeftButton);
        picker.tap(d(2026, 1, 9));
        // The point near the top left corner lies above the sheet, which leaves about a fifth of
        // the host free. childAt finds the widget there, and that one gets the click.
        if (tapOutside)
            QTest::mouseClick(nav.host().childAt(QPoint(20, 20)), Qt::LeftButton);
        else
            picker.press("periodCancel");
        QCOMPARE(picker.result(), Range());
        QVERIFY(picker.reported.isEmpty());
    }

    // From January 2020 the sheet opens on its first page; the chevrons turn one month and stop
    // at the first page and at this month.
    void thePagesRunFromJanuary2020ToThisMonth() {
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        // The sheet opens on the month of the first day, although the last day lies in March 2026.
        Opened picker(nav, d(2020, 1, 1), d(2026, 3, 18));
        auto* previous = picker.find<QToolButton>("periodPrevious");
        auto* next = picker.find<QToolButton>("periodNext");
        QCOMPARE(picker.month(), QStringLiteral("jan. 2020"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        next->click();
        // The page may take a moment to turn, so the month is polled instead of being read once.
        QTRY_COMPARE(picker.month(), QStringLiteral("fev. 2020"));
        QVERIFY(previous->isEnabled());
        previous->click();
        QTRY_COMPARE(picker.month(), QStringLiteral("jan. 2020"));
        QTRY_VERIFY(!previous->isEnabled());
        // Jumps 74 months in one step, from January 2020 to March 2026, and also makes today the
        // whole range.
        picker.press("periodPreset_hoje");
        QTRY_COMPARE(picker.month(), QStringLiteral("mar. 2026"));
        QVERIFY(!next->isEnabled());
        picker.press("periodConfirm");
        QCOMPARE(picker.result(), Range(QPair<QDate, QDate>(d(2026, 3, 18), d(2026, 3, 18))));
    }

    // In January "Mês passado" is the whole of December before it, and its chip is lit.
    void lastMonthInJanuaryIsDecember() {
        // In January the month before also lies in another year: from 10 January 2026 the preset
        // has to reach 1 to 31 December 2025. Unlike the current month's preset, it covers the
        // month to its last day.
        Clock::set(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        Opened picker(nav, d(2026, 1, 1), d(2026, 1, 10));
        picker.press("periodPreset_mesPassado");
        QVERIFY(picker.chipSelected("periodPreset_mesPassado"));
        QVERIFY(!picker.chipSelected("periodPreset_mes"));
        QCOMPARE(picker.rangeText(), QStringLiteral("01 dez. 2025  →  31 dez. 2025"));
        QTRY_COMPARE(picker.month(), QStringLiteral("dez. 2025"));
        picker.press("periodConfirm");
        QCOMPARE(picker.result(), Range(QPair<QDate, QDate>(d(2025, 12, 1), d(2025, 12, 31))));
    }

    // A swipe to the left shows the next month; one past the last month does nothing.
    void aSwipeTurnsThePage() {
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        HostedNavigator nav(QSize(560, 900));
        QVERIFY(nav.exposed());
        Opened picker(nav, d(2026, 2, 3), d(2026, 2, 3));
        DateRangeMonthPager* pager = picker.sheet->pager();
        // Drags from the middle of the pager by dx pixels, with moves in between as a real drag
        // has. The press lands among the days, yet the drag must not count as a tap, which the
        // check of the selection below confirms.
        const auto swipe = [pager](int dx) {
            const QPoint start = pager->rect().center();
            QTest::mousePress(pager, Qt::LeftButton, {}, start);
            // Multiplying before dividing keeps the steps even in whole numbers: a dx of -280
            // gives -56, -112, -168, -224 and -280.
            for (int i = 1; i <= 5; ++i) QTest::mouseMove(pager, start + QPoint(dx * i / 5, 0));
            QTest::mouseRelease(pager, Qt::LeftButton, {}, start + QPoint(dx, 0));
        };
        QCOMPARE(picker.month(), QStringLiteral("fev. 2026"));
        swipe(-pager->width() / 2);
        QTRY_COMPARE(picker.month(), QStringLiteral("mar. 2026"));
        // The first turn has to be over, so that the second swipe starts from a page at rest.
        QTRY_VERIFY(!pager->isMoving());
        swipe(-pager->width() / 2);
        // March 2026 is the last page. The month is compared once the pager is at rest, so a page
        // that moved and came back passes, while one that turned does not.
        QTRY_VERIFY(!pager->isMoving());
        QCOMPARE(picker.month(), QStringLiteral("mar. 2026"));
        // The range stayed as it was.
        QCOMPARE(picker.sheet->selection().from(), d(2026, 2, 3));
        // Closes the sheet, so that its task has ended before the case's objects are destroyed.
        picker.press("periodCancel");
        QCOMPARE(picker.result(), Range());
    }
};

}  // namespace DateRangePickerSheetTest

// Creates the application object that widgets need and then runs the slots of the class.
QTEST_MAIN(DateRangePickerSheetTest::TestDateRangePickerSheet)
#include "tst_date_range_picker_sheet.moc"
