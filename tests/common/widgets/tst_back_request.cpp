#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/back_request.h"

namespace BackRequestTest {

// A screen's requests to go back: the keys and the mouse button that ask for it, pressed on the
// screen or on a child that leaves them to it, reach the screen once and go no further; others,
// and those a child takes for itself, pass.
class TestBackRequest : public QObject {
    Q_OBJECT

private:
    // The window above the screen, which must not see a request the screen took.
    struct Window {
        QWidget window;
        QWidget* screen = nullptr;
        QPushButton* button = nullptr;
        QLineEdit* field = nullptr;
        int backs = 0;

        Window() {
            auto* outer = new QVBoxLayout(&window);
            screen = new QWidget(&window);
            outer->addWidget(screen);
            auto* inner = new QVBoxLayout(screen);
            button = new QPushButton(QStringLiteral("Salvar"), screen);
            field = new QLineEdit(screen);
            inner->addWidget(button);
            inner->addWidget(field);
            onBackRequest(screen, [this] { ++backs; });
            window.resize(300, 200);
            window.show();
        }
        QWidget* target(const QString& name) const {
            if (name == QLatin1String("button")) return button;
            if (name == QLatin1String("field")) return field;
            return screen;
        }
    };

    // Whether the window itself received the event after the screen's filter had its say.
    class Watcher final : public QObject {
    public:
        int seen = 0;

    protected:
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) ++seen;
            return false;
        }
    };

private Q_SLOTS:
    void keys_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("backs");
        QTest::newRow("Escape on the screen") << "screen" << int(Qt::Key_Escape) << 1;
        QTest::newRow("Back on the screen") << "screen" << int(Qt::Key_Back) << 1;
        QTest::newRow("Escape on a button") << "button" << int(Qt::Key_Escape) << 1;
        QTest::newRow("Escape in a text field") << "field" << int(Qt::Key_Escape) << 1;
        QTest::newRow("a letter on the screen") << "screen" << int(Qt::Key_A) << 0;
        QTest::newRow("Enter on the screen") << "screen" << int(Qt::Key_Return) << 0;
        // The field keeps its Backspace, which never asks to go back.
        QTest::newRow("Backspace in a text field") << "field" << int(Qt::Key_Backspace) << 0;
    }
    void keys() {
        QFETCH(QString, on);
        QFETCH(int, key);
        QFETCH(int, backs);
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        Watcher watcher;
        w.window.installEventFilter(&watcher);
        QTest::keyClick(w.target(on), Qt::Key(key));
        QCOMPARE(w.backs, backs);
        // A request taken never reaches the window; a letter on the screen is passed up to it.
        if (backs) QCOMPARE(watcher.seen, 0);
    }

    void mouseButtons_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("backs");
        QTest::newRow("back button on the screen") << "screen" << int(Qt::BackButton) << 1;
        QTest::newRow("back button on a button") << "button" << int(Qt::BackButton) << 1;
        // A text field takes every press of the mouse for itself.
        QTest::newRow("back button on a text field") << "field" << int(Qt::BackButton) << 0;
        QTest::newRow("left button on the screen") << "screen" << int(Qt::LeftButton) << 0;
        QTest::newRow("forward button on the screen") << "screen" << int(Qt::ForwardButton) << 0;
    }
    void mouseButtons() {
        QFETCH(QString, on);
        QFETCH(int, button);
        QFETCH(int, backs);
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        Watcher watcher;
        w.window.installEventFilter(&watcher);
        QTest::mousePress(w.target(on), Qt::MouseButton(button));
        QCOMPARE(w.backs, backs);
        if (backs) QCOMPARE(watcher.seen, 0);
        QTest::mouseRelease(w.target(on), Qt::MouseButton(button));
    }

    // Gone with its screen: a screen deleted takes its filter along.
    void goesWithTheScreen() {
        int backs = 0;
        auto* screen = new QWidget;
        onBackRequest(screen, [&backs] { ++backs; });
        QPointer<QObject> filter = screen->children().value(0);
        QVERIFY(filter);
        delete screen;
        QVERIFY(!filter);
        QCOMPARE(backs, 0);
    }
};

}  // namespace BackRequestTest

QTEST_MAIN(BackRequestTest::TestBackRequest)
#include "tst_back_request.moc"
