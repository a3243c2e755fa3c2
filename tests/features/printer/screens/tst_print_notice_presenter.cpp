/*
 * Runs the presenter's two dialogs in a real navigator and checks what they show and where each
 * button leads. Each case starts the presenter's call as a task, waits for the dialog on top,
 * presses a button and waits for the task to end. For a print failure the outcome is the route or
 * screen reached afterwards; for the availability warning it is the task's bool result. The
 * presenter is shared within the test object and gets a theme source that returns null, while the
 * navigator is local to each case.
 */
#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "features/logger/screens/log_viewer_screen.h"
#include "features/printer/screens/print_notice_presenter.h"
#include "features/printer/widgets/print_failure_dialog.h"
#include "features/printer/widgets/printer_availability_dialog.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace PrintNoticePresenterTest {

namespace {

const QColor accent(0xFF, 0x7A, 0x00);

QString labelText(QWidget* view, const char* name) {
    auto* label = view->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

QPushButton* button(QWidget* view, const char* name) {
    return view->findChild<QPushButton*>(QLatin1String(name));
}

// Both modes of the view on top, for a person to look at.
bool screenshots(HostedNavigator& hosted, const QString& name) {
    // Expects the light theme to be on already and leaves it on, so the cases that follow start
    // from the same look. Both pictures are tried even if the first one fails.
    const bool light = Screenshot::save(hosted.host(), name);
    applyApplicationTheme(buildDarkTheme(accent));
    EventLoop::runQueued();
    const bool dark = Screenshot::save(hosted.host(), name + QStringLiteral("_dark"));
    applyApplicationTheme(buildLightTheme(accent));
    EventLoop::runQueued();
    return light && dark;
}

}  // namespace

class TestPrintNoticePresenter final : public QObject {
    Q_OBJECT

