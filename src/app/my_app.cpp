/*
 * The main window: it hosts the navigator's views and the snackbars, follows the theme and locale
 * controllers, remembers its place on the screen and turns window and application events into
 * lifecycle states. The constructor lends the navigator and snackbar sink to the Get container
 * before it opens the first route, and the destructor takes them back. Placement happens twice,
 * once without the window system's frame and once more when fitFrame() first learns its size;
 * _placedWithFrame marks the second as done.
 */
#include "app/my_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/wheel_focus_guard.h"
#include "features/language/controllers/localization_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace {

// The static's initialiser runs at the first call only, so a second window in the same process
// does not load the fonts again.
void loadFontsOnce() {
    static const bool loaded = [] {
        AppFonts::load();
        return true;
    }();
    Q_UNUSED(loaded);
}

}  // namespace

MyApp::MyApp(TranslationTable translations, MyAppOptions options, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(AppConstants::appName);
    // The frame is still unknown, so this first placement counts with none.
    placeOnScreen({});
    loadFontsOnce();
    WheelFocusGuard::install();
    Messages::install(std::move(translations));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("windowContent"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    _host = new NavigatorHostWidget(options.navigator, central);
    layout->addWidget(_host);
    setCentralWidget(central);

    // Host and navigator need each other, and both links must stand before offAllNamed() below
    // opens a view.
    _navigator.setHost(_host);
    _host->setNavigator(&_navigator);
    _navigatorLease = Get::lend<NavigatorInterface>(_navigator);

    _snackbars = new SnackbarPresenter(central, options.snackbars);
    _snackbarLease = Get::lend<SnackbarSink>(*_snackbars);

    // Looking the controllers up creates them: the window's first build is their first use.
    if (auto* theme = Get::tryFind<ThemeController>()) {
        connect(theme, &Controller::changed, this, &MyApp::applyTheme);
    } else {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Tema não registrado; usando o tema claro"),
                                  QString(), LogLevel::warning);
    }
    if (auto* localization = Get::tryFind<LocalizationController>()) {
        connect(localization, &Controller::changed, this, &MyApp::applyLocale);
    } else {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Idioma não registrado; usando pt-BR"), QString(),
                                  LogLevel::warning);
    }
    // The signals tell only of later changes, so the present state is applied by hand once.
    applyTheme();
    applyLocale();

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState state) { report(lifecycleForApplicationState(state)); });

    _navigator.offAllNamed(options.initialRoute);
}

MyApp::~MyApp() {
    // The program may end without a close (the update ends it): keep where the window was.
    if (_placedWithFrame || isVisible()) saveGeometryToSettings();
    // Both leases end while the lent objects still exist. The navigator is a member and is
    // destroyed before the base class deletes the child widgets, which is why it is parted from
    // its host here as well.
    _snackbarLease.release();
    _navigatorLease.release();
    if (_qtTranslator) QCoreApplication::removeTranslator(_qtTranslator.get());
    // The views go before the navigator that still lists them.
    _navigator.setHost(nullptr);
}

void MyApp::applyTheme() {
    // One theme only: the computer's own light or dark setting plays no part.
    const auto* controller = Get::tryFind<ThemeController>();
    const AppTheme theme = controller ? controller->theme() : ThemeController::defaultTheme();
    applyApplicationTheme(theme);
    setPalette(theme.palette());
}

