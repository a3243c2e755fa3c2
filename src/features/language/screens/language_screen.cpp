/*
 * Lays out the language choice as an optional top bar, a scrolling body with logo and tiles, and a
 * footer with the save button that stays in place. The constructor makes the widgets with their
 * texts still empty; refresh fills them and runs again when the controller emits changed, so a
 * press on a tile translates the open screen. The tiles are made once, and layoutGrid only moves
 * them between columns as the width changes.
 */
#include "features/language/screens/language_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/language/controllers/language_selection.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/widgets/language_widget.h"
#include "helper/responsive_helper.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"
#include "util/messages.h"

LanguageScreen::LanguageScreen(bool fromMenu, LocalizationController& controller, QWidget* parent)
    : QWidget(parent), _fromMenu(fromMenu), _controller(controller) {
    setObjectName(QStringLiteral("languageScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Without this attribute a QWidget subclass that doesn't paint itself shows no style sheet
    // background.
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    if (_fromMenu) {
        _appBar = new CustomAppBarWidget(Messages::text(QStringLiteral("language")), true, {},
                                         nullptr, this);
        page->addWidget(_appBar);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("languageBody"));
    // Lets the body follow the viewport's width, which the grid's stretched columns share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* centring = new QHBoxLayout(body);
    centring->setContentsMargins(10, 10, 10, 10);
    auto* content = new QWidget(body);
    content->setMaximumWidth(maxContentWidth);
    centring->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);

    auto* logo = new QLabel(content);
    logo->setObjectName(QStringLiteral("languageLogo"));
    const QPixmap picture(AppAssets::path(QStringLiteral("assets/image/logo_completa.png")));
    // A picture that fails to load leaves the label empty. A narrow one is never enlarged: 150
    // pixels wide stays 150, while 600 becomes 200.
    if (!picture.isNull())
        logo->setPixmap(
            picture.scaledToWidth(qMin(picture.width(), 200), Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);

    _selectText = new QLabel(content);
    _selectText->setObjectName(QStringLiteral("selectLanguageText"));
    _selectText->setFont(robotoMedium(16));
    column->addWidget(_selectText);

    _grid = new QGridLayout;
    _grid->setSpacing(20);
    column->addLayout(_grid);
    const auto& languages = _controller.languages();
    // Each tile gets its place in the offered list, the number it later compares with the
    // controller's selectedIndex. The tiles enter the grid only in layoutGrid.
    for (int i = 0; i < languages.size(); ++i)
        _tiles.append(new LanguageWidget(languages[i], _controller, i, content));
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("languageFooter"));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(20, 10, 20, 20);
    footerColumn->setSpacing(10);
    _changeLaterText = new QLabel(footer);
    _changeLaterText->setObjectName(QStringLiteral("changeLanguageLaterText"));
    _changeLaterText->setProperty("themeRole", QStringLiteral("disabledText"));
    _changeLaterText->setFont(robotoRegular(12));
    _changeLaterText->setAlignment(Qt::AlignCenter);
    footerColumn->addWidget(_changeLaterText);
    _save = new CustomButtonWidget(
        QString(), [this] { saveSelectedLanguage(_controller, _fromMenu); }, footer);
    _save->setObjectName(QStringLiteral("saveButton"));
    footerColumn->addWidget(_save);
    page->addWidget(footer);

    // With the screen as the receiver, Qt drops the connection when the screen is destroyed, so a
    // later change can't reach a deleted one.
    connect(&_controller, &LocalizationController::changed, this, &LanguageScreen::refresh);
    refresh();
    // Places the tiles for the first time: _columns starts at 0, which no width gives, so the
    // early return doesn't apply.
    layoutGrid();
}

LanguageScreen::~LanguageScreen() = default;

int LanguageScreen::columnsForWidth(double width) {
    if (ResponsiveHelper::isDesktop(width)) return 4;
    if (ResponsiveHelper::isTab(width)) return 3;
    return 2;
}

void LanguageScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

void LanguageScreen::layoutGrid() {
    const int columns = columnsForWidth(width());
    // Most steps of a resize keep the column count and need no new placing.
    if (columns == _columns) return;
    _columns = columns;
    // removeWidget takes a tile out of the layout but doesn't delete it; its parent still owns it.
    for (auto* tile : _tiles) _grid->removeWidget(tile);
    // Fills row by row: with 3 columns, the tile at index 4 goes to row 1, column 1.
    for (int i = 0; i < _tiles.size(); ++i) _grid->addWidget(_tiles[i], i / columns, i % columns);
    // Goes over all four possible columns, since going from 4 to 2 must clear the stretch of
    // columns 2 and 3, which would otherwise keep their share of the width while empty.
    for (int c = 0; c < 4; ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void LanguageScreen::refresh() {
    if (_appBar) _appBar->setTitle(Messages::text(QStringLiteral("language")));
    _selectText->setText(Messages::text(QStringLiteral("select_language")));
    _changeLaterText->setText(Messages::text(QStringLiteral("you_can_change_language")));
    _save->setLabel(Messages::text(QStringLiteral("save")));
    for (auto* tile : _tiles) tile->refresh();
}
