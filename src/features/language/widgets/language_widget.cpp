/*
 * Draws one language tile and turns a press on it into two calls on the controller. The tile
 * doesn't store whether it is selected: refresh compares its index with the controller's
 * selection. The tile that loses the mark therefore needs a refresh too, which LanguageScreen
 * gives all its tiles when the controller changes.
 */
#include "features/language/widgets/language_widget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "features/language/controllers/localization_controller.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

LanguageWidget::LanguageWidget(LanguageModel language, LocalizationController& controller,
                               int index, QWidget* parent)
    : QWidget(parent), _language(std::move(language)), _controller(controller), _index(index) {
    setObjectName(QStringLiteral("languageTile%1").arg(index));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(140);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addStretch(1);

    auto* flag = new QLabel(this);
    flag->setObjectName(QStringLiteral("languageFlag"));
    flag->setFixedSize(64, 64);
    flag->setAlignment(Qt::AlignCenter);
    flag->setProperty("themeRole", QStringLiteral("flagFrame"));
    const QPixmap picture(AppAssets::path(_language.imageUrl));
    // Fits the picture into 56 by 56 inside the 64 pixel box and keeps its proportions: 112 by 84
    // becomes 56 by 42.
    if (!picture.isNull())
        flag->setPixmap(picture.scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(flag, 0, Qt::AlignHCenter);

    auto* name = new QLabel(_language.languageName, this);
    name->setObjectName(QStringLiteral("languageName"));
    name->setFont(robotoMedium(14));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // Kept out of the layout so that it can lie over the corner; resizeEvent places it.
    _check = new QLabel(MaterialIcons::checkCircle, this);
    _check->setObjectName(QStringLiteral("languageSelectedMark"));
    _check->setFont(AppFonts::iconFont(20));
    _check->setProperty("themeRole", QStringLiteral("accentIcon"));
    _check->setFixedSize(24, 24);
    refresh();
}

LanguageWidget::~LanguageWidget() = default;

void LanguageWidget::refresh() {
    _check->setVisible(_controller.selectedIndex() == _index);
}

void LanguageWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Moving off the tile before letting go cancels the press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // Each of the two calls notifies, so listeners run first with the new language and the old
        // index, then with both new.
        _controller.setLanguage({_language.languageCode, _language.countryCode});
        _controller.setSelectIndex(_index);
        refresh();
    }
    QWidget::mouseReleaseEvent(event);
}

void LanguageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Sits 6 pixels from the top and right edges: on a tile 200 wide, the 24 wide mark starts at
    // 170.
    _check->move(width() - _check->width() - 6, 6);
    _check->raise();
}
