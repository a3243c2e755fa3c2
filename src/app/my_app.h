#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/snackbar_presenter.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "util/messages.h"

class QTimer;
class QTranslator;

struct MyAppOptions final {
    static inline const QString defaultInitialRoute = QStringLiteral("/splash?data=null");

    QString initialRoute = defaultInitialRoute;
    NavigatorHostOptions navigator;
    SnackbarTimings snackbars;
};

// The application window: the navigator's views, the snackbars over them, and the one theme and
// language in force. It follows the theme and language controllers, and tells AppLifecycle when
// it is minimised, hidden, restored or closed.
class MyApp final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyApp)

public:
    explicit MyApp(TranslationTable translations, MyAppOptions options = {},
                   QWidget* parent = nullptr);
    ~MyApp() override;

    Navigator& navigator() { return _navigator; }
    NavigatorHostWidget* navigatorHost() const { return _host; }
    SnackbarPresenter* snackbars() const { return _snackbars; }

    // The lifecycle event a change of the window's state means, if any.
    static std::optional<LifecycleState> lifecycleForWindowState(Qt::WindowStates before,
                                                                 Qt::WindowStates now);
    static std::optional<LifecycleState> lifecycleForApplicationState(Qt::ApplicationState state);

    // Where the window goes on a screen whose free area is `available`: the size and place kept at
    // the last close when they still fit (moved and shrunk into the area when they do not), else
    // the preferred size, shrunk to the area, in its middle. `frame` is what the window system
    // adds around the contents (title bar, borders); the whole frame stays inside the area.
    static QRect placement(const QRect& available, const std::optional<QRect>& saved,
                           const QSize& preferred, const QMargins& frame = {});
    static inline const QString geometryKey = QStringLiteral("window/geometry");
    static inline const QString maximizedKey = QStringLiteral("window/maximized");
    static constexpr QSize preferredSize{1280, 800};
    // A window manager puts its frame around the window a moment after it shows: that long, the
    // window keeps looking for the frame to fit it into the screen's free area.
    static constexpr int frameWaitMs = 5'000;
    static constexpr int frameLookMs = 50;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A back action (Escape, the keyboard's or the mouse's back button) that no screen took
    // closes the topmost view; the last page stays.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeOnScreen(const QMargins& frame);
    void closeTopView();
    // Places the window again, its frame counted, once the window system has given it one.
    void fitFrame();
    void saveGeometryToSettings() const;
    void applyTheme();
    void applyLocale();
    static void report(std::optional<LifecycleState> state);

    NavigatorHostWidget* _host = nullptr;
    SnackbarPresenter* _snackbars = nullptr;
    Navigator _navigator;
    std::unique_ptr<QTranslator> _qtTranslator;
    Get::Lease _navigatorLease;
    Get::Lease _snackbarLease;
    QString _translatorLocale;
    bool _placedWithFrame = false;
    QTimer* _frameWatch = nullptr;
    int _frameLooks = 0;
};
