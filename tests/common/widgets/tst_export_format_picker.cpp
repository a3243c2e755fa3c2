/*
 * Opens the export format sheet through a real Navigator and checks what it shows and which of its
 * two callbacks runs. The init step builds the host, the navigator and the navigator's lease in
 * Get anew for each test, then puts one report page at the bottom of the stack. Depth 1 therefore
 * means that page alone, and depth 2 the sheet over it. The picker runs as a started task, which
 * ends once the sheet is closed, an entry is chosen or the shade is tapped.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/application_theme.h"
#include "common/widgets/export_format_picker.h"
#include "common/widgets/navigator_host_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/app_fonts.h"
#include "theme/light_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace ExportFormatPickerTest {

namespace {

// Differs from the accent of the theme set in initTestCase, so the icon check shows that the
// picker uses the colour handed to it.
const QColor reportAccent = QColor::fromRgba(0xFF283593);

}  // namespace

class TestExportFormatPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigatorHostWidget> _host;
    // The members stand in the order in which they are built, so destruction also runs from the
    // lease back to the host.
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<Get::Lease> _lease;

    // Looks the sheet up anew on each call and gives null while no child has that name, so it also
    // tells whether the sheet is open.
    QWidget* sheet() const { return _host->findChild<QWidget*>("exportFormatPicker"); }

private Q_SLOTS:
    void initTestCase() {
        AppFonts::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        Get::reset();
        RouteHelper::clearRoutes();
        RouteHelper::registerRoute(
            RouteHelper::orderReport, [](const RouteParams&, const QVariant&) {
                auto* page = new QLabel(QStringLiteral("Relatório de Pedidos"));
                page->setObjectName("reportPage");
                page->setProperty("themeRole", QStringLiteral("scaffold"));
                page->setAlignment(Qt::AlignCenter);
                return page;
            });
        _host = std::make_unique<NavigatorHostWidget>(NavigatorHostOptions{0});
        _host->resize(900, 600);
        _host->show();
        QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
        _navigator = std::make_unique<Navigator>(_host.get());
        _host->setNavigator(_navigator.get());
        _lease = std::make_unique<Get::Lease>(Get::lend<NavigatorInterface>(*_navigator));
        // Gives the stack its bottom page, so the tests can count depths from 1.
        _navigator->offAllNamed(RouteHelper::orderReport);
    }
    void cleanup() {
        // The lease goes while the navigator it was made from still exists, and the navigator goes
        // before the host it was given.
        _lease.reset();
        _navigator.reset();
        _host.reset();
        RouteHelper::clearRoutes();
        Get::reset();
    }

    void theSheetOffersBothFormats() {
        // The sheet is expected to be open as soon as startTask returns; no event loop runs
        // between this and the first check.
        auto task = startTask(showExportFormatPicker(
            reportAccent, [] {}, [] {}));
        QVERIFY(sheet());
        QCOMPARE(_navigator->depth(), 2);
        QCOMPARE(_host->findChild<QLabel*>("exportFormatCaption")->text(),
                 QStringLiteral("Exportar como"));
        QCOMPARE(_host->findChild<QLabel*>("exportExcelEntryText")->text(),
                 QStringLiteral("Excel (.xlsx)"));
        QCOMPARE(_host->findChild<QLabel*>("exportPdfEntryText")->text(), QStringLiteral("PDF"));
        QCOMPARE(_host->findChild<QLabel*>("exportExcelEntryIcon")->text(), MaterialIcons::gridOn);
        QCOMPARE(_host->findChild<QLabel*>("exportPdfEntryIcon")->text(),
                 MaterialIcons::pictureAsPdf);
        for (const char* icon : {"exportExcelEntryIcon", "exportPdfEntryIcon"})
            QCOMPARE(_host->findChild<QLabel*>(icon)->palette().color(QPalette::WindowText),
                     reportAccent);
        // At the bottom, across the window, no taller than its content.
        QCOMPARE(sheet()->geometry().bottom(), _host->rect().bottom());
        QCOMPARE(sheet()->width(), _host->width());
        // With the host 600 high, the sheet has to stay under 300.
        QVERIFY(sheet()->height() < _host->height() / 2);

        QVERIFY(QDir().mkpath(Screenshot::dir()));
        QVERIFY(_host->grab().save(Screenshot::dir() + "/export_format_picker.png"));
        // Closing the sheet from outside counts as no choice and lets the picker end, so the wait
        // below can succeed.
        QVERIFY(_navigator->closeView(sheet()));
        QVERIFY(task.wait());
    }

    void onlyTheChosenActionRuns_data() {
        QTest::addColumn<QString>("entry");  // empty: the sheet is dismissed on its shade
        QTest::addColumn<int>("excelRuns");
        QTest::addColumn<int>("pdfRuns");
        QTest::newRow("excel") << "exportExcelEntry" << 1 << 0;
        QTest::newRow("pdf") << "exportPdfEntry" << 0 << 1;
        QTest::newRow("dismissed") << "" << 0 << 0;
    }
    void onlyTheChosenActionRuns() {
        QFETCH(QString, entry);
        QFETCH(int, excelRuns);
        QFETCH(int, pdfRuns);
        int excel = 0;
        int pdf = 0;
        // Stays -1 when no action runs, as in the dismissed row, and the depth check at the end is
        // then left out.
        int depthWhenRun = -1;
        Navigator* navigator = _navigator.get();
        auto task = startTask(showExportFormatPicker(
            reportAccent,
            [&] {
                ++excel;
                depthWhenRun = navigator->depth();
            },
            [&] {
                ++pdf;
                depthWhenRun = navigator->depth();
            }));
        QVERIFY(sheet());
        if (entry.isEmpty()) {
            // The point lies near the shade's top left corner, clear of the sheet, which stands at
            // the bottom of the window.
            QTest::mouseClick(_host->findChild<QWidget*>("navigatorShade"), Qt::LeftButton, {},
                              QPoint(5, 5));
        } else {
            auto* button = _host->findChild<QPushButton*>(entry);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The counts and the depth are read only once the task has ended, so an action that runs
        // late is still counted.
        QVERIFY(task.wait());
        QCOMPARE(excel, excelRuns);
        QCOMPARE(pdf, pdfRuns);
        QCOMPARE(_navigator->depth(), 1);
        // The sheet was closed before the action ran.
        if (excelRuns + pdfRuns > 0) QCOMPARE(depthWhenRun, 1);
    }
};

}  // namespace ExportFormatPickerTest

QTEST_MAIN(ExportFormatPickerTest::TestExportFormatPicker)
#include "tst_export_format_picker.moc"
