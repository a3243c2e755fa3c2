#include <QtTest>

#include <qtestspontaneevent.h>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/widgets/wheel_focus_guard.h"

namespace WheelFocusGuardTest {

namespace {

// A turn of the wheel over the widget, as the window system hands it over: spontaneous, so the
// application passes what the widget leaves on to its parents.
void turnWheel(QWidget* over, int notches) {
    const QPoint local = over->rect().center();
    QWheelEvent event(local, over->mapToGlobal(local), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // As the window system's own: sendEvent would mark it as the program's.
    qApp->notify(over, &event);
}

// A long page that scrolls, with one control of each kind on it and a tall space below.
struct Page {
    Page() {
        area.resize(300, 200);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        elsewhere = new QPushButton(QStringLiteral("Salvar"), body);
        column->addWidget(elsewhere);
        combo = new QComboBox(body);
        combo->addItems({QStringLiteral("Versão 2.0"), QStringLiteral("Versão 3.0")});
        spin = new QSpinBox(body);
        spin->setRange(0, 100);
        spin->setValue(50);
        slider = new QSlider(Qt::Horizontal, body);
        slider->setRange(0, 100);
        slider->setValue(50);
        column->addWidget(combo);
        column->addWidget(spin);
        column->addWidget(slider);
        column->addSpacing(2000);
        area.setWidget(body);
        area.setWidgetResizable(true);
        area.show();
    }
    QWidget* control(const QString& kind) const {
        if (kind == QLatin1String("combo")) return combo;
        if (kind == QLatin1String("spin")) return spin;
        return slider;
    }
    int value(const QString& kind) const {
        if (kind == QLatin1String("combo")) return combo->currentIndex();
        if (kind == QLatin1String("spin")) return spin->value();
        return slider->value();
    }

    QScrollArea area;
    QPushButton* elsewhere = nullptr;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
    QSlider* slider = nullptr;
};

}  // namespace

class TestWheelFocusGuard final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WheelFocusGuard::install(); }

    void theWheelChangesOnlyTheFocusedControl_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        for (const char* kind : {"combo", "spin", "slider"}) {
            QTest::addRow("%s, not focused: the page scrolls", kind) << kind << false;
            QTest::addRow("%s, focused: the value changes", kind) << kind << true;
        }
    }
    void theWheelChangesOnlyTheFocusedControl() {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(&page.area));
        QWidget* control = page.control(kind);
        QWidget* focus = focused ? control : page.elsewhere;
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        const int before = page.value(kind);
        QCOMPARE(page.area.verticalScrollBar()->value(), 0);
        turnWheel(control, 1);
        QCOMPARE(page.value(kind) != before, focused);
        QCOMPARE(page.area.verticalScrollBar()->value() > 0, !focused);
        // The turn gave the control no focus of its own.
        QCOMPARE(control->hasFocus(), focused);
    }

    // Outside a scrolling page there is nothing else for the wheel to move.
    void aControlOutsideAPageKeepsItsWheel() {
        QComboBox alone;
        alone.addItems({QStringLiteral("a"), QStringLiteral("b")});
        alone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alone));
        turnWheel(&alone, 1);
        QCOMPARE(alone.currentIndex(), 1);
    }
};

}  // namespace WheelFocusGuardTest

QTEST_MAIN(WheelFocusGuardTest::TestWheelFocusGuard)
#include "tst_wheel_focus_guard.moc"