    PrintNoticePresenter _presenter{[]() -> const ThemeController* { return nullptr; }, {}};

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    // The style sheet belongs to the whole application, so it is cleared once the last case is
    // done.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void theFailureDialogLeadsToTheSettingsOfWhatFailed_data() {
        QTest::addColumn<bool>("isPrintPoint");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QString>("route");
        // The two rows differ in the flag alone, which decides both the button's text and the
        // route it opens.
        QTest::newRow("print point")
            << true << "Ir para ponto de impressão" << RouteHelper::printPoints;
        QTest::newRow("printer") << false << "Ir para impressora" << RouteHelper::printerManagement;
    }
    void theFailureDialogLeadsToTheSettingsOfWhatFailed() {
        QFETCH(bool, isPrintPoint);
        QFETCH(QString, buttonText);
        QFETCH(QString, route);
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        // The task stays open as long as the dialog does, so its handle is kept and asked again
        // after the click.
        StartedTask<void> shown = startTask(_presenter.showPrintFailure(
            isPrintPoint, QStringLiteral("Cozinha"),
            QStringLiteral("Rede 192.168.0.50:9100 — Conexão recusada.\n→ A porta está fechada "
                           "ou o bridge não está rodando.")));
        // The dialog comes up through the event loop, hence a wait rather than a single check.
        QTRY_VERIFY(hosted.top<PrintFailureDialog>());
        PrintFailureDialog* dialog = hosted.top<PrintFailureDialog>();
        QCOMPARE(labelText(dialog, "dialogTitle"), QStringLiteral("Falha na impressão"));
        QCOMPARE(labelText(dialog, "printFailureName"), QStringLiteral("Cozinha"));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("printFailureName"))->font().bold());
        QVERIFY(labelText(dialog, "printFailureReason").startsWith(QStringLiteral("Rede 192")));
        QCOMPARE(dialog->findChild<QToolButton*>(QStringLiteral("printFailureClose"))->toolTip(),
                 QStringLiteral("Fechar"));
        QCOMPARE(button(dialog, "printFailureSeeLog")->text(), QStringLiteral("Ver mais"));
        QCOMPARE(button(dialog, "printFailureOpenSettings")->text(), buttonText);
        // Reads the property that forbids closing by a click outside; no such click is tried here.
        QCOMPARE(dialog->property("barrierDismissible"), QVariant(false));
        // Three lines fit: no scroll bar beside them.
        auto* body = dialog->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
        // The layout needs some turns of the event loop to settle. Waiting for the text to fit
        // first lets the scroll bar be checked just once on the next line.
        QTRY_VERIFY(body->widget()->height() <= body->viewport()->height());
        QVERIFY(!body->verticalScrollBar()->isVisible());
        // Both rows would write to the same picture name, so only one of them takes it.
        if (isPrintPoint) QVERIFY(screenshots(hosted, QStringLiteral("print_failure_dialog")));

        // The click closes the dialog, so `dialog` must not be used after this.
        QTest::mouseClick(button(dialog, "printFailureOpenSettings"), Qt::LeftButton);
        QTRY_VERIFY(shown.done());
        // Checked without waiting: the navigation has to have happened by the time the task is
        // done.
        QCOMPARE(hosted.navigator().currentRoute(), route);
        QVERIFY(!hosted.top<PrintFailureDialog>());
    }

    // A reason longer than the window allows scrolls inside the dialog, the buttons stay on it.
    void aLongReasonScrolls() {
        // The window is 400 high instead of 640, so that thirty lines cannot fit.
        HostedNavigator hosted(QSize(900, 400));
        QVERIFY(hosted.exposed());
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines.append(QStringLiteral("Linha %1 do motivo da falha na impressão.").arg(i));
        StartedTask<void> shown = startTask(
            _presenter.showPrintFailure(true, QStringLiteral("Cozinha"), lines.join('\n')));
        QTRY_VERIFY(hosted.top<PrintFailureDialog>());
        PrintFailureDialog* dialog = hosted.top<PrintFailureDialog>();
        auto* body = dialog->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
        QTRY_VERIFY(body->verticalScrollBar()->isVisible());
        // bottom() is the last row inside the rectangle, top + height - 1: a dialog from 0 with
        // height 400 gives 399 and still fits a host 400 high.
        QVERIFY(dialog->geometry().bottom() <= hosted.host().height());
        QVERIFY(button(dialog, "printFailureSeeLog")->isVisible());
        // Closing by the cross must end the task as well, or the presenter's caller would wait for
        // ever.
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("printFailureClose")),
                          Qt::LeftButton);
        QTRY_VERIFY(shown.done());
    }

    void seeMoreOpensThePrintErrors() {
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        StartedTask<void> shown = startTask(
            _presenter.showPrintFailure(false, QStringLiteral("Caixa"), QStringLiteral("x")));
        QTRY_VERIFY(hosted.top<PrintFailureDialog>());
        QTest::mouseClick(button(hosted.top<PrintFailureDialog>(), "printFailureSeeLog"),
                          Qt::LeftButton);
        QTRY_VERIFY(shown.done());
        // The end of the task and the log viewer's arrival are waited for separately, so neither
        // has to come with the other.
        QTRY_VERIFY(hosted.top<LogViewerScreen>());
        // The viewer has to open already narrowed on both counts, category and level; otherwise
        // the print errors would be mixed with other entries.
        QCOMPARE(hosted.top<LogViewerScreen>()->filter().category, LogCategory::print);
        QCOMPARE(hosted.top<LogViewerScreen>()->filter().level, LogLevel::error);
        // The viewer is left before the local navigator goes out of scope.
        Navigation::back();
    }

    void closingOpensNothing() {
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        // Taken before the dialog opens. Getting the same depth back shows that the dialog is gone
        // and that no screen was put in its place.
        const int depth = hosted.navigator().depth();
        StartedTask<void> shown = startTask(
            _presenter.showPrintFailure(false, QStringLiteral("Caixa"), QStringLiteral("x")));
        QTRY_VERIFY(hosted.top<PrintFailureDialog>());
        // Asked for without a name, findChild gives the first tool button it meets, so this relies
        // on the close button being that one.
        hosted.top<PrintFailureDialog>()->findChild<QToolButton*>()->click();
        QTRY_VERIFY(shown.done());
        QCOMPARE(hosted.navigator().depth(), depth);
        QCOMPARE(hosted.navigator().currentRoute(), RouteHelper::initial);
    }

    // One flag serves as input and as expected answer: the warning returns whether its box was
    // ticked.
    void theAvailabilityWarningAnswersTheBox_data() {
        QTest::addColumn<bool>("tick");
        QTest::newRow("ticked") << true;
        QTest::newRow("left alone") << false;
    }
    void theAvailabilityWarningAnswersTheBox() {
        QFETCH(bool, tick);
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        // The lines are handed over with their bullets and are expected on the labels unchanged.
        StartedTask<bool> shown = startTask(_presenter.showAvailabilityWarning(
            {QStringLiteral("• Cozinha (Bluetooth)"), QStringLiteral("• Bar (USB)")}));
        QTRY_VERIFY(hosted.top<PrinterAvailabilityDialog>());
        PrinterAvailabilityDialog* dialog = hosted.top<PrinterAvailabilityDialog>();
        QCOMPARE(labelText(dialog, "dialogTitle"),
                 QStringLiteral("Pontos de impressão indisponíveis"));
        QStringList points;
        for (QLabel* line : dialog->findChildren<QLabel*>(QStringLiteral("availabilityPoint")))
            points.append(line->text());
        // Qt lists children in the order they were added, so this checks the order of the points
        // as well as their text.
        QCOMPARE(points, (QStringList{QStringLiteral("• Cozinha (Bluetooth)"),
                                      QStringLiteral("• Bar (USB)")}));
        QVERIFY(
            labelText(dialog, "availabilityIntro")
                .endsWith(QStringLiteral("(Configurações → Bluetooth) ou conecte o cabo USB:")));
        QCOMPARE(labelText(dialog, "availabilityConsequence"),
                 QStringLiteral("Enquanto não estiverem conectados, esses pontos NÃO imprimirão "
                                "pedidos, testes ou comandas."));
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("availabilityDontShowAgain"));
        QCOMPARE(box->text(), QStringLiteral("Não mostrar mais este aviso"));
        // The box has to start clear; the "left alone" row depends on it to get false.
        QVERIFY(!box->isChecked());
        QCOMPARE(dialog->property("barrierDismissible"), QVariant(false));
        if (tick) {
            box->click();
            QVERIFY(screenshots(hosted, QStringLiteral("printer_availability_dialog")));
        }
        QTest::mouseClick(button(dialog, "availabilityOk"), Qt::LeftButton);
        QTRY_VERIFY(shown.done());
        // The result is read only after done() holds.
        QCOMPARE(shown.result(), tick);
    }
};

}  // namespace PrintNoticePresenterTest

QTEST_MAIN(PrintNoticePresenterTest::TestPrintNoticePresenter)
#include "tst_print_notice_presenter.moc"
