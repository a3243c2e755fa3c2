/*
 * Draws the menu sheet and hands tapped entries on to be run. The constructor builds the fixed
 * frame of header, search field and scroll area once; rebuild() then refills the list from fresh
 * facts whenever the query or a followed controller changes. A tap goes from a row to onTapped(),
 * which either shows a message and keeps the sheet open or closes the sheet and starts a detached
 * task. That task works through the free functions here, so it does not depend on the closed
 * screen.
 */
#include "features/menu/screens/menu_screen.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/layout_clearing.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/widgets/bottom_nav_item_widget.h"
#include "features/menu/helpers/main_menu.h"
#include "features/menu/helpers/menu_actions.h"
#include "features/menu/screens/menu_routes.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

// The question before the log-out, with "yes" on the left.
QWidget* makeLogoutQuestion() {
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("logoutDialog"));
    dialog->setProperty("themeRole", QStringLiteral("dialog"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    auto* picture = new QLabel(dialog);
    picture->setObjectName(QStringLiteral("logoutPicture"));
    picture->setAlignment(Qt::AlignCenter);
    // The pixmap is null when the picture cannot be loaded, and an icon from the font at the same
    // size of 50 takes its place.
    if (QPixmap support(AppAssets::path(QStringLiteral("assets/image/support.png")));
        !support.isNull()) {
        picture->setPixmap(support.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        picture->setText(MaterialIcons::supportAgent);
        picture->setFont(AppFonts::iconFont(50));
        picture->setProperty("themeRole", QStringLiteral("accentIcon"));
    }
    layout->addWidget(picture);
    auto* question = new QLabel(Messages::text(QStringLiteral("are_you_sure_to_logout")), dialog);
    question->setObjectName(QStringLiteral("logoutQuestion"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    question->setFont(robotoMedium(16));
    question->setProperty("themeRole", QStringLiteral("bodyText"));
    layout->addWidget(question);
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton(Messages::text(QStringLiteral("yes")), dialog);
    yes->setObjectName(QStringLiteral("logoutYes"));
    yes->setProperty("themeRole", QStringLiteral("textButton"));
    auto* no = new QPushButton(Messages::text(QStringLiteral("no")), dialog);
    no->setObjectName(QStringLiteral("logoutNo"));
    no->setProperty("themeRole", QStringLiteral("primaryButton"));
    no->setMinimumHeight(40);
    buttons->addWidget(yes, 1);
    buttons->addWidget(no, 1);
    layout->addLayout(buttons);
    // The guarded pointer becomes null when the dialog is destroyed, so a click handled late does
    // not pass a dead widget to the navigator. The second argument of closeView becomes the result
    // that askBeforeLogout awaits.
    QPointer<QWidget> self(dialog);
    QObject::connect(yes, &QPushButton::clicked, dialog, [self] {
        if (self) Navigation::closeView(self, true);
    });
    QObject::connect(no, &QPushButton::clicked, dialog, [self] {
        if (self) Navigation::closeView(self, false);
    });
    return dialog;
}

// The factories below are named, not made in the awaited calls: GCC 12 destroys a temporary
// std::function argument of an awaited call twice.
QCoro::Task<bool> askBeforeLogout() {
    ViewFactory question = &makeLogoutQuestion;
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, std::move(question));
    // A dialog that closes without a boolean answer leaves an invalid QVariant, which converts to
    // false. Only "yes" therefore leads to the log-out.
    co_return answer.toBool();
}

// A screen an entry opens directly that no feature serves yet opens the navigator's empty page,
// which the back action closes.
QCoro::Task<> openMenuScreen(MenuDirectScreen screen) {
    // The factory is looked up at the moment of opening, so a screen registered after the menu was
    // built is still found.
    ViewFactory factory = MenuDirectScreens::factoryOf(screen);
    co_await Navigation::showView(ViewKind::page, std::move(factory));
}

}  // namespace

// The owners are kept as pointers and read again on each rebuild. The list and its layout have to
// exist before the first rebuild() at the end, which fills them.
MenuScreen::MenuScreen(MainMenuOwners owners, QWidget* parent) : QWidget(parent), _owners(owners) {
    setObjectName(QStringLiteral("menuScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("menuPanel"));
    panel->setProperty("themeRole", QStringLiteral("card"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setMaximumWidth(maxPanelWidth);
    outer->addWidget(panel, 1, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);

    auto* handle = new QFrame(panel);
    handle->setObjectName(QStringLiteral("menuDragHandle"));
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    layout->addWidget(handle, 0, Qt::AlignHCenter);

    auto* header = new QHBoxLayout;
    auto* back = new QToolButton(panel);
    back->setObjectName(QStringLiteral("menuBackButton"));
    back->setProperty("themeRole", QStringLiteral("iconButton"));
    back->setFont(AppFonts::iconFont(22));
    back->setText(MaterialIcons::arrowBack);
    back->setFixedSize(40, 40);
    connect(back, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    header->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Menu"), panel);
    title->setObjectName(QStringLiteral("menuTitleLabel"));
    title->setFont(robotoBold(24));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    header->addWidget(title, 1);
    layout->addLayout(header);

    _search = new QLineEdit(panel);
    _search->setObjectName(QStringLiteral("menuSearch"));
    _search->setPlaceholderText(MainMenu::searchHint);
    _search->setClearButtonEnabled(true);
    _search->setMinimumHeight(40);
    _search->setFont(robotoRegular(14));
    _search->addAction(
        QIcon(BottomNavItemWidget::picture(std::nullopt, MaterialIcons::search,
                                           palette().color(QPalette::PlaceholderText), 20)),
        QLineEdit::LeadingPosition);
    // The query is stored as well as used, so that a rebuild started by a controller keeps the
    // text the user has typed. The search field lies outside the rebuilt list and so keeps its
    // focus and cursor while typing.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _query = text;
        rebuild();
    });
    layout->addWidget(_search);

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("menuScroll"));
    // Lets the list take the width of the viewport and grow in height with its rows, so that only
    // vertical scrolling is needed in the usual case.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _list = new QWidget(scroll);
    _list->setObjectName(QStringLiteral("menuList"));
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(8);
    scroll->setWidget(_list);
    layout->addWidget(scroll, 1);

    // These two controllers supply the bottom bar slots and the advanced print setting, both of
    // which add or remove entries. Changes in the other owners show up at the next rebuild,
    // whatever starts it.
    new ControllerFollower(this, {_owners.nav, _owners.advancedPrint}, [this] { rebuild(); });
    // Nothing above fills the list, so without this call the sheet would stay blank until the
    // first search or controller change.
    rebuild();
}

MenuScreen::~MenuScreen() = default;

QSize MenuScreen::sizeHint() const {
    // As tall as the window lets it; the sheet's host keeps it below the top.
    const QWidget* host = parentWidget();
    // Without a parent there is no height to follow, and 800 stands in for it.
    const int height = host ? host->height() : 800;
    return {maxPanelWidth, height};
}

void MenuScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus is set on each showing, not in the constructor, so the user can type a search as soon
    // as the sheet appears.
    _search->setFocus();
}

QList<MenuButtonWidget*> MenuScreen::entryRows() const {
    // The search goes through all levels below the list, which it must, since the rows sit inside
    // the section cards. Rows of an earlier build would be counted too if they were still children
    // of the list.
    return _list->findChildren<MenuButtonWidget*>();
}

QStringList MenuScreen::sectionTitles() const {
    QStringList out;
    for (const QLabel* label : _list->findChildren<QLabel*>(QStringLiteral("menuSectionTitle")))
        out.append(label->text());
    return out;
}

// Throws the whole list away and builds it again instead of comparing old and new entries.
// Pointers to rows from entryRows() must not be kept across a call.
void MenuScreen::rebuild() {
    clearLayout(_listLayout, ClearedWidgets::takenOutAtOnce);
    // One snapshot serves the filter and the rows, so both see the same login state.
    const MainMenuFacts facts = MainMenuFacts::of(_owners);
    const QList<MenuSection> sections = MainMenu::shown(facts, _query);
    // The loop below has nothing to do in this case, so the message is the only thing in the list.
    if (sections.isEmpty()) {
        auto* none = new QLabel(MainMenu::noMatchText, _list);
        none->setObjectName(QStringLiteral("menuNoMatch"));
        none->setAlignment(Qt::AlignCenter);
        none->setProperty("themeRole", QStringLiteral("hint"));
        none->setFont(robotoRegular(14));
        _listLayout->addWidget(none);
    }
    for (const MenuSection& section : sections) {
        if (section.title) {
            auto* title = new QLabel(*section.title, _list);
            title->setObjectName(QStringLiteral("menuSectionTitle"));
            title->setFont(robotoBold(19));
            title->setProperty("themeRole", QStringLiteral("primaryText"));
            _listLayout->addWidget(title);
        }
        auto* card = new QWidget(_list);
        card->setObjectName(QStringLiteral("menuSectionCard"));
        card->setProperty("themeRole", QStringLiteral("card"));
        card->setAttribute(Qt::WA_StyledBackground);
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (qsizetype i = 0; i < section.items.size(); ++i) {
            // Dividers go between rows and not at the edges: three items give two dividers, and a
            // single item gives none.
            if (i > 0) {
                auto* divider = new QFrame(card);
                divider->setProperty("themeRole", QStringLiteral("divider"));
                rows->addWidget(divider);
            }
            const MenuModel& item = section.items[i];
            // The log-out row is also told whether a user is signed in, because the same entry
            // serves both states: runMenuEntry asks first when signed in and otherwise goes on to
            // the sign-in page.
            auto* button = new MenuButtonWidget(item, item.isLogout, facts.isLoggedIn, card);
            connect(button, &MenuButtonWidget::tapped, this, &MenuScreen::onTapped);
            rows->addWidget(button);
        }
        _listLayout->addWidget(card);
    }
    // Takes up the height left over, so a short result stays at the top. It belongs to the layout,
    // and is added anew after each clearing.
    _listLayout->addStretch(1);
}

// The first two cases return with the sheet still open, so the user can pick something else.
// Log-out and open share the rest, since runMenuEntry tells them apart again by isLogout.
void MenuScreen::onTapped(const MenuModel& entry) {
    switch (MainMenu::tapOf(entry)) {
        case MenuTap::comingSoon:
            showCustomSnackBar(MainMenu::comingSoonText, false);
            return;
        case MenuTap::blocked:
            showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
            return;
        case MenuTap::logout:
        case MenuTap::open:
            break;
    }
    // The sheet is closed before the entry is run, and runMenuEntry waits one turn of the event
    // loop before it opens anything.
    Navigation::closeView(this);
    MenuEntryActions actions;
    // All three are free functions and capture nothing of this screen, so the detached task can
    // call them after the sheet is gone. A lambda that captured this would not allow that.
    actions.openScreen = &openMenuScreen;
    actions.confirmLogout = &askBeforeLogout;
    actions.reopenMenu = &abrirMenuSheet;
    runDetached(runMenuEntry(entry, std::move(actions)), QStringLiteral("entrada do menu"));
}
