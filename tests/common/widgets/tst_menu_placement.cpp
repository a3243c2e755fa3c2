/*
 * An overflow menu is opened from a button placed in a corner of a small window, and its geometry
 * is compared with the window and the button in screen coordinates. The data rows choose the
 * corner and say whether the menu must open above the button.
 */
#include <QtTest>

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "common/widgets/menu_placement.h"

namespace MenuPlacementTest {

// An overflow menu opened from a button of the window's edge stays inside the window.
class TestMenuPlacement final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMenuStaysInsideTheWindow_data() {
        QTest::addColumn<Qt::Alignment>("where");
        QTest::addColumn<bool>("above");
        QTest::newRow("top right, as an app bar's ⋮")
            << Qt::Alignment(Qt::AlignRight | Qt::AlignTop) << false;
        QTest::newRow("top left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << false;
        QTest::newRow("bottom right: opens above")
            << Qt::Alignment(Qt::AlignRight | Qt::AlignBottom) << true;
    }
    void theMenuStaysInsideTheWindow() {
        QFETCH(Qt::Alignment, where);
        QFETCH(bool, above);
        QWidget window;
        window.resize(480, 360);
        auto* row = new QHBoxLayout(&window);
        auto* dots = new QToolButton(&window);
        dots->setText(QStringLiteral("⋮"));
        row->addWidget(dots, 0, where);
        window.show();
        // The positions compared below need a window that is really on screen and laid out, so the
        // case waits for that before it opens the menu.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* menu = new QMenu(&window);
        // The menu deletes itself when closed, so its geometry is read before close() and the
        // pointer is not used afterwards.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const char* text : {"Movimentos", "Histórico", "Pré-vendas pendentes",
                                 "Vendas na maquininha", "Fechar Caixa"})
            menu->addAction(QString::fromUtf8(text));
        popupUnder(menu, dots);
        QTRY_VERIFY(menu->isVisible());
        const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
        const QRect shown = menu->geometry();
        QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("menu %1,%2 %3x%4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
        const QRect button(dots->mapToGlobal(QPoint(0, 0)), dots->size());
        // QRect::bottom() is the last row inside the rectangle, so a strictly smaller value means
        // that the menu ends above the button without overlapping it. In the rows with false the
        // menu must not lie wholly above.
        QCOMPARE(shown.bottom() < button.top(), above);
        if (where.testFlag(Qt::AlignRight)) QCOMPARE(shown.right(), button.right());
        menu->close();
    }
};

}  // namespace MenuPlacementTest

QTEST_MAIN(MenuPlacementTest::TestMenuPlacement)
#include "tst_menu_placement.moc"
