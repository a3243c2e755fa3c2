/*
 * Exercises small widget helpers on real Qt widgets and checks what a caller or user would notice:
 * which children remain, their texts and fonts, where they stand, and what a click sets off. A
 * slot ending in _data supplies rows to the slot it is named after, which runs once per row. Each
 * test builds its own top-level widget on the stack, so the tests share no state and children are
 * freed with that widget. The clearing tests look twice, before and after pending deletions are
 * delivered by hand.
 */
#include <QtTest>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"

namespace SmallControlsTest {

namespace {

// Deletions asked for with deleteLater() wait as events, and a plain processEvents() does not
// deliver them. Sending that event type explicitly does; the null receiver means for all objects.
void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestSmallControls final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both modes end with an empty host; the rows differ in whether the labels are still visible
    // children of it between the call and the deferred deletes.
    void clearLayout_data() {
        QTest::addColumn<ClearedWidgets>("mode");
        QTest::newRow("deleted later") << ClearedWidgets::deletedLater;
        QTest::newRow("taken out at once") << ClearedWidgets::takenOutAtOnce;
    }

    // A list's rows, one of them a row of two in a layout of its own: all of them go, the nested
    // ones too, and none before the event loop has its turn.
    void clearLayout() {
        QFETCH(ClearedWidgets, mode);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        // A QPointer turns null when its label is destroyed, so the checks below can tell a living
        // label from a deleted one without touching freed memory.
        QPointer<QLabel> first = new QLabel(QStringLiteral("a"), &host);
        column->addWidget(first);
        auto* row = new QHBoxLayout;
        QPointer<QLabel> left = new QLabel(QStringLiteral("b"), &host);
        QPointer<QLabel> right = new QLabel(QStringLiteral("c"), &host);
        row->addWidget(left);
        row->addWidget(right);
        column->addLayout(row);
        // The stretch is an item without a widget, so the column holds three kinds of item: a
        // label, a nested layout and a spacer. The count of 0 below covers them all.
        column->addStretch(1);
        // Labels in a host that is not shown are invisible in either mode; showing it gives the
        // visibility check its meaning.
        host.show();

        ::clearLayout(column, mode);

        QCOMPARE(column->count(), 0);
        QVERIFY(first && left && right);
        const bool out = mode == ClearedWidgets::takenOutAtOnce;
        // With "deleted later" the three labels are still found, so isEmpty() is false and so is
        // out; with "taken out at once" both are true.
        QCOMPARE(host.findChildren<QLabel*>().isEmpty(), out);
        for (const QPointer<QLabel>& label : {first, left, right})
            QCOMPARE(label->isVisible(), !out);
        runDeferredDeletes();
        QVERIFY(!first && !left && !right);
        QVERIFY(host.findChildren<QLabel*>().isEmpty());
    }

    // The button whose press empties the list it stands in lives to the end of its press.
    void clearLayoutFromTheHandlerOfOneOfItsButtons() {
        QFETCH(ClearedWidgets, mode);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* button = new QPushButton(QStringLiteral("Remover"), &host);
        column->addWidget(button);
        int pressed = 0;
        connect(button, &QPushButton::clicked, &host, [&pressed, column, mode] {
            ++pressed;
            ::clearLayout(column, mode);
        });
        // One click emits released and then clicked, so the two handlers bring the count to 2. The
        // host is the context object of both connections.
        connect(button, &QPushButton::released, &host, [&pressed] { ++pressed; });
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pressed, 2);
        // Only after mouseClick() has returned, with the button's own event handling finished, may
        // the button be destroyed.
        runDeferredDeletes();
        QVERIFY(host.findChildren<QPushButton*>().isEmpty());
    }
    // Qt Test finds rows by the slot's name, so this forwards to the table with the same two
    // modes.
    void clearLayoutFromTheHandlerOfOneOfItsButtons_data() { clearLayout_data(); }

    // What a label shows from the outside (a customer's name) is never read as markup.
    void themedLabelShowsPlainTextInItsStyle() {
        QWidget host;
        // Under Qt's default automatic format these tags would turn the name bold; the plain
        // format keeps them as visible characters.
        QLabel* label = themedLabel(QStringLiteral("<b>Zé</b>"),
                                    {"secondaryText", 13, QFont::Bold, TextWrap::words}, &host,
                                    QStringLiteral("name"));
        QCOMPARE(label->parent(), &host);
        QCOMPARE(label->objectName(), QStringLiteral("name"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->property("themeRole").toString(), QStringLiteral("secondaryText"));
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->font().weight(), QFont::Bold);
        QVERIFY(label->wordWrap());
        // Leaving out the weight and the wrap mode yields a label that does not wrap.
        QVERIFY(!themedLabel(QString(), {"hint", 12}, &host)->wordWrap());
    }

