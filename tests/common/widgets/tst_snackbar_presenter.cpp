/*
 * Checks snackbars from the calls that ask for them to the widgets that appear. Each test gets a
 * fresh window and a presenter lent out as the SnackbarSink, so the free functions
 * showCustomSnackBar() and showAppSnackbar() reach it without being handed it. The tests then read
 * the result through current() and the object names of its child widgets. Timings are shortened
 * and sliding is switched off unless a test needs it, which lets most checks follow the call
 * directly. The lease has to end before the window goes.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/app_snackbar_widget.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_snackbar_widget.h"
#include "common/widgets/snackbar_presenter.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "support/when_due.h"

namespace SnackbarPresenterTest {

namespace {

// Gives an empty string when there is no snackbar or no message label, so a polling comparison can
// run through the moment between two snackbars without a null access.
QString messageOf(const QWidget* snackbar) {
    if (!snackbar) return {};
    auto* label = snackbar->findChild<QLabel*>(QStringLiteral("snackbarMessage"));
    return label ? label->text() : QString();
}

}  // namespace

class TestSnackbarPresenter : public QObject {
    Q_OBJECT

private:
    // Owns the window the snackbars appear in; resetting it ends the setup of one test.
    std::unique_ptr<QWidget> _window;
    // A plain pointer that this class never deletes, to be used only between make() and the reset
    // of the window.
    SnackbarPresenter* _presenter = nullptr;
    // Keeps the presenter registered as the sink while it is held.
    Get::Lease _sink;

    // Lends the presenter last, once the window is shown and the presenter exists. The 1000 by 700
    // size is what the position checks reckon with. A second call in one test must first release
    // the lease and reset the window, as slidesInAndOut() does.
    void make(SnackbarTimings timings) {
        _window = std::make_unique<QWidget>();
        _window->resize(1000, 700);
        _window->show();
        _presenter = new SnackbarPresenter(_window.get(), timings);
        _sink = Get::lend<SnackbarSink>(*_presenter);
    }
    SnackbarWidget* current() const { return _presenter->current(); }

private Q_SLOTS:
    // The snackbars' own colours come with the application's style sheet, as in the window.
    void initTestCase() { applyApplicationTheme(ThemeController::defaultTheme()); }
    // The style sheet belongs to the application, not to a window, so it outlives each test and is
    // cleared once at the end.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Runs before every test and every data row. With a slide of 0 a snackbar is at its resting
    // place at once and gone as soon as it is closed, so geometry and current() can be checked
    // without waiting.
    void init() { make(SnackbarTimings{/*customDurationMs=*/300, /*slideMs=*/0}); }
    // Also runs after a failed check. The sink is given back first, so that nothing can reach the
    // presenter through it while the window is being destroyed.
    void cleanup() {
        _sink.release();
        _window.reset();
    }

    void customMessageLooks_data() {
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("icon");
        QTest::newRow("error by default") << true << QColor(0xF4, 0x43, 0x36) << "error_outline";
        QTest::newRow("success") << false << QColor(0x4C, 0xAF, 0x50) << "check_circle_outline";
    }
    void customMessageLooks() {
        QFETCH(bool, isError);
        QFETCH(QColor, background);
        QFETCH(QString, icon);
        // The error case leaves the second argument out on purpose: that a message counts as an
        // error unless told otherwise is part of what is tested.
        if (isError) {
            showCustomSnackBar(QStringLiteral("Falhou"));
        } else {
            showCustomSnackBar(QStringLiteral("Salvo"), false);
        }
        auto* shown = qobject_cast<CustomSnackbarWidget*>(current());
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), QStringLiteral("customSnackbar"));
        QCOMPARE(shown->background(), background);
        auto* iconLabel = shown->findChild<QLabel*>(QStringLiteral("snackbarIcon"));
        QCOMPARE(iconLabel->property("icon").toString(), icon);
        QCOMPARE(iconLabel->width(), 20);
        QCOMPARE(iconLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("snackbarMessage"))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(Qt::white));
        // A custom message has an icon and a text but no title label; titled snackbars are told
        // apart by having one.
        QVERIFY(!shown->findChild<QLabel*>(QStringLiteral("snackbarTitle")));
        // Bottom right: 16 from the right, 24 from the bottom, at most 320 wide.
        const QRect g = shown->geometry();
        QCOMPARE(g.width(), 320);
        // Adds x and width because QRect::right() is one less than that sum. In the window of 1000
        // the card starts at x = 664: 664 + 320 = 984, which leaves 16.
        QCOMPARE(_window->width() - (g.x() + g.width()), 16);
        QCOMPARE(_window->height() - (g.y() + g.height()), 24);
        QVERIFY(shown->isVisible());
    }

    // In numbers: the first would end at 300 ms. The second comes at 150 and ends at 450, and the
    // look at 400 falls 100 ms after the first's end and 50 ms before the second's.
    void secondMessageReplacesTheFirstAndStaysItsFullTime() {
        showCustomSnackBar(QStringLiteral("primeira"));
        QPointer<SnackbarWidget> first = current();
        // The first has stood half its 300 ms when the second comes; 250 ms after that, past
        // what was left of the first's time and before the second's own ends, the second still
        // stands. Looks of the test's own timers, which fall due in that order however late a
        // busy machine runs them: the schedule itself is under test.
        QPointer<SnackbarWidget> second;
        // Empty until the second message is up, since its 250 ms must be counted from that moment.
        // It is declared before the outer timer because that timer's callback fills it.
        std::optional<WhenDue> secondStays;
        const WhenDue secondComes(150, [&] {
            showCustomSnackBar(QStringLiteral("segunda"), false);
            second = current();
            // Two conditions, as the widget might still exist while it is no longer the current
            // one.
            secondStays.emplace(250, [&] { return !second.isNull() && second == current(); });
            return messageOf(second) == QStringLiteral("segunda");
        });
        QVERIFY(secondComes.wait());
        QVERIFY(secondComes.held());
        // Polled, since the replaced widget may be destroyed only after the event loop has run.
        QTRY_VERIFY(first.isNull());
        // Dereferencing is valid here because the checks on secondComes passed, so its callback
        // has run and filled the optional.
        QVERIFY(secondStays->wait());
        QVERIFY2(secondStays->held(), "the first one's remaining time shortened the second");
        QTRY_VERIFY(current() == nullptr);
    }

    // The action's callback looks at current() itself: it must already be null when the caller's
    // code runs, so that code could show another snackbar without the old one in its way.
    void oneActionClosesThenRuns() {
        int runs = 0;
        bool closedBeforeRun = false;
        AppSnackbarRequest request;
        request.actionLabel = QStringLiteral("Abrir caixa");
        request.onAction = [&] {
            ++runs;
            closedBeforeRun = current() == nullptr;
        };
        showAppSnackbar(QStringLiteral("Caixa fechado"), QStringLiteral("Abra o caixa"), request);
        auto* shown = current();
        QCOMPARE(shown->objectName(), QStringLiteral("appSnackbar"));
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("snackbarTitle"))->text(),
                 QStringLiteral("Caixa fechado"));
        // Actions are QPushButtons and the close button is a QToolButton, so counting the first
        // kind leaves the close button out.
        QCOMPARE(shown->findChildren<QPushButton*>().size(), 1);
        QVERIFY(!shown->findChild<QToolButton*>(QStringLiteral("snackbarCloseButton")));
        auto* button = shown->findChild<QPushButton*>(QStringLiteral("snackbarAction0"));
        QCOMPARE(button->text(), QStringLiteral("Abrir caixa"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(closedBeforeRun);
        QCOMPARE(current(), nullptr);
    }

    // The number says how many actions go into the list; the captions are the buttons expected
    // from left over or listed actions, in order.
    void actionListWinsOverTheSingleAction_data() {
        QTest::addColumn<int>("listed");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("two listed") << 2 << QStringList{"Primeira", "Segunda"};
        QTest::newRow("empty list falls back") << 0 << QStringList{"Única"};
    }
    // The single action is set in both rows. Two listed actions push it aside entirely, while a
    // list left empty lets it through.
    void actionListWinsOverTheSingleAction() {
        QFETCH(int, listed);
        QFETCH(QStringList, captions);
        QStringList ran;
        AppSnackbarRequest request;
        request.actionLabel = QStringLiteral("Única");
        request.onAction = [&] { ran.append(QStringLiteral("Única")); };
        if (listed == 2) {
            request.actions = {{QStringLiteral("Primeira"), [&] { ran.append("Primeira"); }},
                               {QStringLiteral("Segunda"), [&] { ran.append("Segunda"); }}};
        }
        showAppSnackbar(QStringLiteral("Título"), QStringLiteral("Mensagem"), request);
        QStringList shownCaptions;
        // Buttons are numbered from 0 without gaps, so the first missing name ends the loop. One
        // button too many would be collected too and fail the comparison.
        for (int i = 0;; ++i) {
            auto* b = current()->findChild<QPushButton*>(QStringLiteral("snackbarAction%1").arg(i));
            if (!b) break;
            shownCaptions.append(b->text());
        }
        QCOMPARE(shownCaptions, captions);
        // Clicks the last button: index 1 with two captions, index 0 with one. The list ran must
        // then hold just that caption, which shows that no other action ran along with it.
        QTest::mouseClick(current()->findChild<QPushButton*>(
                              QStringLiteral("snackbarAction%1").arg(captions.size() - 1)),
                          Qt::LeftButton);
        QCOMPARE(ran, QStringList{captions.last()});
    }

    void closeButtonOnly() {
        AppSnackbarRequest request;
        request.showCloseButton = true;
        request.colorText = QColor(Qt::yellow);
        showAppSnackbar(QStringLiteral("Aviso"), QStringLiteral("Sem impressora"), request);
        // Asking for a close button adds no action button, and the click on it below closes the
        // snackbar at once because nothing slides.
        QVERIFY(current()->findChildren<QPushButton*>().isEmpty());
        auto* close = current()->findChild<QToolButton*>(QStringLiteral("snackbarCloseButton"));
        QVERIFY(close);
        QCOMPARE(close->toolTip(), QStringLiteral("Fechar"));
        QCOMPARE(close->font().pixelSize(), 18);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(current(), nullptr);
    }

    void plainMessageAtTheTop() {
        AppSnackbarRequest request;
        request.title = QStringLiteral("Sem dados");
        request.message = QStringLiteral("Nada no período");
        request.snackPosition = SnackPosition::top;
        request.backgroundColor = QColor(Qt::darkBlue);
        // This form takes title and message from the request itself instead of as separate
        // arguments.
        showAppSnackbar(request);
        auto* shown = qobject_cast<AppSnackbarWidget*>(current());
        QVERIFY(shown);
        QCOMPARE(shown->background(), QColor(Qt::darkBlue));
        QVERIFY(shown->findChildren<QPushButton*>().isEmpty());
        QVERIFY(!shown->findChild<QToolButton*>());
        const QRect g = shown->geometry();
        QCOMPARE(g.y(), 24);
        // Titled snackbars keep 24 from the side, where custom ones keep 16. With the width of 320
        // the card starts at x = 1000 - 24 - 320 = 656.
        QCOMPARE(_window->width() - (g.x() + g.width()), 24);
        QCOMPARE(g.width(), 320);
    }

    // What the caller leaves out is the service's: a faint grey card, dark title and plain
    // message, white message and buttons in the layout with actions.
    void titledMessageColours_data() {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QColor>("background");  // invalid: none given
        QTest::addColumn<QColor>("colorText");   // invalid: none given
        QTest::addColumn<QColor>("shownBackground");
        QTest::addColumn<QColor>("titleColor");
        QTest::addColumn<QColor>("messageColor");
        // An alpha of 51 out of 255 is 20 percent, so the window shows through the card.
        const QColor faintGrey(0x9E, 0x9E, 0x9E, 51);
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        const QColor yellow(Qt::yellow);
        const QColor blue(Qt::darkBlue);
        QTest::newRow("plain, the service's")
            << false << QColor() << QColor() << faintGrey << black << black;
        QTest::newRow("with an action, the service's")
            << true << QColor() << QColor() << faintGrey << black << white;
        QTest::newRow("plain, the caller's") << false << blue << yellow << blue << yellow << yellow;
        QTest::newRow("with an action, the caller's")
            << true << blue << yellow << blue << yellow << yellow;
    }
    void titledMessageColours() {
        QFETCH(bool, withAction);
        QFETCH(QColor, background);
        QFETCH(QColor, colorText);
        QFETCH(QColor, shownBackground);
        QFETCH(QColor, titleColor);
        QFETCH(QColor, messageColor);
        AppSnackbarRequest request;
        request.title = QStringLiteral("Impressora");
        request.message = QStringLiteral("Sem papel");
        request.icon = QString(QChar(0xE8AD));
        if (withAction) request.actionLabel = QStringLiteral("Tentar de novo");
        // An invalid colour in the row means the request's field is left untouched, which is how a
        // caller leaves the choice to the service.
        if (background.isValid()) request.backgroundColor = background;
        if (colorText.isValid()) request.colorText = colorText;
        showAppSnackbar(request);
        auto* shown = qobject_cast<AppSnackbarWidget*>(current());
        QVERIFY(shown);
        // Compares the packed 8-bit values, because QColor's own equality also looks at the colour
        // spec and at finer component values, which may differ for the same visible colour.
        QCOMPARE(shown->background().rgba(), shownBackground.rgba());
        const auto textOf = [shown](const char* name) {
            return shown->findChild<QLabel*>(QLatin1String(name))
                ->palette()
                .color(QPalette::WindowText);
        };
        QCOMPARE(textOf("snackbarTitle"), titleColor);
        QCOMPARE(textOf("snackbarMessage"), messageColor);
        // Icon and action buttons follow the message colour, not the title's: with an action and
        // no colours given, the title is black and these are white.
        QCOMPARE(textOf("snackbarIcon"), messageColor);
        if (withAction) {
            auto* action = shown->findChild<QPushButton*>(QStringLiteral("snackbarAction0"));
            QCOMPARE(action->palette().color(QPalette::ButtonText), messageColor);
        }
    }

    // Titled messages queue up, whereas a custom message replaces the one before it.
    void titledMessagesWaitTheirTurn() {
        AppSnackbarRequest a;
        a.title = QStringLiteral("A");
        a.message = QStringLiteral("a");
        a.durationMs = 150;
        // Copies the request with its 150 ms, so only title and message need changing.
        AppSnackbarRequest b = a;
        b.title = QStringLiteral("B");
        b.message = QStringLiteral("b");
        showAppSnackbar(a);
        showAppSnackbar(b);
        QCOMPARE(messageOf(current()), QStringLiteral("a"));
        // Counts the waiting messages only; the one on screen is not among them.
        QCOMPARE(_presenter->queuedCount(), 1);
        QTRY_COMPARE(messageOf(current()), QStringLiteral("b"));
        QTRY_VERIFY(current() == nullptr);
    }

    void slidesInAndOut() {
        // init() has already built a presenter that does not slide, so it is taken down in the
        // same order as in cleanup() before another is made.
        _sink.release();
        _window.reset();
        // Long enough on screen that a busy machine still sees it come to rest before it leaves.
        make(SnackbarTimings{/*customDurationMs=*/1500, /*slideMs=*/100});
        showCustomSnackBar(QStringLiteral("deslizando"));
        const QPointer<SnackbarWidget> shown = current();
        QVERIFY(shown);
        // The place where the slide will end, known from the start, so the test has a fixed target
        // to compare the moving geometry with.
        const QRect resting = shown->restingGeometry();
        // Read before the event loop runs again, while the snackbar has not moved yet: its top is
        // at 700 or lower down.
        QVERIFY(shown->geometry().top() >= _window->height());  // starts below the window
        // The pointer is tested on each try because the snackbar could be destroyed while the loop
        // is polling.
        QTRY_VERIFY(shown && shown->geometry() == resting);
        QTRY_VERIFY(current() == nullptr);
    }

    // The other tests set their own timings or pass shorter durations, so the values a caller gets
    // by leaving everything out are pinned here, without showing anything.
    void defaults() {
        QCOMPARE(SnackbarTimings{}.customDurationMs, 2000);
        QCOMPARE(SnackbarTimings{}.slideMs, 1000);
        QCOMPARE(AppSnackbarRequest{}.durationMs, 3000);
        QCOMPARE(AppSnackbarRequest{}.snackPosition, SnackPosition::bottom);
    }
};

}  // namespace SnackbarPresenterTest

QTEST_MAIN(SnackbarPresenterTest::TestSnackbarPresenter)
#include "tst_snackbar_presenter.moc"
