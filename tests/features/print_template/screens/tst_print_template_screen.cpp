/*
 * Drives the print template editor as a user would, with clicks and drags on the hosted screen,
 * and checks the widgets together with the controller's state. Fixture wires a scripted backend,
 * the repository, the service and the controller, and opens the screen through its route. Widgets
 * are found by object name inside the card of a template key. Edits go to the controller and the
 * screen follows through queued events, so the helpers run the event queue and the cases look
 * widgets up again after a change. Test prints wait on a promise that the case finishes.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QFuture>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <qcoro/qcorofuture.h>
#include "common/widgets/application_theme.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "features/print_template/domain/repositories/print_template_repository.h"
#include "features/print_template/domain/services/print_template_service.h"
#include "features/print_template/screens/print_template_screen.h"
#include "features/print_template/widgets/section_reorder_list.h"
#include "features/print_template/widgets/thermal_preview.h"

#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace PrintTemplateScreenTest {

namespace {

const QColor accent(0x3A, 0xA8, 0x43);

// The controller over the real store and the double, as the program starts it.
struct Fixture {
    // Has to keep this order: the reply is scripted before onInit(), so a request made there finds
    // it, and settle() lets the loading end before a case starts. The reply holds no templates.
    Fixture()
        : repository(api.client(), api.store()), service(repository), hosted(QSize(900, 900)) {
        api.backend().respond("GET", QStringLiteral("/api/v1/vendor/print-templates"),
                              ScriptedResponse::json(200, Json{{"data", Json::object()}}));
        PrintTemplateController::TestPrinter printer;
        printer.defaultPrinterPaper = [] { return std::optional<QString>(QStringLiteral("80mm")); };
        // The text is recorded before the wait, so sent counts prints that have started, not those
        // that are done. The text is taken by value because the coroutine outlives the call. The
        // print stays pending until gate is finished and then reports success.
        printer.sendRawText = [this](QString text) -> QCoro::Task<bool> {
            sent.append(text);
            co_await QFuture<void>(held);
            co_return true;
        };
        // The empty callback drops the controller's messages; no case here looks at them.
        controller = std::make_unique<PrintTemplateController>(
            service, repository, [](const QString&, const QString&) {}, std::move(printer));
        controller->onInit();
        api.settle();
    }
    // Registers the route and goes to it, so a case may call this again after leaving the screen.
    // Returns null if the view on top is not the editor. tables is read through a callback, so a
    // case that wants it false sets it before the screen is opened.
    PrintTemplateScreen* open() {
        PrintTemplateScreenDeps deps{controller.get(), [this] { return tables; }};
        RouteHelper::registerRoute(RouteHelper::printTemplate,
                                   [deps](const RouteParams&, const QVariant&) -> QWidget* {
                                       return new PrintTemplateScreen(deps);
                                   });
        hosted.navigator().toNamed(RouteHelper::printTemplate);
        // The view is looked up after the queued events have run, as navigation may finish in
        // them.
        EventLoop::runQueued();
        return qobject_cast<PrintTemplateScreen*>(hosted.topView());
    }
    // The view on top of the navigator, which is the question's dialog while that is open and not
    // the editor. card() and the lookups built on it search in this view alone.
    QWidget* top() const { return hosted.topView(); }
    QWidget* card(const QString& key) const {
        return top()->findChild<QWidget*>(QStringLiteral("templateCard_") + key);
    }
    template <class T>
    T* in(const QString& key, const char* name) const {
        QWidget* c = card(key);
        return c ? c->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QWidget* row(const QString& key, const QString& section) const {
        // The temporary byte array lives until the whole expression ends, so the pointer stays
        // valid while in() uses it.
        return in<QWidget>(key, ("sectionRow_" + section).toLatin1().constData());
    }
    QList<PrintSectionDef> sections(const QString& key) const {
        // An unknown key gives an empty list, on which first() must not be called. The list is a
        // copy, so it doesn't follow later edits.
        return controller->sectionsFor(key).value_or(QList<PrintSectionDef>{});
    }
    QStringList sectionKeys(const QString& key) const {
        QStringList out;
        for (const PrintSectionDef& s : sections(key)) out.append(s.key);
        return out;
    }
    // The cards' keys top to bottom.
    QStringList cardKeys() const {
        // findChildren() follows the widget tree and not the screen, so the cards are sorted by
        // their height on the screen before their keys are read.
        QList<QWidget*> cards;
        for (QWidget* w : top()->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("templateCard_"))) cards.append(w);
        std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        QStringList out;
        // The prefix templateCard_ has 13 characters, and what follows it is the key.
        for (QWidget* w : cards) out.append(w->objectName().mid(13));
        return out;
    }
    // On a null widget QVERIFY records the failure and returns from this helper alone; the case
    // itself goes on. The queued events run after the click, and a row may be rebuilt in them, so
    // a pointer taken before the click should not be used after it.
    static void click(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        EventLoop::runQueued();
    }
    void expand(const QString& key) { click(in<QToolButton>(key, "templateExpand")); }
    // A drag from a row's handle to the middle height of another row, or past the last.
    void drag(const QString& key, const QString& from, int targetY) {
        auto* handle = row(key, from)->findChild<QLabel*>(QStringLiteral("sectionHandle"));
        auto* list = in<SectionReorderList>(key, "sectionList");
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        // The point keeps the handle's left edge and takes the target's height, turned into the
        // handle's coordinates. The release goes to the widget that got the press, even though the
        // point may lie far outside it. No move event is sent in between.
        const QPoint at = handle->mapFrom(list, QPoint(handle->mapTo(list, QPoint()).x(), targetY));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        EventLoop::runQueued();
    }
    // Saves the host in the light and the dark theme under two names. Both pictures are taken
    // before the result is formed, so the light theme comes back even when a picture fails, and
    // the next check starts from it.
    bool screenshots(const QString& name) {
        EventLoop::runQueued();
        const bool light = Screenshot::save(hosted.host(), name);
        applyApplicationTheme(buildDarkTheme(accent));
        EventLoop::runQueued();
        const bool dark = Screenshot::save(hosted.host(), name + QStringLiteral("_dark"));
        applyApplicationTheme(buildLightTheme(accent));
        EventLoop::runQueued();
        return light && dark;
    }

    // Members are built in this order and destroyed in reverse: the repository needs api, the
    // service needs the repository, and the controller, which refers to both, goes before them.
    ApiFixture api;
    PrintTemplateRepository repository;
    PrintTemplateService service;
    HostedNavigator hosted;
    std::unique_ptr<PrintTemplateController> controller;
    bool tables = true;
    QStringList sent;
    // A test print waits here until the case lets it finish.
    std::shared_ptr<QPromise<void>> gate = [] {
        auto p = std::make_shared<QPromise<void>>();
        p->start();
        return p;
    }();
    // Declared after gate because it is taken from it. The prints await a copy that shares the
    // same state.
    QFuture<void> held = gate->future();
    // Finishes the promise while the controller and the other members still exist, so no print is
    // left waiting when they go. A case that has finished it already loses nothing, since a second
    // finish() has no effect.
    ~Fixture() { gate->finish(); }
};

const QString comanda = QStringLiteral("comanda_caixa");

}  // namespace

// The template editor over the real controller: groups, the card's edits, the layouts and the
// question on leaving.
class TestPrintTemplateScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> _f;

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    // Runs before each case and each data row, so edits, recorded prints and the window's size
    // don't carry over to the next one.
    void init() { _f = std::make_unique<Fixture>(); }
    void cleanup() { _f.reset(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void theTableModelsFollowTheFloor_data() {
        QTest::addColumn<bool>("tables");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("tables in use") << true
                                       << QStringList{"comanda_caixa",
                                                      "comanda_delivery",
                                                      "comanda_mesa",
                                                      "conferencia_caixa",
                                                      "conferencia_delivery",
                                                      "conferencia_mesa",
                                                      "conferencia_cancelamento",
                                                      "conferencia_movimento"};
        // Without tables the two models ending in _mesa go, and the others keep their order.
        QTest::newRow("no tables")
            << false
            << QStringList{
                   "comanda_caixa",        "comanda_delivery",         "conferencia_caixa",
                   "conferencia_delivery", "conferencia_cancelamento", "conferencia_movimento"};
    }
    void theTableModelsFollowTheFloor() {
        QFETCH(bool, tables);
        QFETCH(QStringList, cards);
        _f->tables = tables;
        QVERIFY(_f->open());
        QCOMPARE(_f->cardKeys(), cards);
        // The authorship label is found on the first comanda's card and not on
        // conferencia_caixa's, with neither card expanded.
        QVERIFY(_f->in<QLabel>(comanda, "templateAuthorship"));
        QVERIFY(!_f->in<QLabel>(QStringLiteral("conferencia_caixa"), "templateAuthorship"));
    }

    void theAuthorshipLine_data() {
        QTest::addColumn<std::optional<QString>>("author");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        // Day, month, hour and minute of one digit show the padding: 5 March at 9:07 reads
        // 05/03/2026 and 09:07.
        const QDateTime march(QDate(2026, 3, 5), QTime(9, 7));
        QTest::newRow("author and time") << std::optional<QString>(QStringLiteral("Ana")) << march
                                         << "Alterado por Ana em 05/03/2026 às 09:07";
        QTest::newRow("no time") << std::optional<QString>(QStringLiteral("Ana")) << QDateTime()
                                 << "Sem alteração registrada";
        QTest::newRow("no author")
            << std::optional<QString>() << march << "Sem alteração registrada";
        // An author that is set but empty counts as none; both the name and the time are needed
        // for the full line.
        QTest::newRow("empty author")
            << std::optional<QString>(QString()) << march << "Sem alteração registrada";
    }
    void theAuthorshipLine() {
        QFETCH(std::optional<QString>, author);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        PrintTemplateConfig model = PrintTemplateConfig::defaults().first();
        model.autorNome = author;
        // An invalid time in the table becomes an unset one in the model, the state of a model
        // that was never changed.
        model.alteradoEm = when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
        QCOMPARE(PrintTemplateScreen::autoria(model), text);
    }

    void theSizeChipCyclesAndHidesWhileOff() {
        _f->open();
        _f->expand(comanda);
        const QString key = _f->sections(comanda).first().key;
        QStringList letters;
        // The row is looked up again on each turn, as the click may have rebuilt it. The letters
        // run M, G, P, so the chip starts at P, level 1, and three clicks bring it back there.
        for (int i = 0; i < 3; ++i) {
            auto* chip =
                _f->row(comanda, key)->findChild<QPushButton*>(QStringLiteral("sectionSizeChip"));
            QVERIFY(chip);
            Fixture::click(chip);
            letters.append(_f->row(comanda, key)
                               ->findChild<QPushButton*>(QStringLiteral("sectionSizeChip"))
                               ->text());
        }
        QCOMPARE(letters, (QStringList{"M", "G", "P"}));
        QCOMPARE(_f->sections(comanda).first().sizeLevel, 1);
        // The size is back at level 1, yet the edits still count: dirty() tells that something was
        // edited, not that the values differ.
        QVERIFY(_f->controller->dirty());
        // A fourth click leaves the size at M, which differs from the starting P, so the check
        // after switching off and on can tell a kept size from a reset one.
        Fixture::click(
            _f->row(comanda, key)->findChild<QPushButton*>(QStringLiteral("sectionSizeChip")));
        QCOMPARE(_f->row(comanda, key)
                     ->findChild<QPushButton*>(QStringLiteral("sectionSizeChip"))
                     ->toolTip(),
                 QStringLiteral("Tamanho: Médio  (toque para alterar)"));
        // Off: no chip; on again: the chip at the size it had.
        Fixture::click(
            _f->row(comanda, key)->findChild<QCheckBox*>(QStringLiteral("sectionEnabled")));
        QVERIFY(!_f->row(comanda, key)->findChild<QPushButton*>(QStringLiteral("sectionSizeChip")));
        Fixture::click(
            _f->row(comanda, key)->findChild<QCheckBox*>(QStringLiteral("sectionEnabled")));
        QCOMPARE(_f->row(comanda, key)
                     ->findChild<QPushButton*>(QStringLiteral("sectionSizeChip"))
                     ->text(),
                 QStringLiteral("M"));
    }

    void aDragReportsTheDropPositionBeforeTheDrag() {
        _f->open();
        _f->expand(comanda);
        const QStringList before = _f->sectionKeys(comanda);
        auto* list = _f->in<SectionReorderList>(comanda, "sectionList");
        // Four pixels below the last row, so the drop is past the end and not on a row.
        const int below = _f->row(comanda, before.last())->geometry().bottom() + 4;
        _f->drag(comanda, before.first(), below);
        QStringList expected = before;
        // The expected order is the first key taken out and put in at the end: a, b, c becomes b,
        // c, a. The second drag takes that last key to the top and so restores the first order.
        expected.move(0, expected.size() - 1);
        QCOMPARE(_f->sectionKeys(comanda), expected);
        // Fetched again, since the drop may have rebuilt the list.
        list = _f->in<SectionReorderList>(comanda, "sectionList");
        QVERIFY(list);
        const QString last = _f->sectionKeys(comanda).last();
        _f->drag(comanda, last, 1);
        QCOMPARE(_f->sectionKeys(comanda), before);
        // Dropped where it stood: nothing moves and nothing is marked.
        QVERIFY(_f->controller->dirty());
        const QWidget* second = _f->row(comanda, before.at(1));
        // One pixel below the middle of the row's own place is still its own place, so the order
        // has to stay.
        _f->drag(comanda, before.at(1), second->geometry().center().y() + 1);
        QCOMPARE(_f->sectionKeys(comanda), before);
    }

    void aModelWithEverySectionOffShowsAnEmptyPaper() {
        _f->open();
        _f->expand(comanda);
        // Walks a copy of the sections, so toggling doesn't disturb the loop. toggleSection()
        // flips the state, so a section that is already off must be skipped or it would come on.
        for (const PrintSectionDef& s : _f->sections(comanda))
            if (s.enabled) _f->controller->toggleSection(comanda, s.key);
        // The controller was changed directly, without a click, so the queue has to run before the
        // card shows the change.
        EventLoop::runQueued();
        QCOMPARE(_f->in<QLabel>(comanda, "templateSectionCount")->text(),
                 QStringLiteral("0/") + QString::number(_f->sections(comanda).size()) +
                     QStringLiteral(" seções ativas"));
        auto* paper = _f->in<ThermalPaper>(comanda, "thermalPaper");
        QVERIFY(paper);
        QVERIFY(paper->lines().isEmpty());
    }

    void theEditorLayoutFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("mode");
        // The two widths stand on either side of the limit: 720 still gets tabs and 721 is the
        // first with both parts side by side.
        QTest::newRow("721") << 721 << "sideBySide";
        QTest::newRow("720") << 720 << "tabs";
    }
    void theEditorLayoutFollowsTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(QString, mode);
        // Resized before the screen opens, so the editor is built at this width and not switched
        // over later.
        _f->hosted.host().resize(width, 900);
        _f->open();
        _f->expand(QStringLiteral("conferencia_caixa"));
        EventLoop::runQueued();
        auto* editor = _f->in<QWidget>(QStringLiteral("conferencia_caixa"), "templateEditor");
        QVERIFY(editor);
        QCOMPARE(editor->property("layoutMode").toString(), mode);
        auto* tabs = _f->in<QTabBar>(QStringLiteral("conferencia_caixa"), "templateEditorTabs");
        // The tab bar exists in the tabs layout alone; side by side there is none, hence the null
        // check below.
        QCOMPARE(bool(tabs), mode == QLatin1String("tabs"));
        QVERIFY(_f->screenshots(QStringLiteral("print_template_editor_") + QString::number(width)));
        if (tabs) {
            tabs->setCurrentIndex(1);
            EventLoop::runQueued();
            QVERIFY(_f->screenshots(QStringLiteral("print_template_editor_720_preview")));
        }
    }

    void aRunningTestMarksOnlyItsOwnCard() {
        _f->open();
        const QString other = QStringLiteral("conferencia_caixa");
        Fixture::click(_f->in<QPushButton>(comanda, "templateTest"));
        // Polls, because the test print runs as a coroutine and the label may change only after
        // some turns of the event loop.
        QTRY_COMPARE(_f->in<QLabel>(comanda, "templateTestText")->text(),
                     QStringLiteral("Imprimindo..."));
        QVERIFY(!_f->in<QPushButton>(comanda, "templateTest")->isEnabled());
        // The other card's button stays enabled, but a click on it while the first print waits
        // starts no second one: sent still holds one text.
        QVERIFY(_f->in<QPushButton>(other, "templateTest")->isEnabled());
        Fixture::click(_f->in<QPushButton>(other, "templateTest"));
        QCOMPARE(_f->sent.size(), 1);
        // Lets the waiting print end, after which the card goes back to its idle label.
        _f->gate->finish();
        QTRY_COMPARE(_f->in<QLabel>(comanda, "templateTestText")->text(), QStringLiteral("Testar"));
    }

    void leavingAsksOnlyWithUnsavedEdits() {
        _f->open();
        // No edits yet, so the back button leaves at once without a question.
        _f->click(_f->top()->findChild<QToolButton*>(QStringLiteral("backButton")));
        QVERIFY(!qobject_cast<PrintTemplateScreen*>(_f->top()));

        _f->open();
        // The first section is on by default, so this switches it off; the check after the dialog
        // relies on that to see that the edit was kept.
        _f->controller->toggleSection(comanda, _f->sections(comanda).first().key);
        EventLoop::runQueued();
        _f->click(_f->top()->findChild<QToolButton*>(QStringLiteral("backButton")));
        QCOMPARE(_f->top()->objectName(), QStringLiteral("discardChangesDialog"));
        _f->click(_f->top()->findChild<QPushButton*>(QStringLiteral("discardKeepEditing")));
        // Keeping on editing closes the dialog and brings the same editor back, with the edit and
        // the unsaved mark in place. The next press on back therefore asks again.
        QVERIFY(qobject_cast<PrintTemplateScreen*>(_f->top()));
        QVERIFY(_f->controller->dirty());
        QVERIFY(!_f->sections(comanda).first().enabled);
        _f->click(_f->top()->findChild<QToolButton*>(QStringLiteral("backButton")));
        _f->click(_f->top()->findChild<QPushButton*>(QStringLiteral("discardLeave")));
        QVERIFY(!qobject_cast<PrintTemplateScreen*>(_f->top()));
    }
};

}  // namespace PrintTemplateScreenTest

// Widgets need a QApplication, which QTEST_MAIN creates here.
QTEST_MAIN(PrintTemplateScreenTest::TestPrintTemplateScreen)
#include "tst_print_template_screen.moc"
