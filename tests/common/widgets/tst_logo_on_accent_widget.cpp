/*
 * Pixels of the tinted logo are compared with expected colours and opacities, first on a
 * five-pixel picture made in memory and then on the program's own asset. The palette's
 * HighlightedText colour supplies the ink, set directly in the first case and through the
 * application theme in the second. White in the source turns into transparency, so the accent
 * behind the logo shows through. The assets must be loaded before the cases run, which is why
 * main() is written out here.
 */
#include <QtTest>

#include <QApplication>
#include <QImage>

#include "common/widgets/application_theme.h"
#include "common/widgets/logo_on_accent_widget.h"
#include "support/program_assets.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"

namespace LogoOnAccentWidgetTest {

namespace {

// One row as the logo is drawn: nothing, the logo's green ink, a white cut-out, the anti-aliased
// edge between the two, and ink at half opacity.
QImage fixture() {
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0x3A, 0xA8, 0x43, 255));
    image.setPixel(2, 0, qRgba(255, 255, 255, 255));
    // This colour is the midpoint between the ink and white, channel by channel: (0x3A + 0xFF) / 2
    // rounds to 0x9D. Its tinted opacity should therefore come out near 128, and the case accepts
    // 81 to 179.
    image.setPixel(3, 0, qRgba(0x9D, 0xD4, 0xA1, 255));
    image.setPixel(4, 0, qRgba(0x3A, 0xA8, 0x43, 128));
    return image;
}

QPalette withHighlightedText(const QColor& colour) {
    QPalette palette;
    palette.setColor(QPalette::HighlightedText, colour);
    return palette;
}

}  // namespace

class TestLogoOnAccentWidget final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The style sheet belongs to the application and outlives a case, so it is cleared here to
    // keep one case's look out of the next.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void inkTakesTheTextColourAndWhiteIsLeftOpen_data() {
        QTest::addColumn<QColor>("text");
        QTest::newRow("black on a light accent") << QColor(Qt::black);
        QTest::newRow("white on a dark accent") << QColor(Qt::white);
    }
    void inkTakesTheTextColourAndWhiteIsLeftOpen() {
        QFETCH(QColor, text);
        LogoOnAccentWidget logo(fixture(), 1);
        logo.setPalette(withHighlightedText(text));
        const QImage tinted = logo.tinted().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(tinted.size(), QSize(5, 1));
        QCOMPARE(tinted.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(tinted.pixelColor(1, 0), text);
        QCOMPARE(tinted.pixelColor(2, 0).alpha(), 0);
        const QColor edge = tinted.pixelColor(3, 0);
        QVERIFY2(edge.alpha() > 80 && edge.alpha() < 180,
                 qPrintable(QString::number(edge.alpha())));
        // The edge must carry the pure text colour and differ in opacity alone; a remnant of green
        // or white here would show as a fringe on the accent.
        QCOMPARE(QColor(edge.red(), edge.green(), edge.blue()), text);
        QVERIFY(qAbs(tinted.pixelColor(4, 0).alpha() - 128) <= 1);
    }

    // The bar's logo on the program's own picture: the knife and fork, white in the picture,
    // are open to the accent, and the rest is drawn; a change of accent redraws it.
    void theProgramLogoKeepsItsCutOuts() {
        const QImage picture = AppAssets::image(QStringLiteral("assets/image/logo_completa.png"));
        QVERIFY(!picture.isNull());
        LogoOnAccentWidget logo(picture, 28);
        QCOMPARE(logo.sizeHint().height(), 28);
        // Adding half the height before the integer division rounds to the nearest pixel: a 307 by
        // 100 picture gives (8596 + 50) / 100 = 86.
        QCOMPARE(logo.sizeHint().width(),
                 (picture.width() * 28 + picture.height() / 2) / picture.height());
        // The square of the knife and fork is the left third of the picture.
        const QImage full = LogoOnAccentWidget(picture, picture.height()).tinted();
        int open = 0;
        int drawn = 0;
        const int side = picture.height();
        for (int y = side / 4; y < side * 3 / 4; ++y) {
            for (int x = side / 4; x < side * 3 / 4; ++x) {
                const int alpha = full.pixelColor(x, y).alpha();
                if (alpha == 0) ++open;
                if (alpha == 255) ++drawn;
            }
        }
        // The loops cover the middle half of the square in each direction. With a side of 100 they
        // visit 25 to 74, which is 50 * 50 = 2500 pixels, so more than 250 must be open and more
        // than 833 fully drawn.
        const int area = (side / 2) * (side / 2);
        QVERIFY2(open > area / 10, qPrintable(QStringLiteral("%1 of %2 open").arg(open).arg(area)));
        QVERIFY2(drawn > area / 3,
                 qPrintable(QStringLiteral("%1 of %2 drawn").arg(drawn).arg(area)));

        logo.resize(logo.sizeHint());
        logo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logo));
        applyApplicationTheme(buildLightTheme(QColor(0x3F, 0x51, 0xB5)));
        QCOMPARE(logo.inkColor(), QColor(Qt::white));
        applyApplicationTheme(buildDarkTheme(QColor(0x3A, 0xA8, 0x43)));
        QCOMPARE(logo.inkColor(), QColor(Qt::black));
        const QImage now = logo.tinted().convertToFormat(QImage::Format_ARGB32);
        int inkPixels = 0;
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                const QColor c = now.pixelColor(x, y);
                // Partly transparent pixels are passed over, since their colour can be off by
                // rounding; the count below proves that the loop did compare something.
                if (c.alpha() < 255) continue;
                ++inkPixels;
                QCOMPARE(QColor(c.red(), c.green(), c.blue()), QColor(Qt::black));
            }
        }
        QVERIFY(inkPixels > 0);
    }
};

}  // namespace LogoOnAccentWidgetTest

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramAssets::load(false);
    LogoOnAccentWidgetTest::TestLogoOnAccentWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logo_on_accent_widget.moc"