void MyApp::applyLocale() {
    const auto* controller = Get::tryFind<LocalizationController>();
    // The controller alone sets the texts' locale; the window only follows it.
    const AppLocale locale = controller ? controller->locale() : Messages::fallbackLocale();
    setLayoutDirection(!controller || controller->isLtr() ? Qt::LeftToRight : Qt::RightToLeft);

    // The toolkit's own texts (dialog buttons and the like) in the supported locales; anything
    // else falls back on Brazilian Portuguese.
    const QString language = locale.languageCode.section(QLatin1Char('-'), 0, 0);
    // "en-US" is cut to "en" and gives en_US; "pt-BR" and "es" both give pt_BR.
    const QString qtLocale =
        language == QLatin1String("en") ? QStringLiteral("en_US") : QStringLiteral("pt_BR");
    // The controller may report a change that leaves the toolkit's language as it was. The locale
    // is noted before loading, so a failed load is not tried again until the language changes.
    if (qtLocale == _translatorLocale) return;
    _translatorLocale = qtLocale;
    if (_qtTranslator) QCoreApplication::removeTranslator(_qtTranslator.get());
    _qtTranslator = std::make_unique<QTranslator>();
    if (_qtTranslator->load(QStringLiteral("qtbase_") + qtLocale,
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(_qtTranslator.get());
    } else {
        _qtTranslator.reset();
    }
}

// Only a change of the minimised flag counts: going from minimised to maximised gives resumed,
// from normal to maximised nothing.
std::optional<LifecycleState> MyApp::lifecycleForWindowState(Qt::WindowStates before,
                                                             Qt::WindowStates now) {
    const bool wasMinimised = before.testFlag(Qt::WindowMinimized);
    const bool isMinimised = now.testFlag(Qt::WindowMinimized);
    if (!wasMinimised && isMinimised) return LifecycleState::hidden;
    if (wasMinimised && !isMinimised) return LifecycleState::resumed;
    return std::nullopt;
}

std::optional<LifecycleState> MyApp::lifecycleForApplicationState(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationSuspended:
            return LifecycleState::paused;
        case Qt::ApplicationHidden:
            return LifecycleState::hidden;
        case Qt::ApplicationInactive:
            return LifecycleState::inactive;
        case Qt::ApplicationActive:
            return LifecycleState::resumed;
    }
    return std::nullopt;
}

void MyApp::report(std::optional<LifecycleState> state) {
    if (state) AppLifecycle::instance().handleLifecycleState(*state);
}

void MyApp::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        report(lifecycleForWindowState(change->oldState(), windowState()));
    }
    QMainWindow::changeEvent(event);
}

void MyApp::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window system's frame is known once the window is shown, and under a window manager
    // only a moment later: place again then, so the title bar and borders fit as well.
    fitFrame();
    if (!_placedWithFrame && !_frameWatch) {
        _frameWatch = new QTimer(this);
        _frameWatch->setInterval(frameLookMs);
        connect(_frameWatch, &QTimer::timeout, this, [this] {
            // The watch gives up after frameWaitMs in all: with looks every 50 ms and a wait of
            // 1000 ms, the 20th is the last. Move and resize events can still complete the
            // placement later.
            if (++_frameLooks * frameLookMs >= frameWaitMs) _frameWatch->stop();
            fitFrame();
        });
        _frameWatch->start();
    }
    if (!isMinimized()) report(LifecycleState::resumed);
}

void MyApp::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitFrame();
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitFrame();
}

void MyApp::fitFrame() {
    if (_placedWithFrame || !isVisible() || isMaximized() || isFullScreen()) return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // A frame starting at (100, 100) around contents at (108, 131) gives a left margin of 8 and a
    // top margin of 31.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // No margins mean the frame is not known yet, or there is none; a later event or look tries
    // again.
    if (margins.isNull()) return;
    // Set before placing, because setGeometry() can send move and resize events that come back
    // into this method.
    _placedWithFrame = true;
    if (_frameWatch) _frameWatch->stop();
    placeOnScreen(margins);
}

