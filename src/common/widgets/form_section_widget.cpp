/*
 * Builds a form section as a card with a header and an optional body, and paints by hand what
 * depends on its colours. The section draws the shadow around its card, and an event filter draws
 * the tinted tile behind the icon. Both colours arrive through property setters after
 * construction; the accent in use is the caller's if there is one, otherwise _primary, and the
 * setters refresh whatever shows it.
 */
#include "common/widgets/form_section_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/widgets/card_shadow.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

FormSectionWidget::FormSectionWidget(const QString& icon, const QString& title, QWidget* child,
                                     const std::optional<QString>& subtitle,
                                     std::optional<QColor> accentColor, QWidget* trailing,
                                     QWidget* parent)
    : QWidget(parent), _accent(accentColor) {
    setObjectName(QStringLiteral("formSection"));
    setProperty("themeRole", QStringLiteral("formSection"));
    auto* outer = new QVBoxLayout(this);
    // The space below the card belongs to the section itself, so the shadow painted in
    // paintEvent() has room there.
    outer->setContentsMargins(0, 0, 0, 15);
    _card = new QWidget(this);
    _card->setObjectName(QStringLiteral("formSectionCard"));
    _card->setProperty("themeRole", QStringLiteral("formSectionCard"));
    _card->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(_card);
    auto* column = new QVBoxLayout(_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(15, 15, 15, 15);
    header->setSpacing(0);
    _tile = new QWidget(_card);
    _tile->setObjectName(QStringLiteral("formSectionTile"));
    // The tile is a plain QWidget with no paint code of its own; eventFilter() paints it instead.
    _tile->installEventFilter(this);
    auto* tileLayout = new QHBoxLayout(_tile);
    tileLayout->setContentsMargins(8, 8, 8, 8);
    _icon = new QLabel(icon, _tile);
    _icon->setObjectName(QStringLiteral("formSectionIcon"));
    _icon->setFont(AppFonts::iconFont(20));
    tileLayout->addWidget(_icon);
    header->addWidget(_tile, 0, Qt::AlignVCenter);
    header->addSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* titleLabel = new QLabel(title, _card);
    titleLabel->setObjectName(QStringLiteral("formSectionTitle"));
    titleLabel->setProperty("themeRole", QStringLiteral("bodyText"));
    titleLabel->setFont(robotoMedium(16));
    // Left to itself, a QLabel guesses whether its text is rich text; plain text shows markup
    // characters as they were given.
    titleLabel->setTextFormat(Qt::PlainText);
    texts->addWidget(titleLabel);
    if (subtitle) {
        texts->addSpacing(2);
        _subtitle = new QLabel(*subtitle, _card);
        _subtitle->setObjectName(QStringLiteral("formSectionSubtitle"));
        _subtitle->setProperty("themeRole", QStringLiteral("disabledText"));
        _subtitle->setFont(robotoRegular(12));
        _subtitle->setTextFormat(Qt::PlainText);
        _subtitle->setWordWrap(true);
        texts->addWidget(_subtitle);
    }
    header->addLayout(texts, 1);
    if (trailing) {
        header->addSpacing(10);
        trailing->setParent(_card);
        header->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);
    if (child) {
        auto* body = new QVBoxLayout;
        body->setContentsMargins(15, 0, 15, 15);
        child->setParent(_card);
        body->addWidget(child);
        column->addLayout(body);
    }
    // Transparent until setShadowColor() brings a colour.
    _shadowColor = Qt::transparent;
}

FormSectionWidget::~FormSectionWidget() = default;

QColor FormSectionWidget::accentColor() const {
    return _accent.value_or(_primary);
}

// Passing the unchanged primary colour on recolours the icon and repaints the tile, without
// repeating those steps here.
void FormSectionWidget::setAccentColor(std::optional<QColor> color) {
    _accent = color;
    setPrimaryColor(_primary);
}

void FormSectionWidget::setPrimaryColor(const QColor& color) {
    _primary = color;
    // The icon follows the accent; a caller's colour is no theme role, so it is set here.
    QPalette palette = _icon->palette();
    palette.setColor(QPalette::WindowText, accentColor());
    _icon->setPalette(palette);
    _tile->update();
}

void FormSectionWidget::setShadowColor(const QColor& color) {
    _shadowColor = color;
    update();
}

// The shadow is painted on the section, not the card: a parent paints before its children, so the
// card covers the middle and leaves what reaches beyond its edges.
void FormSectionWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    paintCardShadow(p, _card->geometry(), 10, 12, QPointF(0, 2), _shadowColor, devicePixelRatioF());
}

// Returning true keeps the paint event from the tile's own handler, while the icon label, a child
// widget, still paints itself on top. The other events go on to the base class.
bool FormSectionWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _tile && event->type() == QEvent::Paint) {
        QPainter p(_tile);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = accentColor();
        // The tint scales the accent's own alpha, so a translucent accent stays lighter: an opaque
        // one gives 0.12, one at 0.5 gives 0.06.
        tint.setAlphaF(tint.alphaF() * 0.12F);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(_tile->rect()), 10, 10);
        p.fillPath(shape, tint);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
