/*
 * Drives the list of pending fiscal documents and its detail screen with mouse clicks and
 * keystrokes, against a double server started for the case. Results are checked in three places:
 * the widgets, the controller's state and the double's request log. init() starts a double and
 * builds a Pending on its address and log path; cases that need a fixed date set the Clock and
 * call startDouble() again, which replaces both. Answers arrive asynchronously, so the cases poll
 * before they read a result. cleanup() waits for the controller to be idle, then drops the client,
 * the double and the log directory in that order.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "api/api_client.h"
#include "common/widgets/entity_grid_view.h"
#include "features/fiscal/controllers/fiscal_pending_document_controller.h"
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/repositories/ncm_verification_repository.h"
#include "features/fiscal/domain/services/fiscal_pending_document_service.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/fiscal/domain/services/ncm_verification_service.h"
#include "features/fiscal/screens/fiscal_pending_document_detail_screen.h"
#include "features/fiscal/screens/fiscal_pending_documents_screen.h"
#include "features/fiscal/widgets/fiscal_pending_list.h"
#include "features/fiscal/widgets/fiscal_pending_widgets.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/event_loop.h"
#include "support/fake_secret_store.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/preferences_store.h"

namespace FiscalPendingScreensTest {

namespace {

// The log line of one successful list load. Cases count it before and after an action, and the
// difference is the number of reloads; a load that ended in another status is not counted.
const QString listLine = QStringLiteral("GET /api/v1/vendor/fiscal-pending-documents 200");

// Suffix for screenshot names, so the light and dark rows of one case do not overwrite each
// other's picture.
QString mode(bool dark) {
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// The pending documents against the standalone double: 31 (a delivery blocked for a product
// without NCM), 32 (table 7, sent; its order has no document to issue again) and 33 (archived,
// counter, series 2).
struct Pending {
    // Builds the chain from the bottom up, since each object takes a reference to one made
    // earlier: store and secrets, client, repositories, services, controller.
    explicit Pending(const QString& baseUrl, const QString& log)
        : logPath(log), nav(QSize(720, 1000)) {
        // The settings file lives in this object's own temporary directory, so no preference
        // carries over from one Pending to the next.
        store = std::make_unique<PreferencesStore>(dir.path() + QStringLiteral("/settings.ini"));
        // The token goes in before the client exists, so the client finds it whenever it first
        // looks.
        secrets.values.insert(AppConstants::tokenKey, QStringLiteral("token-da-maria"));
        client = std::make_unique<ApiClient>(baseUrl, *store, &secrets, ApiFixture::fastOptions());
        pendingRepository = std::make_unique<FiscalPendingDocumentRepository>(*client);
        pending = std::make_unique<FiscalPendingDocumentService>(*pendingRepository);
        controller = std::make_unique<FiscalPendingDocumentController>(*pending);
        codesRepository = std::make_unique<NcmVerificationRepository>(*client);
        codes = std::make_unique<NcmVerificationService>(*codesRepository);
        reportRepository = std::make_unique<FiscalReportRepository>(*client);
        report = std::make_unique<FiscalReportService>(*reportRepository);
    }

    // Gives the detail screen real services but scripted pickers, so no picker screen opens during
    // a case. The result holds raw pointers and a captured this, so it must not be used after this
    // Pending is gone.
    FiscalPendingDocumentDetailDeps detailDeps() {
        FiscalPendingDocumentDetailDeps deps;
        deps.editor = {pending.get(), codes.get(), report.get()};
        deps.pickers.pickNcm = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("19022000");
        };
        // Records what it was asked and answers by title: "CFOP" gets 5405, any other title gets
        // 500. The list of options is ignored.
        deps.pickers.pickCode = [this](QString title, QList<FiscalCodeOption>,
                                       std::optional<QString> current) {
            // Leaves entries such as "CFOP=5102". A missing current code is recorded like an empty
            // one, with nothing after the equals sign.
            asked.append(title + QLatin1Char('=') + current.value_or(QString()));
            return chosen(title == QLatin1String("CFOP") ? QStringLiteral("5405")
                                                         : QStringLiteral("500"));
        };
        return deps;
    }
    // A coroutine that takes its code by value, so the text is kept in the coroutine's frame. The
    // pickCode lambda is a plain function whose own parameters are gone once it has returned the
    // task.
    static QCoro::Task<std::optional<QString>> chosen(QString code) { co_return code; }

    // Shows a new list screen on the existing controller and returns without waiting for an
    // answer. A second call therefore reopens the list with whatever the controller still holds.
    FiscalPendingDocumentsScreen* open() {
        FiscalPendingDocumentsScreenDeps deps;
        // Answers 1 to 15 March 2026 whatever period the screen passes in.
        deps.pickPeriod = [](QDate, QDate) -> QCoro::Task<std::optional<QPair<QDate, QDate>>> {
            co_return QPair<QDate, QDate>(QDate(2026, 3, 1), QDate(2026, 3, 15));
        };
        // Copied into the lambda below, because the screen can ask for a detail long after this
        // function has returned.
        const FiscalPendingDocumentDetailDeps detail = detailDeps();
        deps.openDetail = [detail](qint64 id) {
            return FiscalPendingDocumentDetailScreen::open(id, detail);
        };
        FiscalPendingDocumentController* c = controller.get();
        // emplace() destroys the task of an earlier opening, so a case that opens the list twice
        // waits for the first task to finish beforehand.
        shown.emplace(startTask(nav.navigator().showView(
            ViewKind::page, [c, deps] { return new FiscalPendingDocumentsScreen(*c, deps); })));
        // Lets the queued work of showing the view run, so that the new screen can be found on
        // top.
        EventLoop::runQueued();
        return nav.top<FiscalPendingDocumentsScreen>();
    }
    // The list screen on top, with its first answer shown.
    FiscalPendingDocumentsScreen* openLoaded(int rows) {
        FiscalPendingDocumentsScreen* screen = open();
        if (!screen) return nullptr;
        // Waits for exactly this number of rows, not for at least that many. On a timeout the
        // caller gets null, which its QVERIFY(screen) reports.
        if (!EventLoop::waitUntil([&] { return shownRows(screen) == rows; })) return nullptr;
        return screen;
    }
    // A hidden list counts as 0 rows even if its model holds some, so waiting for a row count also
    // waits for the list to be visible.
    static int shownRows(FiscalPendingDocumentsScreen* screen) {
        return screen->list()->isVisible() ? screen->list()->rowCount() : 0;
    }
    // The lines of the double's request log that are exactly `line`.
    int logged(const QString& line) const {
        // The file is read anew at each call, so lines written since the last count are included.
        // A log that cannot be opened gives 0, the same as a request that was not made.
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
        return int(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).count(line));
    }
    // Texts of all custom snackbars since this Pending was made. They are not cleared between
    // steps, so a check with contains() proves that a message came, not when.
    QStringList messages() const {
        QStringList out;
        for (const RecordingSnackbarSink::Custom& c : snacks.custom) out << c.message;
        return out;
    }

    // Members are destroyed from the last to the first: the screens and their task go before the
    // controller, then services, repositories and client, and finally the secrets, store and
    // directory they rely on. Reordering them would leave references to destroyed objects during
    // teardown.
    QTemporaryDir dir;
    QString logPath;
    std::unique_ptr<PreferencesStore> store;
    FakeSecretStore secrets;
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<FiscalPendingDocumentRepository> pendingRepository;
    std::unique_ptr<FiscalPendingDocumentService> pending;
    std::unique_ptr<FiscalPendingDocumentController> controller;
    std::unique_ptr<NcmVerificationRepository> codesRepository;
    std::unique_ptr<NcmVerificationService> codes;
    std::unique_ptr<FiscalReportRepository> reportRepository;
    std::unique_ptr<FiscalReportService> report;
    QStringList asked;
    RecordingSnackbarSink snacks;
    HostedNavigator nav;
    // Set by open(). It completes when the list screen is closed, which is how a case waits for
    // the way back.
    std::optional<StartedTask<QVariant>> shown;
};

// The QVERIFY returns from this helper alone: a null widget fails the test and skips the click,
// but the calling case runs on to its next line.
void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Clicks the middle of a card, or of one action on it when an action is named. An empty rectangle,
// as for something that is not shown, fails the check instead of clicking at a meaningless point.
void clickCard(EntityGridView* list, int row, const QString& action = {}) {
    const QRect where = action.isEmpty() ? list->cardRect(row) : list->actionRect(row, action);
    QVERIFY(!where.isEmpty());
    // Item views receive mouse events on their viewport, so the click goes there and not to the
    // list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
}

template <class T>
T* child(QWidget* in, const QString& name) {
    // Passes a null parent on as a null result, so a lookup in a screen that was not found does
    // not crash here.
    return in ? in->findChild<T*>(name) : nullptr;
}

QString labelText(QWidget* in, const QString& name) {
    auto* label = child<QLabel>(in, name);
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

// QtTest runs the private slots without parameters as cases, apart from its special names and the
// _data slots. startDouble() takes an argument, so it is not run as a case. init() and cleanup()
// surround each data row, not just each function.
class TestFiscalPendingScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _logDir;
    // The order of these members mirrors cleanup(): the Pending goes first, then the double it
    // talks to, then the directory with the log.
    std::unique_ptr<DoubleProgram> _double;
    std::unique_ptr<Pending> _p;

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }

    // A double of its own, whose pending documents are of the days before `moment` (an invalid
    // one for the time it starts), so the list's default period holds them.
    void startDouble(const QDateTime& moment) {
        // Cases that call this after init() already have a running double, so the client is
        // dropped before the server it talks to.
        _p.reset();
        _double.reset();
        // A new directory means a new, empty log, so counts start from zero for this double.
        _logDir = std::make_unique<QTemporaryDir>();
        _double = std::make_unique<DoubleProgram>();
        const QString log = _logDir->path() + QStringLiteral("/requests.log");
        _double->setRequestLog(log);
        _double->setStartTime(moment);
        // A loaded machine can take a while to start the first one.
        QVERIFY2(_double->start(), qPrintable(_double->error()));
        // The same log path goes to both sides: the double writes it and Pending::logged() reads
        // it.
        _p = std::make_unique<Pending>(_double->baseUrl(), log);
        QVERIFY(_p->nav.exposed());
    }

    // Each case against a double of its own: archiving and codes change its state.
    void init() {
        // Cases without a theme column rely on starting in the light theme; the others apply their
        // own afterwards.
        TestTheme::apply(false);
        startDouble(QDateTime());
    }
    void cleanup() {
        // No answer may still be on its way when the client goes.
        QTRY_VERIFY(!_p->controller->isLoading());
        _p.reset();
        _double.reset();
        _logDir.reset();
        Clock::reset();
        TestTheme::apply(false);
    }

    void theListOpensOnAMonthBack_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The clock is pinned before startDouble(), so the program under test and the double agree on
    // the day. The double that init() started is thrown away here.
    void theListOpensOnAMonthBack() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        Clock::set(QDateTime(QDate(2026, 1, 15), QTime(10, 30)));
        startDouble(Clock::now());
        // Two rows, not three: the default filter leaves out the archived document 33.
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        // The first opening loads by itself, from 15 December at midnight to now.
        QCOMPARE(*_p->controller->start(), QDateTime(QDate(2025, 12, 15), QTime(0, 0)));
        // One month before 15 January 2026 crosses the turn of the year, so the text must show
        // 2025 on its left side.
        QCOMPARE(labelText(screen, "fiscalPendingPeriodText"),
                 QStringLiteral("15/12/2025 – 15/01/2026"));
        QVERIFY(screen->isPanelOpen());
        QVERIFY(child<QWidget>(screen, "fiscalPendingPanel")->isVisible());
        // The default filters count as none, although leaving out archived documents is itself a
        // choice.
        QVERIFY(!child<QLabel>(screen, "fiscalPendingFilterBadge")->isVisible());
        // Choice 2 hides archived documents and is the default; the other cases use choice 0 to
        // show everything.
        QVERIFY(child<QAbstractButton>(screen, "fiscalPendingArchive_2")->isChecked());
        QVERIFY(
            child<QPushButton>(screen, "fiscalPendingType_todos")->property("selected").toBool());
        for (const char* name : {"fiscalPendingSerie", "fiscalPendingOrderId", "fiscalPendingItem"})
            QVERIFY(child<QLineEdit>(screen, name)->text().isEmpty());
        // Index 0 is document 31 and index 1 is document 32; the rest of the case relies on that
        // order.
        const auto& documents = *_p->controller->documents();
        QCOMPARE(documents.at(0).canalLabel(), QStringLiteral("Delivery"));
        QCOMPARE(documents.at(1).canalLabel(), QStringLiteral("Mesa 7"));
        QCOMPARE(FiscalPendingCardDelegate::message(documents.at(0)),
                 QStringLiteral("Produto sem NCM: Pastel de carne"));
        // Without an error the card says the status.
        QCOMPARE(FiscalPendingCardDelegate::message(documents.at(1)),
                 QStringLiteral("Enviada, aguardando SEFAZ"));
        QVERIFY(Screenshot::saveAtRest(_p->nav.host(), "fiscal_pending_list_" + mode(dark)));

        // The panel closes and opens from its header, the arrow turning with it.
        auto* arrow = child<FiscalPendingWidgets::TurningArrow>(screen, "fiscalPendingFilterArrow");
        QVERIFY(arrow->isOpen());
        click(child<QPushButton>(screen, "fiscalPendingFilterToggle"));
        QVERIFY(!child<QWidget>(screen, "fiscalPendingPanel")->isVisible());
        // The panel is gone as soon as the click returns, but the arrow turns over time. Waiting
        // for 0.0, its closed position, keeps the picture from catching it halfway.
        QTRY_COMPARE(arrow->turn(), 0.0);
        QVERIFY(Screenshot::save(_p->nav.host(), "fiscal_pending_list_closed_" + mode(dark)));
    }

    // Changes one filter after another without leaving the screen, so each step starts from what
    // the step before left. The archive choice stays on "all" from the first click, which is why
    // the unfiltered count is 3 and the badge does not drop below 1.
    void eachFilterReloadsAndCounts() {
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        auto* badge = child<QLabel>(screen, "fiscalPendingFilterBadge");
        // Taken after the first load, so the difference at the end covers just the changes made
        // here.
        const int loads = _p->logged(listLine);

        click(child<QAbstractButton>(screen, "fiscalPendingArchive_0"));
        QTRY_COMPARE(Pending::shownRows(screen), 3);
        // Showing everything is the absence of a value, not a third value of the filter.
        QVERIFY(!_p->controller->filters().arquivada.has_value());
        QTRY_VERIFY(badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("1"));

        // Leaves document 33, the counter sale. It is archived, so this finds a row because
        // archived documents are shown at this point.
        click(child<QPushButton>(screen, "fiscalPendingType_balcao"));
        QTRY_COMPARE(Pending::shownRows(screen), 1);
        QTRY_VERIFY(
            child<QPushButton>(screen, "fiscalPendingType_balcao")->property("selected").toBool());
        QVERIFY(
            !child<QPushButton>(screen, "fiscalPendingType_todos")->property("selected").toBool());
        QTRY_COMPARE(badge->text(), QStringLiteral("2"));
        click(child<QPushButton>(screen, "fiscalPendingType_todos"));
        QTRY_COMPARE(Pending::shownRows(screen), 3);

        // Every keystroke of the order field asks again; no order matches while it is typed.
        auto* order = child<QLineEdit>(screen, "fiscalPendingOrderId");
        // Sends 8, 82 and 820, three loads in all; only the last number belongs to an order, that
        // of document 32.
        QTest::keyClicks(order, QStringLiteral("820"));
        QTRY_COMPARE(_p->controller->filters().orderId, std::optional<qint64>(820));
        QTRY_COMPARE(Pending::shownRows(screen), 1);
        QCOMPARE(_p->controller->documents()->first().id, 32);
        QTRY_COMPARE(badge->text(), QStringLiteral("2"));
        // Selecting all first makes the deletion a single text change, and so a single request.
        order->selectAll();
        QTest::keyClick(order, Qt::Key_Backspace);
        QTRY_COMPARE(Pending::shownRows(screen), 3);

        // The item counts only on Enter, trimmed; emptying the field drops it at once.
        auto* item = child<QLineEdit>(screen, "fiscalPendingItem");
        QTest::keyClicks(item, QStringLiteral(" coxinha "));
        // A fixed wait, because a polling check for "no filter" would pass at once, before a
        // wrongly set filter had time to appear.
        QTest::qWait(50);
        QVERIFY(!_p->controller->filters().item);
        QTest::keyClick(item, Qt::Key_Return);
        QTRY_COMPARE(_p->controller->filters().item, std::optional<QString>("coxinha"));
        QTRY_COMPARE(Pending::shownRows(screen), 2);
        item->selectAll();
        QTest::keyClick(item, Qt::Key_Backspace);
        QTRY_VERIFY(!_p->controller->filters().item);
        QTRY_COMPARE(Pending::shownRows(screen), 3);

        // A letter in the series clears the series filter.
        auto* serie = child<QLineEdit>(screen, "fiscalPendingSerie");
        // Series 2 is that of document 33 alone.
        QTest::keyClicks(serie, QStringLiteral("2"));
        QTRY_COMPARE(Pending::shownRows(screen), 1);
        // The field now reads "2x", which is no number, so the filter is dropped instead of
        // staying at 2.
        QTest::keyClicks(serie, QStringLiteral("x"));
        QTRY_VERIFY(!_p->controller->filters().serie);
        QTRY_COMPARE(Pending::shownRows(screen), 3);
        QTRY_COMPARE(badge->text(), QStringLiteral("1"));
        // One request per change: the archive, two chips, three digits and the cleared order,
        // Enter and the cleared item, two keystrokes in the series.
        QTRY_COMPARE(_p->logged(listLine) - loads, 11);
        QVERIFY(Screenshot::save(_p->nav.host(), QStringLiteral("fiscal_pending_list_filtered")));
    }

    // Archives the same card under two filters. With archived documents hidden the controller
    // removes the row itself; with all shown it changes the document in place.
    void theArchiveSwitchFollowsTheFilter() {
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        const int loads = _p->logged(listLine);
        // Under "Somente não arquivadas" the archived card goes at once, without a reload.
        clickCard(screen->list(), 0, FiscalPendingCardDelegate::archiveAction);
        QTRY_COMPARE(Pending::shownRows(screen), 1);
        QCOMPARE(_p->controller->documents()->first().id, 32);
        QCOMPARE(_p->logged(QStringLiteral("POST /api/v1/vendor/fiscal-pending-documents/31/"
                                           "archive 200")),
                 1);
        // The card has already gone and the archive request is in the log, yet the list was not
        // asked for again.
        QCOMPARE(_p->logged(listLine), loads);

        // With every document shown the card stays and its switch turns to unarchive.
        click(child<QAbstractButton>(screen, "fiscalPendingArchive_0"));
        QTRY_COMPARE(Pending::shownRows(screen), 3);
        // This list came fresh from the double, so the archived state was stored there and not
        // just kept on the screen.
        QVERIFY(_p->controller->documents()->at(0).arquivada);
        clickCard(screen->list(), 0, FiscalPendingCardDelegate::archiveAction);
        QTRY_VERIFY(!_p->controller->documents()->at(0).arquivada);
        QCOMPARE(Pending::shownRows(screen), 3);
        // Asks the model directly, so a card that stayed on screen after its row had been removed
        // would not pass.
        QCOMPARE(screen->list()->model()->rowCount(), 3);
    }

    void theDetailShowsTheDocumentsCodes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theDetailShowsTheDocumentsCodes() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        // The blocked sale was made three days before the double started.
        Clock::set(QDateTime(QDate(2026, 3, 17), QTime(10, 0)));
        // The double takes the pinned moment as its start, which puts the sale on 14 March, the
        // date expected below.
        startDouble(Clock::now());
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        // Row 0 is document 31, whose order is 813.
        clickCard(screen->list(), 0);
        QTRY_VERIFY(_p->nav.top<FiscalPendingDocumentDetailScreen>());
        auto* detail = _p->nav.top<FiscalPendingDocumentDetailScreen>();
        // The title is polled because the order number comes with the answer. A document that
        // cannot be loaded shows "Nota pendente" instead.
        QTRY_COMPARE(detail->title(), QStringLiteral("Pedido #813"));
        QCOMPARE(labelText(detail, "appBarTitle"), QStringLiteral("Pedido #813"));
        // The labels below are read without polling, so the summary must be there first.
        QTRY_VERIFY(child<QWidget>(detail, "fiscalPendingSummary"));
        QCOMPARE(labelText(detail, "fiscalPendingCanal"), QStringLiteral("Delivery"));
        QCOMPARE(labelText(detail, "fiscalPendingAmount"), QStringLiteral("R$ 42.90"));
        QCOMPARE(labelText(detail, "fiscalPendingCreatedAt"), QStringLiteral("14/03/2026 13:02"));
        QCOMPARE(labelText(detail, "fiscalPendingErrorText"),
                 QStringLiteral("Produto sem NCM: Pastel de carne"));
        QCOMPARE(labelText(detail, "fiscalPendingItemName_0"),
                 QStringLiteral("2x Pastel de carne"));
        QCOMPARE(labelText(detail, "fiscalPendingItemName_1"),
                 QStringLiteral("1x Caldo de cana 500 ml"));
        // The first product has no NCM, the reason given in the error text; the second shows its
        // eight digits with dots.
        QVERIFY(child<QLineEdit>(detail, "fiscalPendingNcm_0")->text().isEmpty());
        QCOMPARE(child<QLineEdit>(detail, "fiscalPendingNcm_1")->text(),
                 QStringLiteral("2202.99.00"));
        QCOMPARE(child<QToolButton>(detail, "fiscalPendingNcmLookup_0")->toolTip(),
                 QStringLiteral("Consultar tabela de códigos NCM"));
        using FiscalPendingWidgets::CodeField;
        QCOMPARE(child<CodeField>(detail, "fiscalPendingCfop_0")->shownText(),
                 QStringLiteral("5102"));
        // An empty CSOSN shows the hint.
        QCOMPARE(child<CodeField>(detail, "fiscalPendingCsosn_1")->shownText(),
                 QStringLiteral("Selecionar"));
        QVERIFY(child<QWidget>(detail, "fiscalPendingDetailActions")->isVisible());
        QVERIFY(Screenshot::saveAtRest(_p->nav.host(), "fiscal_pending_detail_" + mode(dark)));
    }

    // Follows one re-issue from end to end: codes picked, saved with one bulk update, re-issue
    // requested, detail closed, list loaded once more. At the end it asks the double which codes
    // the product now holds.
    void anAcceptedReissueClosesTheDetailAndReloadsTheList() {
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        clickCard(screen->list(), 0);
        QTRY_VERIFY(_p->nav.top<FiscalPendingDocumentDetailScreen>());
        auto* detail = _p->nav.top<FiscalPendingDocumentDetailScreen>();
        QTRY_VERIFY(child<QLineEdit>(detail, "fiscalPendingNcm_0"));
        // The NCM from the table and a CFOP from the picker, for the pastel only.
        click(child<QToolButton>(detail, "fiscalPendingNcmLookup_0"));
        // The picker hands back 19022000 and the field shows it with dots; the check on the stored
        // product below expects the bare digits.
        QTRY_COMPARE(child<QLineEdit>(detail, "fiscalPendingNcm_0")->text(),
                     QStringLiteral("1902.20.00"));
        click(child<FiscalPendingWidgets::CodeField>(detail, "fiscalPendingCfop_0")->button());
        QTRY_COMPARE(child<FiscalPendingWidgets::CodeField>(detail, "fiscalPendingCfop_0")->code(),
                     std::optional<QString>("5405"));
        // One question in all, carrying the code the item had before. The NCM picker does not
        // write to this list.
        QCOMPARE(_p->asked, QStringList{"CFOP=5102"});
        const int loads = _p->logged(listLine);

        // Turns null when the screen is destroyed, which the raw pointer cannot show. From then on
        // the raw pointer must not be used.
        QPointer<FiscalPendingDocumentDetailScreen> watched(detail);
        click(child<QPushButton>(detail, "fiscalPendingReissue"));
        QTRY_VERIFY(!watched);
        QTRY_VERIFY(_p->nav.top<FiscalPendingDocumentsScreen>());
        QVERIFY(_p->messages().contains(
            QStringLiteral("Reemissão solicitada. A nota deve ficar pronta em instantes.")));
        // A single request, although the detail lists two items; the second was left untouched.
        QCOMPARE(_p->logged(QStringLiteral("POST /api/v1/vendor/fiscal-ncm/bulk-update 200")), 1);
        QCOMPARE(_p->logged(QStringLiteral("POST /api/v1/vendor/fiscal-report/813/reemitir 200")),
                 1);
        // The list reloads with its filters once the detail has closed.
        QTRY_COMPARE(_p->logged(listLine), loads + 1);
        // Lets the reload finish before the same client is used for another request.
        QTRY_VERIFY(!_p->controller->isLoading());
        // The product holds the codes sent: the NCM as digits, the CFOP chosen, no CSOSN.
        const std::optional<QList<NcmInvalidProductModel>> products =
            awaitTask(_p->codes->getInvalidProducts());
        QVERIFY(products);
        // Guards the loop: if product 1 were not in the answer, none of its comparisons would run
        // and the case would pass without checking anything.
        bool found = false;
        for (const NcmInvalidProductModel& product : *products) {
            if (product.id != 1) continue;
            found = true;
            QCOMPARE(product.ncm, std::optional<QString>("19022000"));
            QCOMPARE(product.cfop, std::optional<QString>("5405"));
            // A missing code and an empty one both count as no CSOSN.
            QVERIFY(!product.csosnCst || product.csosnCst->isEmpty());
        }
        QVERIFY(found);
    }

    // Covers both ways a re-issue can fall through: the double refuses it, and the user then goes
    // back. Neither may close the detail by itself or reload the list.
    void aRefusedReissueKeepsTheDetailOpen() {
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        // Row 1 is document 32, whose order is 820.
        clickCard(screen->list(), 1);
        QTRY_VERIFY(_p->nav.top<FiscalPendingDocumentDetailScreen>());
        auto* detail = _p->nav.top<FiscalPendingDocumentDetailScreen>();
        QTRY_COMPARE(detail->title(), QStringLiteral("Pedido #820"));
        // Untouched, "Salvar" sends nothing and still says the codes are saved.
        click(child<QPushButton>(detail, "fiscalPendingSave"));
        QTRY_VERIFY(_p->messages().contains(QStringLiteral("Dados fiscais salvos.")));
        // Order 820's document is already with the authority: the double refuses to send it again.
        const int loads = _p->logged(listLine);
        click(child<QPushButton>(detail, "fiscalPendingReissue"));
        QTRY_VERIFY(_p->messages().contains(
            QStringLiteral("Não foi possível solicitar a reemissão. Tente novamente.")));
        // Compares pointers, so this is the same screen and not a newly opened one.
        QCOMPARE(_p->nav.top<FiscalPendingDocumentDetailScreen>(), detail);
        // The button is polled because it comes back once the refusal has been handled; the other
        // checks can then read at once.
        QTRY_VERIFY(child<QPushButton>(detail, "fiscalPendingReissue")->isEnabled());
        QVERIFY(child<QPushButton>(detail, "fiscalPendingSave")->isEnabled());
        QCOMPARE(child<QPushButton>(detail, "fiscalPendingReissue")->text(),
                 QStringLiteral("Salvar e reemitir"));
        // Covers both buttons: neither sent codes, since none had been changed.
        QCOMPARE(_p->logged(QStringLiteral("POST /api/v1/vendor/fiscal-ncm/bulk-update 200")), 0);
        // Back without a re-issue: the list stays as it was.
        click(child<QToolButton>(detail, "backButton"));
        QTRY_VERIFY(_p->nav.top<FiscalPendingDocumentsScreen>());
        // Gives an unwanted reload time to reach the log before the count is compared.
        QTest::qWait(50);
        QCOMPARE(_p->logged(listLine), loads);
    }

    // Opens the detail directly, without a list beneath it, for an id the double does not have.
    // The screen says so, hides its actions, and hands back false when left, since nothing was
    // issued again.
    void aDocumentThatIsNotThereSaysSo() {
        StartedTask<bool> shown(FiscalPendingDocumentDetailScreen::open(99, _p->detailDeps()));
        QTRY_VERIFY(_p->nav.top<FiscalPendingDocumentDetailScreen>());
        auto* detail = _p->nav.top<FiscalPendingDocumentDetailScreen>();
        QTRY_VERIFY(child<QLabel>(detail, "fiscalPendingDetailFailed")->isVisible());
        QCOMPARE(child<QLabel>(detail, "fiscalPendingDetailFailed")->text(),
                 QStringLiteral("Não foi possível carregar essa nota."));
        QCOMPARE(labelText(detail, "appBarTitle"), QStringLiteral("Nota pendente"));
        QVERIFY(!child<QWidget>(detail, "fiscalPendingDetailActions")->isVisible());
        click(child<QToolButton>(detail, "backButton"));
        QVERIFY(shown.wait());
        QVERIFY(!shown.result());
    }

    // The controller outlives the screen, so filters and documents survive closing it while the
    // widgets are built anew. The case tells the two apart by reopening the list on the same
    // controller.
    void aReopenedListKeepsItsFiltersAndItsList() {
        FiscalPendingDocumentsScreen* screen = _p->openLoaded(2);
        QVERIFY(screen);
        QTest::keyClicks(child<QLineEdit>(screen, "fiscalPendingSerie"), QStringLiteral("2"));
        // Under the default choice, series 2 would show nothing, because document 33 is archived.
        // With everything shown it gives one row.
        click(child<QAbstractButton>(screen, "fiscalPendingArchive_0"));
        QTRY_COMPARE(Pending::shownRows(screen), 1);
        click(child<QToolButton>(screen, "backButton"));
        // The first opening must be finished before open() replaces its task.
        QVERIFY(_p->shown->wait());
        const int loads = _p->logged(listLine);

        screen = _p->open();
        QVERIFY(screen);
        QTRY_COMPARE(Pending::shownRows(screen), 1);
        // Leaves time for a reload that should not happen; the row alone could already come from
        // the list held by the controller.
        QTest::qWait(100);
        // Nothing reloads by itself; the field is new, the filter it set still counts.
        QCOMPARE(_p->logged(listLine), loads);
        QVERIFY(child<QLineEdit>(screen, "fiscalPendingSerie")->text().isEmpty());
        // Archive choice plus series: the badge counts the controller's filters, not the text in
        // the fields.
        QCOMPARE(labelText(screen, "fiscalPendingFilterBadge"), QStringLiteral("2"));
        QVERIFY(child<QAbstractButton>(screen, "fiscalPendingArchive_0")->isChecked());
        QVERIFY(screen->isPanelOpen());

        // A period chosen in the picker loads it.
        click(child<QPushButton>(screen, "fiscalPendingPeriod"));
        QTRY_COMPARE(labelText(screen, "fiscalPendingPeriodText"),
                     QStringLiteral("01/03/2026 – 15/03/2026"));
        QTRY_COMPARE(_p->logged(listLine), loads + 1);
        QTRY_VERIFY(!_p->controller->isLoading());
    }
};

}  // namespace FiscalPendingScreensTest

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The .moc include must follow
// because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(FiscalPendingScreensTest::TestFiscalPendingScreens)
#include "tst_fiscal_pending_screens.moc"
