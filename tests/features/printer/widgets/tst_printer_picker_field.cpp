/*
 * Exercises the printer field and the dialog it opens, clicking real widgets inside a hosted
 * navigator. The dialog has a detected list and a Windows list; the tests move between them,
 * refresh, pick a card, or close without a pick. Opening is a task that ends when the dialog goes
 * away, so openDialog hands it to the test, which waits on it after the closing click. Widgets are
 * found by object name, so those names are part of what is tested.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "features/printer/widgets/printer_picker_field.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "theme/light_theme.h"

namespace PrinterPickerFieldTest {

namespace {

// Whatever is not set here keeps its default, so a test starts with empty lists and no callbacks
// and adds just what it needs.
PrinterPickerInputs inputs(PrinterConnectionType type, bool loading = false) {
    PrinterPickerInputs in;
    in.connectionType = type;
    in.loading = loading;
    return in;
}

// isVisibleTo asks whether a label would show if the view itself were shown, so hidden labels are
// skipped whatever the state of the window around it.
QStringList shownTexts(QWidget* view, const char* name) {
    QStringList out;
    for (const QLabel* l : view->findChildren<QLabel*>(QLatin1String(name)))
        if (l->isVisibleTo(view)) out.append(l->text());
    return out;
}

}  // namespace

// The printer field and its two-list dialog, driven through a real navigator.
class TestPrinterPickerField : public QObject {
    Q_OBJECT

    std::unique_ptr<HostedNavigator> _hosted;

    // The inputs are taken by value, so the callback set here never reaches the caller's copy, and
    // a test may reuse its inputs for a second opening. The list behind chosen must live as long
    // as the dialog can still report a pick.
    QWidget* openDialog(PrinterPickerInputs in, std::optional<StartedTask<void>>& task,
                        QList<PrinterPickerEntry>* chosen = nullptr) {
        if (chosen) in.onChoice = [chosen](const PrinterPickerEntry& e) { chosen->append(e); };
        auto* field = new PrinterPickerField(std::move(in));
        // The parent takes ownership of the field, and the field must be in the navigator's tree
        // before open() is called.
        field->setParent(_hosted->topView());
        // The task goes into the caller's optional because it is still running when this function
        // returns: it ends only once the dialog closes.
        task.emplace(startTask(field->open()));
        // Queued work has to run first, or the top view could still be the one below the dialog.
        EventLoop::runQueued();
        return _hosted->topView();
    }
    static void click(QWidget* w) {
        // A findChild without a match gives null, which fails here before the widget is
        // dereferenced.
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        EventLoop::runQueued();
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0x3A, 0xA8, 0x43)));
    }
    // A new navigator for each test and each table row keeps a dialog left open by one from being
    // the top view of the next.
    void init() { _hosted = std::make_unique<HostedNavigator>(QSize(800, 700)); }
    void cleanup() { _hosted.reset(); }
    // The style sheet belongs to the whole application, so it is set once for all tests and
    // cleared once at the end.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void theFieldText_data() {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << std::optional<QString>() << false << "Selecione uma impressora";
        // A label made only of spaces counts as no choice and shows the prompt.
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("   ")) << false
                               << "Selecione uma impressora";
        QTest::newRow("chosen") << std::optional<QString>(QStringLiteral("Elgin i9")) << false
                                << "Elgin i9";
        // Loading wins over the label: with Elgin i9 chosen, the field still shows the searching
        // text.
        QTest::newRow("loading over a choice") << std::optional<QString>(QStringLiteral("Elgin i9"))
                                               << true << "Procurando impressoras...";
    }
    void theFieldText() {
        QFETCH(std::optional<QString>, label);
        QFETCH(bool, loading);
        QFETCH(QString, shown);
        PrinterPickerInputs in = inputs(PrinterConnectionType::usb, loading);
        in.selectedLabel = label;
        PrinterPickerField field(in);
        QCOMPARE(field.findChild<QLabel*>(QStringLiteral("printerPickerText"))->text(), shown);
        // The spinner is absent, not merely hidden, when nothing is loading, so a null lookup is
        // the expected result there.
        QCOMPARE(bool(field.findChild<QWidget*>(QStringLiteral("printerPickerSpinner"))), loading);
    }

    void anEmptyBluetoothListExplainsPairing() {
        PrinterPickerInputs in = inputs(PrinterConnectionType::bluetooth);
        in.hint = QStringLiteral("Pareie primeiro.");
        std::optional<StartedTask<void>> task;
        QWidget* dialog = openDialog(in, task);
        QCOMPARE(dialog->objectName(), QStringLiteral("printerPickerDialog"));
        QCOMPARE(shownTexts(dialog, "printerPickerTitle"), QStringList{"Impressoras Bluetooth"});
        // The empty-list message and the hint share one object name, so this comparison also
        // checks that the hint comes second.
        QCOMPARE(shownTexts(dialog, "noticeText"),
                 (QStringList{"Nenhuma impressora Bluetooth pareada.", "Pareie primeiro."}));
        // These inputs carry no Windows entries, and the button leading to that list is not
        // created at all.
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("printerPickerWindows")));
        QVERIFY(dialog->findChild<QToolButton*>(QStringLiteral("printerPickerRefresh")));
    }

    void whileLoadingTheSearchIsASpinner() {
        std::optional<StartedTask<void>> task;
        QWidget* dialog = openDialog(inputs(PrinterConnectionType::usb, true), task);
        // The spinner takes the place of the refresh button, so a second search cannot be started
        // from here while one runs.
        QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("printerPickerRefresh")));
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("printerPickerSearching")));
        QCOMPARE(shownTexts(dialog, "noticeText"), QStringList{"Procurando..."});
    }

    void theWindowsListAndBack() {
        PrinterPickerInputs in = inputs(PrinterConnectionType::usb);
        in.windowsEntries = {{QStringLiteral("Caixa"), std::nullopt, QStringLiteral("Caixa")}};
        int refreshes = 0;
        in.onRefresh = [&refreshes] { ++refreshes; };
        QList<PrinterPickerEntry> chosen;
        std::optional<StartedTask<void>> task;
        QWidget* dialog = openDialog(in, task, &chosen);
        QCOMPARE(shownTexts(dialog, "noticeText"),
                 QStringList{"Nenhuma impressora conectada foi detectada. Confira o cabo e toque "
                             "em procurar de novo."});
        // Refreshing only calls the callback. The dialog stays open, and the next click is made on
        // the same one.
        click(dialog->findChild<QToolButton*>(QStringLiteral("printerPickerRefresh")));
        QCOMPARE(refreshes, 1);
        click(dialog->findChild<QPushButton*>(QStringLiteral("printerPickerWindows")));
        QCOMPARE(shownTexts(dialog, "printerPickerTitle"),
                 QStringList{"Impressoras instaladas no Windows"});
        QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("printerPickerRefresh")));
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("printerPickerCardDetail")));
        click(dialog->findChild<QToolButton*>(QStringLiteral("printerPickerBack")));
        // Going back swaps the list inside the dialog and closes nothing, so the top view is still
        // the same widget.
        QCOMPARE(_hosted->topView(), dialog);
        QCOMPARE(shownTexts(dialog, "printerPickerTitle"), QStringList{"Impressoras conectadas"});
        click(dialog->findChild<QPushButton*>(QStringLiteral("printerPickerWindows")));
        click(dialog->findChild<QPushButton*>(QStringLiteral("printerPickerCard")));
        // Picking a card closes the dialog, which lets the opening task finish. Only then is the
        // list of picks read.
        QVERIFY(task->wait());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().value, QStringLiteral("Caixa"));
        // The next opening starts on the detected list again.
        std::optional<StartedTask<void>> again;
        // No list is passed this time, and the earlier callback is not in these inputs either,
        // because openDialog changed only its copy.
        QWidget* next = openDialog(in, again);
        QCOMPARE(shownTexts(next, "printerPickerTitle"), QStringList{"Impressoras conectadas"});
    }

    void closingWithoutAChoiceChangesNothing() {
        PrinterPickerInputs in = inputs(PrinterConnectionType::usb);
        in.detectedEntries = {{QStringLiteral("Elgin"), QString(), QStringLiteral("usbraw:1:2")}};
        QList<PrinterPickerEntry> chosen;
        std::optional<StartedTask<void>> task;
        QWidget* dialog = openDialog(in, task, &chosen);
        // An empty detail shows the label alone.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("printerPickerCardDetail")));
        click(dialog->findChild<QToolButton*>(QStringLiteral("printerPickerClose")));
        // The close button must end the task just as a pick does, but without calling onChoice.
        QVERIFY(task->wait());
        QVERIFY(chosen.isEmpty());
        std::optional<StartedTask<void>> outside;
        openDialog(in, outside, &chosen);
        // The last shade found is taken as the one behind the newest dialog. The point near its
        // corner lies outside the dialog, so the click counts as one beside it.
        const QList<QWidget*> shades =
            _hosted->host().findChildren<QWidget*>(QStringLiteral("navigatorShade"));
        QTest::mouseClick(shades.last(), Qt::LeftButton, {}, QPoint(5, 5));
        EventLoop::runQueued();
        QVERIFY(outside->wait());
        QVERIFY(chosen.isEmpty());
    }
};

}  // namespace PrinterPickerFieldTest

QTEST_MAIN(PrinterPickerFieldTest::TestPrinterPickerField)
#include "tst_printer_picker_field.moc"
