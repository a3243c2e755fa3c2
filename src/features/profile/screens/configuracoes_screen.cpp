/*
 * Draws the settings page as titled groups of rows and carries out what a tap on a row asks for.
 * The owners' state is gathered into facts, SettingsRows turns those into sections, and rebuild()
 * makes one widget per row. A tap goes through runAction() to the owning controller or opens
 * another page or sheet. When one of the followed controllers notifies, the whole list is thrown
 * away and drawn again, so a row need not update itself.
 */
#include "features/profile/screens/configuracoes_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/switch_button_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/customize_nav_screen.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/logger/screens/log_viewer_screen.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/settings_rows.h"
#include "features/profile/widgets/settings_shared_widgets.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_version.h"
#include "util/messages.h"

namespace {

// The glyph depends on the action alone, except for the home view row, whose icon follows the
// layout in use: viewKanban while kanban is true, viewSidebar otherwise.
QString settingsRowGlyph(SettingsAction action, bool kanban) {
    switch (action) {
        case SettingsAction::toggleDarkMode:
            return MaterialIcons::darkMode;
        case SettingsAction::accentColor:
            return MaterialIcons::palette;
        case SettingsAction::toggleNotification:
            return MaterialIcons::notifications;
        case SettingsAction::customizeNavigation:
            return MaterialIcons::tune;
        case SettingsAction::homeViewMode:
            return kanban ? MaterialIcons::viewKanban : MaterialIcons::viewSidebar;
        case SettingsAction::toggleAdvancedPrint:
            return MaterialIcons::print;
        case SettingsAction::deviceSessions:
            return MaterialIcons::devices;
        case SettingsAction::logViewer:
            return MaterialIcons::article;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new action here. A value outside the enum gets a null string.
    return {};
}

// These object names let a row be found with findChild or matched by a style sheet, independently
// of its displayed text, so changing one affects whatever looks it up.
QString settingsRowName(SettingsAction action) {
    switch (action) {
        case SettingsAction::toggleDarkMode:
            return QStringLiteral("darkModeRow");
        case SettingsAction::accentColor:
            return QStringLiteral("accentColorTile");
        case SettingsAction::toggleNotification:
            return QStringLiteral("notificationRow");
        case SettingsAction::customizeNavigation:
            return QStringLiteral("customizeNavRow");
        case SettingsAction::homeViewMode:
            return QStringLiteral("homeViewModeRow");
        case SettingsAction::toggleAdvancedPrint:
            return QStringLiteral("advancedPrintRow");
        case SettingsAction::deviceSessions:
            return QStringLiteral("deviceSessionsRow");
        case SettingsAction::logViewer:
            return QStringLiteral("logViewerRow");
    }
    return {};
}

// The bar items the signed-in user is offered; everything for the owner or with nobody known.
NavAccess navAccessOf(AuthController* auth) {
    if (!auth) return {};
    // The employee flag is read once, here, while the module check asks the controller again on
    // each call. The lambda keeps the plain auth pointer, so the controller has to outlive the
    // NavAccess.
    return {auth->isEmployee(), [auth](const QString& module) { return auth->canAccess(module); }};
}

// The factory is taken by value because the caller returns while the page may still be open; a
// reference would then point at a dead local.
QCoro::Task<> openSettingsPage(ViewFactory factory) {
    co_await Navigation::showView(ViewKind::page, std::move(factory));
}

}  // namespace

ConfiguracoesScreen::ConfiguracoesScreen(bool embedded, ProfileScreenDeps owners, QWidget* parent)
    : QWidget(parent), _owners(owners) {
    setObjectName(QStringLiteral("configuracoesScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The back arrow is the opposite of embedded: a dashboard slot has no page to go back to.
    _appBar = empresaAppBar(QStringLiteral("Configurações"), !embedded, this);
    page->addWidget(_appBar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("configuracoesScroll"));
    // The canvas follows the viewport's width; otherwise it would stay at its own size and the
    // rows would not stretch with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget(scroll);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    canvas->setAttribute(Qt::WA_StyledBackground);
    auto* centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(16, 8, 16, 16);
    _content = new QWidget(canvas);
    // The side margins take 16 + 16, so the column grows with the canvas up to a canvas width of
    // 1202 and then stays at 1170.
    _content->setMaximumWidth(maxContentWidth);
    _contentLayout = new QVBoxLayout(_content);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->setSpacing(8);
    centre->addWidget(_content, 1, Qt::AlignTop);
    scroll->setWidget(canvas);
    page->addWidget(scroll, 1);

    // Each owner's notification redraws the rows; several in one turn redraw once.
    new ControllerFollower(
        this, {_owners.theme, _owners.profile, _owners.homeView, _owners.advancedPrint},
        [this] { rebuild(); });
    // The follower answers later notifications only, so the first set of rows is drawn directly.
    rebuild();
}

ConfiguracoesScreen::~ConfiguracoesScreen() = default;

QStringList ConfiguracoesScreen::sectionTitles() const {
    return _sectionTitles;
}

QStringList ConfiguracoesScreen::rowTexts() const {
    return _rowTexts;
}

// Redraws everything below the app bar from the owners' present state. The two text lists are
// emptied and refilled in the same pass as the widgets, which keeps sectionTitles() and rowTexts()
// equal to what is on screen.
void ConfiguracoesScreen::rebuild() {
    // The tapped row may be among the old ones: it goes once its click has been handled.
    clearLayout(_contentLayout, ClearedWidgets::takenOutAtOnce);
    _sectionTitles.clear();
    _rowTexts.clear();

    // An owner that is absent counts as "off" for its fact, with one exception: notifications
    // count as on when there is no profile controller.
    SettingsFacts facts;
    facts.isEmployee = _owners.auth && _owners.auth->isEmployee();
    facts.darkMode = _owners.theme && _owners.theme->darkTheme();
    facts.notificationOn = !_owners.profile || _owners.profile->isNotificationActive();
    facts.kanban = _owners.homeView && _owners.homeView->isKanban();
    facts.advancedPrint = _owners.advancedPrint && _owners.advancedPrint->isEnabled();

    for (const SettingsSection& section : SettingsRows::sections(facts)) {
        _sectionTitles.append(section.title);
        auto* title = new QLabel(section.title.toUpper(), _content);
        title->setObjectName(QStringLiteral("settingsSectionTitle"));
        QFont font = robotoMedium(12);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        title->setFont(font);
        title->setProperty("themeRole", QStringLiteral("disabledText"));
        title->setContentsMargins(4, 12, 4, 2);
        _contentLayout->addWidget(title);
        for (const SettingsRow& row : section.rows) {
            _rowTexts.append(row.text);
            // The accent row gets its own tile, which needs a theme controller by reference. With
            // no theme the row falls through to the ordinary widget below, and its tap then
            // reaches the accentColor case of runAction().
            if (row.action == SettingsAction::accentColor && _owners.theme) {
                _contentLayout->addWidget(
                    new AccentColorSettingTile(*_owners.theme, _owners.profile, _content));
                continue;
            }
            // The header does not declare SettingsAction, so the action travels as an int and
            // runAction() casts it back. It is copied into the lambda because row ends with the
            // loop.
            const int action = static_cast<int>(row.action);
            // The optional tells the widget which kind of row it is: a value draws a switch in
            // that position, while nullopt makes a plain row. A switch that is off is therefore
            // optional(false), not nullopt.
            auto* widget = new SwitchButtonWidget(
                settingsRowGlyph(row.action, facts.kanban), row.text,
                [this, action] { runAction(action); },
                row.hasSwitch ? std::optional<bool>(row.switchOn) : std::nullopt, _content);
            widget->setObjectName(settingsRowName(row.action));
            _contentLayout->addWidget(widget);
        }
    }

    // The splash learns the version when it asks for the configuration; before that, or without a
    // splash, the running program's own is the same number.
    QString version = _owners.config ? _owners.config->appVersion() : QString();
    if (version.isEmpty()) version = runningAppVersion();
    // The label is made anew on each redraw, so a pointer taken from versionLabel() is good only
    // until the next one. For version 1.2.3 the text is the translated word followed by ": 1.2.3".
    _version = new QLabel(
        Messages::text(QStringLiteral("version")) + QStringLiteral(": ") + version, _content);
    _version->setObjectName(QStringLiteral("versionText"));
    _version->setFont(robotoRegular(13));
    _version->setProperty("themeRole", QStringLiteral("disabledText"));
    _version->setAlignment(Qt::AlignCenter);
    _version->setContentsMargins(0, 24, 0, 8);
    _contentLayout->addWidget(_version);
    // The stretch takes up spare height, so that the rows keep their natural size at the top.
    _contentLayout->addStretch(1);
}

// Carries out a row's action. Nothing here touches the row widgets: a change reaches the screen
// when the owner notifies and the follower calls rebuild(). Cases that need an absent owner do
// nothing.
void ConfiguracoesScreen::runAction(int action) {
    switch (static_cast<SettingsAction>(action)) {
        case SettingsAction::toggleDarkMode:
            if (_owners.theme) _owners.theme->toggleTheme();
            break;
        case SettingsAction::accentColor:
            runDetached(showAccentColorPicker(_owners.theme, _owners.profile),
                        QStringLiteral("cor do tema"));
            break;
        // The new value is the opposite of what the controller holds at the tap, not of what the
        // row showed when it was drawn.
        case SettingsAction::toggleNotification:
            if (_owners.profile)
                _owners.profile->setNotificationActive(!_owners.profile->isNotificationActive());
            break;
        case SettingsAction::customizeNavigation:
            if (NavCustomizationController* nav = _owners.nav) {
                // The page is built later by the factory, and the controller could be gone by
                // then. The QPointer turns null in that case and the factory returns no widget
                // instead of using a dead reference.
                const QPointer<NavCustomizationController> held(nav);
                const NavAccess access = navAccessOf(_owners.auth);
                ViewFactory screen = [held, access]() -> QWidget* {
                    return held ? new CustomizeNavScreen(*held, access) : nullptr;
                };
                runDetached(openSettingsPage(std::move(screen)),
                            QStringLiteral("personalizar navegação"));
            }
            break;
        case SettingsAction::homeViewMode:
            runDetached(showViewModeSheet(_owners.homeView),
                        QStringLiteral("visualização da home"));
            break;
        case SettingsAction::toggleAdvancedPrint:
            if (_owners.advancedPrint)
                runDetached(_owners.advancedPrint->toggle(), QStringLiteral("impressão avançada"));
            break;
        case SettingsAction::deviceSessions:
            Navigation::toNamed(SettingsRows::deviceSessionsRoute);
            break;
        case SettingsAction::logViewer: {
            // Guarded for the same reason as the navigation controller, but here the screen is
            // built either way and receives a null theme if the controller is gone.
            const QPointer<ThemeController> theme(_owners.theme);
            ViewFactory screen = [theme] { return new LogViewerScreen(theme.data()); };
            runDetached(openSettingsPage(std::move(screen)), QStringLiteral("logs do sistema"));
            break;
        }
    }
}