    // A glyph says nothing to a screen reader: the tooltip names the button.
    void glyphToolButtonIsNamedByItsTooltip() {
        QWidget host;
        QToolButton* history =
            glyphToolButton(QStringLiteral("\ue889"), "iconButton", 22, &host,
                            QStringLiteral("history"), QStringLiteral("Histórico"));
        QCOMPARE(history->objectName(), QStringLiteral("history"));
        QCOMPARE(history->toolTip(), QStringLiteral("Histórico"));
        QCOMPARE(history->accessibleName(), QStringLiteral("Histórico"));
        QCOMPARE(history->font().pixelSize(), 22);
        int taps = 0;
        // This helper takes no tooltip, so the button's stays empty; role and 32 by 32 size come
        // from the helper, not from the caller.
        QToolButton* back = squareGlyphButton(QStringLiteral("\ue5c4"), QStringLiteral("back"),
                                              &host, [&taps] { ++taps; });
        QCOMPARE(back->size(), QSize(32, 32));
        QCOMPARE(back->property("themeRole").toString(), QStringLiteral("iconButton"));
        QVERIFY(back->toolTip().isEmpty());
        host.show();
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void tapArea_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releasedAt");
        QTest::addColumn<int>("taps");
        QTest::newRow("left inside") << Qt::LeftButton << QPoint(10, 10) << 1;
        // The area is 100 wide in a host of 200, so x = 150 is still over the host but outside the
        // area, and the press made at x = 10 counts no tap.
        QTest::newRow("left dragged out") << Qt::LeftButton << QPoint(150, 10) << 0;
        QTest::newRow("right inside") << Qt::RightButton << QPoint(10, 10) << 0;
    }

    void tapArea() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releasedAt);
        QFETCH(int, taps);
        QWidget host;
        host.resize(200, 40);
        int tapped = 0;
        auto* area = new TapArea([&tapped] { ++tapped; }, &host);
        area->setGeometry(0, 0, 100, 40);
        host.show();
        QTest::mousePress(area, button, {}, QPoint(10, 10));
        QTest::mouseRelease(area, button, {}, releasedAt);
        QCOMPARE(tapped, taps);
    }

    void bottomSheetPanel_data() {
        QTest::addColumn<bool>("atBottom");
        QTest::newRow("at the bottom") << true;
        QTest::newRow("filling the view") << false;
    }

    // In a view taller than the panel asks, the panel stands at its bottom, or fills it.
    void bottomSheetPanel() {
        QFETCH(bool, atBottom);
        QWidget view;
        BottomSheetLook look;
        look.margins = {20, 8, 20, 20};
        look.atBottom = atBottom;
        const BottomSheetPanel sheet = setUpBottomSheet(&view, QStringLiteral("samplePanel"), look);
        sheet.column->addWidget(new QLabel(QStringLiteral("conteúdo"), sheet.panel));
        QCOMPARE(sheet.panel->objectName(), QStringLiteral("samplePanel"));
        QCOMPARE(sheet.panel->property("themeRole").toString(), QStringLiteral("bottomSheet"));
        QCOMPARE(sheet.column->contentsMargins(), QMargins(20, 8, 20, 20));
        // The handle sits at index 0 because the helper adds it before the caller's own content.
        // The cast gives null for anything but a QFrame, which the next check catches.
        auto* grip = qobject_cast<QFrame*>(sheet.column->itemAt(0)->widget());
        QVERIFY(grip);
        QCOMPARE(grip->objectName(), QStringLiteral("sheetHandle"));
        // The 300 spare pixels separate the two looks: a panel at its own height starts below the
        // top of the view, while one that fills it starts at 0. Both end at the same bottom edge.
        view.resize(400, sheet.panel->sizeHint().height() + 300);
        view.show();
        QTRY_VERIFY(sheet.panel->isVisible());
        QCOMPARE(sheet.panel->geometry().bottom(), view.rect().bottom());
        QCOMPARE(sheet.panel->geometry().top() > 0, atBottom);
    }
};

}  // namespace SmallControlsTest

// Creates the QApplication that widgets need and runs the slots. The .moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(SmallControlsTest::TestSmallControls)
#include "tst_small_controls.moc"