// Works on the contents' rectangle, with room left for the frame. Available 1920x1040 at (0, 0)
// with margins 8, 31, 8, 8 leaves 1904x1001 at (8, 31); a saved 800x600 at (1800, 900) is then
// moved to (1112, 432).
QRect MyApp::placement(const QRect& available, const std::optional<QRect>& saved,
                       const QSize& preferred, const QMargins& frame) {
    const QRect area = available.marginsRemoved(frame);
    if (area.isEmpty()) return QRect(available.topLeft(), preferred);
    QRect window;
    // A saved place wholly outside the area, as after a screen was unplugged, is dropped together
    // with its size.
    if (saved && saved->isValid() && saved->intersects(area)) {
        window = *saved;
    } else {
        window = QRect(QPoint(), preferred);
        window.moveCenter(area.center());
    }
    // Once no larger than the area, the window can be pushed in at one edge without leaving at the
    // opposite one.
    window.setSize(window.size().boundedTo(area.size()));
    if (window.right() > area.right()) window.moveRight(area.right());
    if (window.bottom() > area.bottom()) window.moveBottom(area.bottom());
    if (window.left() < area.left()) window.moveLeft(area.left());
    if (window.top() < area.top()) window.moveTop(area.top());
    return window;
}

void MyApp::placeOnScreen(const QMargins& frame) {
    std::optional<QRect> saved;
    bool maximized = false;
    if (const auto* store = Get::tryFind<PreferencesStore>()) {
        const QStringList parts =
            store->getString(geometryKey).value_or(QString()).split(QLatin1Char(','));
        // The value is x, y, width and height; a missing setting splits into one empty part and is
        // ignored, as is one with a part that is not a number.
        if (parts.size() == 4) {
            bool ok[4] = {};
            const QRect rect(parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]),
                             parts[3].toInt(&ok[3]));
            if (ok[0] && ok[1] && ok[2] && ok[3]) saved = rect;
        }
        maximized = store->getBool(maximizedKey).value_or(false);
    }
    // On the second pass, with nothing saved, the window stays where it stands instead of being
    // centred again.
    if (_placedWithFrame && !saved) saved = geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), preferredSize);
    setGeometry(placement(available, saved, preferredSize, frame));
    // Only the first pass maximises. fitFrame() waits while the window is maximised, so the second
    // pass may follow the user's restoring it and must not undo that.
    if (maximized && !_placedWithFrame) setWindowState(windowState() | Qt::WindowMaximized);
}

void MyApp::saveGeometryToSettings() const {
    auto* store = Get::tryFind<PreferencesStore>();
    if (!store) return;
    // A maximised window keeps the size it had before, so that restoring it goes back there.
    const QRect rect = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    // An invalid rectangle leaves the last good one in the settings.
    if (rect.isValid()) {
        store->setString(geometryKey, QStringLiteral("%1,%2,%3,%4")
                                          .arg(rect.x())
                                          .arg(rect.y())
                                          .arg(rect.width())
                                          .arg(rect.height()));
    }
    store->setBool(maximizedKey, isMaximized());
}

void MyApp::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    report(LifecycleState::hidden);
}

void MyApp::closeEvent(QCloseEvent* event) {
    saveGeometryToSettings();
    QMainWindow::closeEvent(event);
    // A refused close leaves the window open, so detached is reported only once the base class has
    // let it through.
    if (event->isAccepted()) report(LifecycleState::detached);
}

void MyApp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        closeTopView();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MyApp::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        event->accept();
        closeTopView();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

// Shared by Escape, the Back key and the mouse's back button.
void MyApp::closeTopView() {
    // The topmost view closes as a tap beside it would: one that guards unsaved changes asks
    // first, one that must be answered stays.
    if (QWidget* top = _host->topView()) {
        // Found by its exact signature, so a view must declare requestDismiss() as a slot or
        // invokable method without parameters.
        if (top->metaObject()->indexOfMethod("requestDismiss()") >= 0) {
            QMetaObject::invokeMethod(top, "requestDismiss");
            return;
        }
        // A view without this property counts as dismissible; only an explicit false keeps it
        // open.
        const QVariant dismissible = top->property("barrierDismissible");
        if (dismissible.isValid() && !dismissible.toBool()) return;
    }
    _navigator.back();
}
