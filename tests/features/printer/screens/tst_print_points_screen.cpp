/*
 * Drives the print point list through real controllers and checks what it draws and what it
 * answers. Each test fills the fixture first, then open() pushes the screen as a page and keeps
 * the running task, whose result is the answer of selection mode. Changes go through clicks or the
 * controller, and the cards are then looked up again by id, since a redraw may replace them.
 * Rights are plain flags on the fixture and have to be set before open(), which takes the screen's
 * dependencies from it.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/view_only_badge_widget.h"
#include "features/printer/screens/print_points_screen.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "common/widgets/toggle_switch.h"
#include "print_point_screen_fixture.h"

namespace PrintPointsScreenTest {

using namespace PrinterTestSupport;

// The print points list over the real controllers: its cards, selection mode and view-only mode.
class TestPrintPointsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintPointScreenFixture> _f;
    // The task behind the open page. In selection mode it ends with the chosen id, so tests read
    // done() and result() from here.
    std::optional<StartedTask<QVariant>> _shown;

    // Takes the dependencies at the moment of the call and copies them into the builder. The
    // queued events are run so that the page is on the navigator before screen() looks for it.
    PrintPointsScreen* open(bool selection = false, std::optional<QString> selected = {}) {
        PrintPointScreenDeps deps = _f->deps();
        _shown.emplace(startTask(
            _f->printer->hosted.navigator().showView(ViewKind::page, [deps, selection, selected] {
                return new PrintPointsScreen(deps, selection, selected);
            })));
        EventLoop::runQueued();
        return screen();
    }
    // Asks the navigator at each call and keeps no pointer, so it follows whatever page is on top
    // now.
    PrintPointsScreen* screen() const { return _f->printer->hosted.top<PrintPointsScreen>(); }
    // Gives null when no card carries the id. A pointer from here should not be kept across a
    // change of the list.
    QWidget* card(const QString& id) const {
        for (QWidget* c : screen()->findChildren<QWidget*>(QStringLiteral("printPointCard")))
            if (c->property("pointId").toString() == id) return c;
        return nullptr;
    }
    static QString textIn(QWidget* parent, const char* name) {
        auto* label = parent ? parent->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Cozinha holds three catalogue products, Bar three ids the catalogue does not have, and the
    // oven is a stored point of the Windows kind, switched off.
    void addThree() {
        // The order of adding matters: the oven, added third, is later read from the controller at
        // index 2.
        _f->add(point("p1", PrinterConnectionType::wifi, {1, 2, 3}));
        _f->add(point("p2", PrinterConnectionType::usb, {90001, 90002, 90003}));
        PrintPointModel oven = point("p3", PrinterConnectionType::windows, {});
        oven.enabled = false;
        _f->add(oven);
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(PrinterScreenFixture::accent));
    }
    void init() { _f = std::make_unique<PrintPointScreenFixture>(); }
    void cleanup() {
        // The page's task goes before the fixture that owns the navigator and the controllers it
        // runs on.
        _shown.reset();
        _f.reset();
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void emptyList_data() {
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("with the module") << true;
        QTest::newRow("without it") << false;
    }
    // The title and the hint are the same for both rows; the right to change decides just the two
    // add buttons, the one in the empty state and the general one.
    void emptyList() {
        QFETCH(bool, mayChange);
        _f->mayChange = mayChange;
        PrintPointsScreen* s = open();
        QVERIFY(s);
        QCOMPARE(textIn(s, "printPointsEmptyTitle"), QStringLiteral("Nenhum ponto de impressão"));
        QCOMPARE(textIn(s, "printPointsEmptyHint"),
                 QStringLiteral("Cadastre uma impressora e associe itens do cardápio\npara rotear "
                                "a impressão automaticamente."));
        QCOMPARE(s->findChild<QPushButton*>(QStringLiteral("printPointsEmptyAdd")) != nullptr,
                 mayChange);
        QCOMPARE(s->findChild<QPushButton*>(QStringLiteral("printPointAddButton")) != nullptr,
                 mayChange);
        // The first frame asks for the catalogue once and for the availability warning.
        QTRY_VERIFY(_f->restaurant().productList().has_value());
        // Exactly one warning: opening the screen must not ask twice, however often it redraws
        // while the catalogue loads.
        QCOMPARE(_f->warnings, 1);
    }

    void cardsShowTheirPoints() {
        addThree();
        // Loads the catalogue before the screen opens. The controller is passed as a parameter and
        // not captured, because a coroutine keeps its parameters in its own frame while captures
        // die with the temporary lambda.
        QVERIFY(awaitTask(ended([](RestaurantController* r) -> QCoro::Task<> {
            co_await r->getProductList(QStringLiteral("1"), QStringLiteral("all"));
        }(&_f->restaurant()))));
        // Counted after the load above, so any further page request must come from the screen.
        const int pagesBefore = _f->productPages;
        PrintPointsScreen* s = open();
        QVERIFY(s);
        // A loaded catalogue is not asked for again.
        EventLoop::runQueued();
        QCOMPARE(_f->productPages, pagesBefore);
        QVERIFY(!s->findChild<ViewOnlyBadgeWidget*>());
        QWidget* cozinha = card("p1");
        QVERIFY(cozinha);
        QCOMPARE(textIn(cozinha, "printPointBadge"), QStringLiteral("Rede"));
        QCOMPARE(textIn(cozinha, "printPointCount"), QStringLiteral("3 item(ns) associado(s)"));
        QCOMPARE(textIn(cozinha, "printPointItemsToggleText"), QStringLiteral("Ver itens (3)"));
        // The chips are not built at all while the card is collapsed, so finding none is the proof
        // of that state.
        QVERIFY(!cozinha->findChild<QWidget*>(QStringLiteral("printPointChips")));
        PrinterScreenFixture::click(cozinha->findChild<QPushButton*>("printPointItemsToggle"));
        // Fetched again after the tap, because expanding redraws the card and the old pointer may
        // be stale.
        cozinha = card("p1");
        QCOMPARE(textIn(cozinha, "printPointItemsToggleText"), QStringLiteral("Ocultar itens"));
        QStringList chips;
        for (QLabel* chip : cozinha->findChildren<QLabel*>(QStringLiteral("printPointChip")))
            chips.append(chip->text());
        // The names come from the catalogue, in the order of the point's ids 1, 2, 3.
        QCOMPARE(chips, (QStringList{"Pizza Margherita nº 1", "Pizza 4 sabores nº 2",
                                     "Pastel de Carne nº 3"}));
        // The other cards stay collapsed, and the open one stays open through a redraw.
        QVERIFY(screen()->isExpanded("p1") && !screen()->isExpanded("p2"));

        QWidget* bar = card("p2");
        QCOMPARE(textIn(bar, "printPointBadge"), QStringLiteral("USB"));
        // The count is taken from the stored ids, not from the products found: three unknown ids
        // still give 3. With nothing to list there is no toggle, and a note stands in its place.
        QCOMPARE(textIn(bar, "printPointCount"), QStringLiteral("3 item(ns) associado(s)"));
        QCOMPARE(textIn(bar, "printPointItemsToggleText"), QStringLiteral("<none>"));
        QVERIFY(textIn(bar, "printPointNoItems").startsWith(QStringLiteral("Nenhum item")));

        QWidget* oven = card("p3");
        QCOMPARE(textIn(oven, "printPointBadge"), QStringLiteral("Win"));
        // A graphics effect is the mark of a switched-off point; the enabled card next to it has
        // none.
        QVERIFY(oven->graphicsEffect());
        QVERIFY(!cozinha->graphicsEffect());
        auto* toggle = oven->findChild<ToggleSwitch*>(QStringLiteral("printPointEnabled"));
        QVERIFY(toggle && !toggle->isChecked());
        PrinterScreenFixture::click(toggle);
        _f->settle();
        // The switch has to reach the controller's model first; after that the card must lose its
        // effect without the screen being opened again.
        QTRY_VERIFY(_f->controller().printPoints().at(2).enabled);
        QTRY_VERIFY(card("p3") && !card("p3")->graphicsEffect());
        QCOMPARE(textIn(card("p1"), "printPointTestText"), QStringLiteral("Testar impressão"));
        QVERIFY(_f->printer->screenshots(QStringLiteral("print_points_list")));
    }

    // The states of the status mark; a tap re-checks through the controller.
    void statusMark() {
        // The key equals the address given to p1 on the next line, so a check of that point finds
        // its device connected.
        _f->printer->printers.transport->usbConnected.insert(QStringLiteral("usbraw:1:2"), true);
        _f->add(point("p1", PrinterConnectionType::usb, {}, QStringLiteral("usbraw:1:2")));
        // Set up on a phone: a PC has no road to it, which is not the printer's fault.
        _f->add(point("p3", PrinterConnectionType::bluetooth, {}));
        open();
        // Three dots stand for a point not checked yet. The Bluetooth point gets its final text
        // without any check.
        QCOMPARE(textIn(card("p1"), "printPointStatusText"), QStringLiteral("..."));
        QCOMPARE(textIn(card("p3"), "printPointStatusText"),
                 QStringLiteral("indisponível neste computador"));
        // Unlike the p2 check below, this one starts from the card itself, so it also covers the
        // way from the tap to the controller.
        PrinterScreenFixture::click(card("p1")->findChild<QPushButton*>("printPointStatus"));
        _f->settle();
        QTRY_COMPARE(textIn(card("p1"), "printPointStatusText"), QStringLiteral("online"));
        // Added while the list is open: p2 must get its card without a new open().
        _f->add(point("p2", PrinterConnectionType::wifi, {}, QStringLiteral("127.0.0.1")));
        // Held before the check starts, so that it stops halfway and "verificando" can be seen.
        // Set later, the check could be over before the first look.
        _f->printer->printers.connector->hold = true;
        // Detached, because waiting here would never end: the check finishes after the gate opens,
        // and that happens further down.
        runDetached(_f->controller().recheckPrintPointStatus(QStringLiteral("p2")),
                    QStringLiteral("check"));
        QTRY_COMPARE(textIn(card("p2"), "printPointStatusText"), QStringLiteral("verificando"));
        // The check is sent to the connector's own port that refuses.
        _f->printer->printers.connector->gate.open();
        QTRY_COMPARE(textIn(card("p2"), "printPointStatusText"), QStringLiteral("offline"));
    }

    void removingAsksFirst() {
        _f->add(point("p1", PrinterConnectionType::wifi, {}));
        open();
        // The menu button is just checked to be there. The question itself is started by calling
        // confirmDelete.
        auto* dots = card("p1")->findChild<QToolButton*>(QStringLiteral("printPointMenuButton"));
        QVERIFY(dots);
        // Detached because the task waits for an answer that the test gives by clicking in the
        // dialog.
        runDetached(PrintPointsScreen::confirmDelete(_f->controller().printPoints().first(),
                                                     &_f->controller()),
                    QStringLiteral("delete"));
        EventLoop::runQueued();
        auto* dialog = _f->printer->hosted.top<PrinterQuestionDialog>();
        QVERIFY(dialog);
        QCOMPARE(textIn(dialog, "dialogTitle"), QStringLiteral("Remover ponto de impressão"));
        QCOMPARE(textIn(dialog, "dialogBody"),
                 QStringLiteral("Remover ponto de impressão \"Ponto p1\"?"));
        PrinterScreenFixture::click(dialog->findChild<QPushButton*>("dialogCancel"));
        // Cancelling leaves the one point stored, and the question can be asked again for it.
        QCOMPARE(_f->controller().printPoints().size(), 1);
        runDetached(PrintPointsScreen::confirmDelete(_f->controller().printPoints().first(),
                                                     &_f->controller()),
                    QStringLiteral("delete"));
        EventLoop::runQueued();
        PrinterScreenFixture::click(
            _f->printer->hosted.top<PrinterQuestionDialog>()->findChild<QPushButton*>(
                "dialogConfirm"));
        _f->settle();
        QTRY_VERIFY(_f->controller().printPoints().isEmpty());
        // Removing the last point brings the open screen back to its empty state by itself.
        QTRY_VERIFY(screen()->findChild<QLabel*>(QStringLiteral("printPointsEmptyTitle")));
    }

    void selectionMode_data() {
        QTest::addColumn<std::optional<QString>>("selected");
        QTest::addColumn<bool>("noneMarked");
        QTest::addColumn<QString>("markedCard");
        QTest::newRow("no current point") << std::optional<QString>() << true << QString();
        QTest::newRow("the bar") << std::optional<QString>("p2") << false << QStringLiteral("p2");
        // An id that no longer exists marks nothing: no card matches it, and "Nenhum" stays
        // unmarked because a point was given, if a lost one. Compare the first row, where no id at
        // all marks "Nenhum".
        QTest::newRow("a removed point") << std::optional<QString>("p-gone") << false << QString();
    }
    void selectionMode() {
        QFETCH(std::optional<QString>, selected);
        QFETCH(bool, noneMarked);
        QFETCH(QString, markedCard);
        addThree();
        PrintPointsScreen* s = open(true, selected);
        QVERIFY(s && s->selectionMode());
        auto* none = s->findChild<QWidget*>(QStringLiteral("printPointNone"));
        QVERIFY(none);
        QCOMPARE(none->findChild<QLabel*>("printPointRadio")->property("checked").toBool(),
                 noneMarked);
        for (const QString id : {"p1", "p2", "p3"}) {
            QWidget* c = card(id);
            // An empty markedCard equals none of the three ids, so in those rows each card must be
            // unmarked.
            QCOMPARE(c->findChild<QLabel*>("printPointRadio")->property("checked").toBool(),
                     id == markedCard);
            // No switch, menu or test strip while choosing.
            QVERIFY(!c->findChild<ToggleSwitch*>());
            QVERIFY(!c->findChild<QPushButton*>(QStringLiteral("printPointTestStrip")));
        }
        // Taken for one row, since the others would write pictures under the same name.
        if (!selected) QVERIFY(_f->printer->screenshots(QStringLiteral("print_points_selection")));
        // A disabled point can be chosen like any other.
        PrinterScreenFixture::click(card("p3"));
        // One tap both chooses and closes; there is no confirming step. The page's task then
        // carries the id as its result.
        QTRY_VERIFY(_shown->done());
        QCOMPARE(_shown->result(), QVariant(QStringLiteral("p3")));
    }

    void selectionAnswers_data() {
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("Nenhum gives an empty id") << "none" << QVariant(QString());
        // An invalid QVariant means "keep what you had", as opposed to the valid but empty id
        // above, which means "no point".
        QTest::newRow("back gives nothing") << "back" << QVariant();
    }
    void selectionAnswers() {
        QFETCH(QString, tap);
        QFETCH(QVariant, answer);
        open(true);
        // With no points stored the "Nenhum" row is still offered, so a choice can be cleared even
        // then.
        QVERIFY(screen()->findChildren<QWidget*>(QStringLiteral("printPointCard")).isEmpty());
        if (tap == QLatin1String("none"))
            PrinterScreenFixture::click(screen()->findChild<QWidget*>("printPointNone"));
        else
            PrinterScreenFixture::click(screen()->findChild<QToolButton*>("backButton"));
        QTRY_VERIFY(_shown->done());
        // Both answers turn into an empty string, so validity is the comparison that tells them
        // apart.
        QCOMPARE(_shown->result().isValid(), answer.isValid());
        QCOMPARE(_shown->result().toString(), answer.toString());
    }

    // An employee without "print_points" looks and tests, and changes nothing.
    void viewOnly() {
        // Set before open(), like the employee flag, so that the screen is built with them.
        _f->mayChange = false;
        _f->employee = true;
        addThree();
        PrintPointsScreen* s = open();
        QVERIFY(s->findChild<ViewOnlyBadgeWidget*>());
        QVERIFY(!s->findChild<QPushButton*>(QStringLiteral("printPointAddButton")));
        QVERIFY(!s->findChild<ToggleSwitch*>());
        QVERIFY(!s->findChild<QToolButton*>(QStringLiteral("printPointMenuButton")));
        // The test strip and the status mark stay, since neither changes a stored point.
        QVERIFY(card("p1")->findChild<QPushButton*>(QStringLiteral("printPointTestStrip")));
        QVERIFY(card("p1")->findChild<QPushButton*>(QStringLiteral("printPointStatus")));
        QVERIFY(_f->printer->screenshots(QStringLiteral("print_points_view_only")));
        // The add form refuses too, whoever asks.
        QVERIFY(awaitTask(ended(PrintPointsScreen::showAddSheet(_f->deps()))));
        // The task ended with no one answering it, and the list is still on top: no sheet was left
        // open.
        QCOMPARE(_f->printer->hosted.top<PrintPointsScreen>(), s);
    }
};

}  // namespace PrintPointsScreenTest

QTEST_MAIN(PrintPointsScreenTest::TestPrintPointsScreen)
#include "tst_print_points_screen.moc"
