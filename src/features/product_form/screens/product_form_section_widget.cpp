/*
 * Builds a card with a clickable header and a body inside a clipping widget, and opens or closes
 * it by animating the clip's maximum height. A release on the header goes through the event filter
 * to toggle() and setOpen(), which flips _open at once and starts the animation. The finished
 * handler then reads _open to settle whether the clip stays visible, so isOpen() gives the target
 * state even while the height is still moving.
 */
#include "features/product_form/screens/product_form_section_widget.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

ProductFormSectionWidget::ProductFormSectionWidget(const QString& title, const QString& subtitle,
                                                   const QString& icon, bool open, QWidget* body,
                                                   QWidget* parent)
    : QWidget(parent), _open(open), _body(body) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setProperty("themeRole", QStringLiteral("card"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);

    _header = new QWidget(card);
    _header->setCursor(Qt::PointingHandCursor);
    // A plain QWidget has no clicked signal, so the filter watches its releases. Those on the
    // icon, texts and chevron arrive too, because plain labels pass mouse events on to their
    // parent.
    _header->installEventFilter(this);
    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* iconLabel = new QLabel(icon, _header);
    iconLabel->setFont(AppFonts::iconFont(24));
    iconLabel->setProperty("themeRole", QStringLiteral("accentIcon"));
    row->addWidget(iconLabel);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    _title = new QLabel(title, _header);
    _title->setFont(robotoBold(16));
    _title->setProperty("themeRole", QStringLiteral("bodyText"));
    auto* sub = new QLabel(subtitle, _header);
    sub->setWordWrap(true);
    sub->setProperty("themeRole", QStringLiteral("secondaryText"));
    texts->addWidget(_title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    _chevron = new QLabel(MaterialIcons::expandMore, _header);
    _chevron->setFont(AppFonts::iconFont(24));
    _chevron->setProperty("themeRole", QStringLiteral("secondaryText"));
    row->addWidget(_chevron);
    column->addWidget(_header);

    _bodyClip = new QWidget(card);
    auto* clip = new QVBoxLayout(_bodyClip);
    clip->setContentsMargins(0, 6, 0, 0);
    // Reparenting hands the body to the section, which destroys it along with its other children.
    _body->setParent(_bodyClip);
    clip->addWidget(_body);
    column->addWidget(_bodyClip);
    _bodyClip->setVisible(_open);
    _chevron->setText(_open ? MaterialIcons::expandLess : MaterialIcons::expandMore);

    _animation = new QVariantAnimation(this);
    _animation->setDuration(animationMs);
    _animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _bodyClip->setMaximumHeight(value.toInt()); });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        // Without lifting the cap, an open body that grows later would stay cut off at the height
        // measured when it was opened.
        _bodyClip->setMaximumHeight(QWIDGETSIZE_MAX);
        _bodyClip->setVisible(_open);
    });
}

ProductFormSectionWidget::~ProductFormSectionWidget() = default;

void ProductFormSectionWidget::setOpen(bool open) {
    if (_open == open) return;
    _open = open;
    // The chevron's half turn: the up chevron while open.
    _chevron->setText(_open ? MaterialIcons::expandLess : MaterialIcons::expandMore);
    // The 6 repeats the clip layout's top margin and must change with it: a body hint of 100 gives
    // 106.
    const int full = _body->sizeHint().height() + 6;
    // A stopped run does not emit finished, so a close interrupted by a reopening cannot hide the
    // body. The new run starts from 0 or the full height, not from the height reached.
    _animation->stop();
    // Needed in both directions: an opening body has to show while it grows, and a closing one is
    // hidden by the finished handler.
    _bodyClip->setVisible(true);
    _animation->setStartValue(_open ? 0 : full);
    _animation->setEndValue(_open ? full : 0);
    _animation->start();
}

bool ProductFormSectionWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _header && event->type() == QEvent::MouseButtonRelease) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
