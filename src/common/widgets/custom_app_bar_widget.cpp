#include "common/widgets/custom_app_bar_widget.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int sidePadding = 8;
constexpr int backButtonSide = 48;
// Between the title and whatever stands at either side of it.
constexpr int titleSpacing = 16;

}  // namespace

CustomAppBarWidget::CustomAppBarWidget(const QString& title, bool isBackButtonExist,
                                       std::function<void()> onBackPressed, QWidget* menuWidget,
                                       QWidget* parent)
    : QWidget(parent),
      _isBackButtonExist(isBackButtonExist),
      _onBackPressed(std::move(onBackPressed)),
      _menuWidget(menuWidget) {
    setObjectName(QStringLiteral("appBar"));
    setProperty("themeRole", QStringLiteral("appBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    _back = new QToolButton(this);
    _back->setObjectName(QStringLiteral("backButton"));
    _back->setProperty("themeRole", QStringLiteral("iconButton"));
    _back->setText(MaterialIcons::arrowBackIos);
    _back->setFont(AppFonts::iconFont(iconPixelSize));
    _back->setFixedSize(backButtonSide, backButtonSide);
    _back->setCursor(Qt::PointingHandCursor);
    // Decided when the bar is shown: only then is its page on the navigator's stack.
    _back->hide();
    connect(_back, &QToolButton::clicked, this, &CustomAppBarWidget::pressBack);

    _title = new QLabel(title, this);
    _title->setObjectName(QStringLiteral("appBarTitle"));
    _title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont titleFont = robotoRegular(titlePixelSize);
    titleFont.setWeight(QFont::DemiBold);
    _title->setFont(titleFont);
    _title->setAlignment(Qt::AlignCenter);
    _title->setTextFormat(Qt::PlainText);

    // The arrow and the action share one cell at its two ends; the title is placed by hand
    // (fitTitle) in the middle of the whole bar whatever stands at its sides.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(sidePadding, 0, sidePadding, 0);
    layout->addWidget(_back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (_menuWidget) {
        _menu = new QWidget(this);
        _menu->setObjectName(QStringLiteral("appBarMenu"));
        auto* menuLayout = new QHBoxLayout(_menu);
        menuLayout->setContentsMargins(0, 0, 0, 0);
        menuLayout->addWidget(_menuWidget);
        layout->addWidget(_menu, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    }

    _shadow = new QGraphicsDropShadowEffect(this);
    _shadow->setOffset(0, elevation / 2.0);
    _shadow->setBlurRadius(elevation * 3);
    _shadow->setColor(Qt::transparent);
    setGraphicsEffect(_shadow);
}

CustomAppBarWidget::~CustomAppBarWidget() = default;

QString CustomAppBarWidget::title() const {
    return _title->text();
}

void CustomAppBarWidget::setTitle(const QString& title) {
    _title->setText(title);
    fitTitle();
}

void CustomAppBarWidget::setShadowColor(const QColor& color) {
    _shadowColor = color;
    _shadow->setColor(color);
}

QSize CustomAppBarWidget::sizeHint() const {
    return {preferredWidth, barHeight};
}

void CustomAppBarWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateBackButton();
    // Over the page's content, which comes after it, so that the shadow falls on it.
    raise();
}

void CustomAppBarWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void CustomAppBarWidget::updateBackButton() {
    // The bar's page is the top of the stack: a page under it means more than one view. On the
    // first page of the program there is nothing to go back to.
    _back->setVisible(_isBackButtonExist && (Navigation::depth() > 1 || _backWithoutPageBelow));
    fitTitle();
}

void CustomAppBarWidget::setBackWithoutPageBelow(bool shown) {
    _backWithoutPageBelow = shown;
    updateBackButton();
}

void CustomAppBarWidget::fitTitle() {
    // Centred on the whole bar while that keeps it clear of the arrow and the action; a title
    // too long for that moves toward the shorter side rather than being cut, and only a title
    // longer than the whole gap between them is cut.
    const int left = sidePadding + (_back->isHidden() ? 0 : _back->width()) + titleSpacing;
    const int menu = _menu ? _menu->sizeHint().width() : 0;
    const int right = width() - sidePadding - menu - titleSpacing;
    const int room = qMax(0, right - left);
    const int text = _title->sizeHint().width();
    const int shown = qMin(text, room);
    int x = (width() - shown) / 2;
    x = qMax(x, left);
    x = qMin(x, right - shown);
    _title->setGeometry(x, 0, shown, height());
}

void CustomAppBarWidget::pressBack() {
    if (_onBackPressed) {
        _onBackPressed();
    } else {
        Navigation::back();
    }
}
