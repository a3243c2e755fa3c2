/*
 * Runs the desktop share sheet in a hosted window and checks its two outcomes, copying and saving,
 * plus the refusal of a bad file name. Each test starts share() as a task, lets queued events run
 * so that the sheet stands on top, presses a button by its object name and waits for the task to
 * end. The result is then read from the clipboard, the saved file, the fake dialog's record or the
 * last snackbar.
 */
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/widgets/application_theme.h"
#include "helper/get_di.h"
#include "platform/widgets/desktop_share_sheet.h"
#include "support/event_loop.h"
#include "support/fake_save_file_dialog.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/light_theme.h"

namespace DesktopShareSheetTest {

namespace {

const ShareRequest receipt{QStringLiteral("CANTINA DA MARIA\nPedido #123\nTotal      R$ 26,00"),
                           QStringLiteral("Pedido #123"), QStringLiteral("pedido_123.txt")};

// A failed QVERIFY returns only from this helper: a missing button is not clicked, but the calling
// test carries on with the failure recorded.
void press(HostedNavigator& hosted, const char* name) {
    auto* button = hosted.topView()->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button);
    button->click();
}

}  // namespace

// A PC has no share sheet: the text is copied or saved as a file.
class TestDesktopShareSheet final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void cleanup() { Get::reset(); }

    void copyingPutsTheTextOnTheClipboard() {
        RecordingSnackbarSink snackbars;
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        DesktopShareSheet sheet;
        StartedTask<void> sharing = startTask(sheet.share(receipt));
        // The task is still waiting for a choice here; the queued events must run before the
        // sheet's widgets are looked up on the top view.
        EventLoop::runQueued();
        QCOMPARE(hosted.topView()->findChild<QPlainTextEdit*>("desktopShareText")->toPlainText(),
                 receipt.text);
        QVERIFY(Screenshot::save(hosted.host(), QStringLiteral("desktop_share_sheet")));
        press(hosted, "desktopShareCopy");
        QVERIFY(sharing.wait());
        QCOMPARE(QGuiApplication::clipboard()->text(), receipt.text);
        QCOMPARE(snackbars.custom.last().message,
                 QStringLiteral("Copiado para a área de transferência."));
    }

    void savingWritesTheTextWhereTheUserChose() {
        RecordingSnackbarSink snackbars;
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        QTemporaryDir folder;
        FakeSaveFileDialog dialog;
        dialog.nextPath = folder.filePath(QStringLiteral("recibo.txt"));
        // Declared after the dialog and so destroyed before it: the lease cannot outlast the
        // object it lends.
        const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
        DesktopShareSheet sheet;
        StartedTask<void> sharing = startTask(sheet.share(receipt));
        EventLoop::runQueued();
        press(hosted, "desktopShareSave");
        QVERIFY(sharing.wait());

        QCOMPARE(dialog.asked.size(), 1);
        QCOMPARE(dialog.asked[0].suggestedName, QStringLiteral("pedido_123.txt"));
        // The extension comes without its dot and matches the suggested name, while the file is
        // written under the chosen one, recibo.txt.
        QCOMPARE(dialog.asked[0].extension, std::optional<QString>(QStringLiteral("txt")));
        QFile saved(*dialog.nextPath);
        // Opened without the Text flag, so the line breaks are compared just as they were written.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), receipt.text);
        QCOMPARE(snackbars.custom.last().message,
                 QStringLiteral("Arquivo salvo em:\n") + *dialog.nextPath);
    }

    void anUnsafeFileNameIsRefusedAndNothingIsWritten() {
        RecordingSnackbarSink snackbars;
        HostedNavigator hosted(QSize(900, 640));
        QVERIFY(hosted.exposed());
        FakeSaveFileDialog dialog;
        const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
        DesktopShareSheet sheet;
        ShareRequest request = receipt;
        request.fileName = QStringLiteral("../pedido.txt");
        StartedTask<void> sharing = startTask(sheet.share(request));
        EventLoop::runQueued();
        press(hosted, "desktopShareSave");
        QVERIFY(sharing.wait());
        // The name is refused before the dialog is even asked, and the task still ends; the user
        // learns of it from an error snackbar.
        QVERIFY(dialog.asked.isEmpty());
        QVERIFY(snackbars.custom.last().isError);
        QVERIFY(snackbars.custom.last().message.startsWith(
            QStringLiteral("Não foi possível salvar: ")));
    }
};

}  // namespace DesktopShareSheetTest

QTEST_MAIN(DesktopShareSheetTest::TestDesktopShareSheet)
#include "tst_desktop_share_sheet.moc"
