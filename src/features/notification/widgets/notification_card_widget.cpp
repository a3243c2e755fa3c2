/*
 * Paints one notification as a row by hand and turns mouse input into openRequested or
 * deleteRequested; acting on them is left to the owner. A press records its place, moves turn into
 * _offset, and the release puts the card back before it decides what to emit. Painting shifts
 * everything by _offset, with the swipe colours underneath. The picture is a child widget that
 * painting does not move, so placePicture must follow each change of _offset.
 */
#include "features/notification/widgets/notification_card_widget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <cmath>

#include "common/widgets/custom_image_widget.h"
#include "features/notification/helpers/notification_feed_rules.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int cardPadding = 16;
// Kept between the leading picture or glyph and the text, and again between the text and the
// delete button.
constexpr int cardGap = 12;
constexpr int deleteSide = 36;
// A press that moves less than this is a tap.
constexpr int swipeStart = 12;
const QColor deleteRed(0xE5, 0x39, 0x35);
const QColor openBlue(0x1E, 0x88, 0xE5);
const QString deleteText = QStringLiteral("Excluir");
const QString openText = QStringLiteral("Detalhes");

// Groups the kinds as targetOf does, but does not look at the order id: an order kind without one
// keeps its order icon. An absent or unknown kind gets the general icon.
QString iconOfKind(const std::optional<QString>& type) {
    const QString kind = type.value_or(QString());
    if (kind == QLatin1String("new_order")) return MaterialIcons::receipt;
    if (kind == QLatin1String("order_status")) return MaterialIcons::localShipping;
    if (kind == QLatin1String("payment_request") || kind == QLatin1String("payment_saved"))
        return MaterialIcons::pointOfSale;
    return MaterialIcons::notifications;
}

}  // namespace

// One highlight colour serves both parts, at 15 percent for the disc and in full for the glyph.
// The painter's state is saved and restored, so the caller's pen, brush and font survive.
void paintTintedGlyph(QPainter& painter, const QRect& disc, const QPalette& palette,
                      const QString& glyph) {
    const QColor accent = palette.color(QPalette::Highlight);
    QColor tint = accent;
    tint.setAlphaF(0.15);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(disc);
    painter.setPen(accent);
    painter.setFont(AppFonts::iconFont(22));
    painter.drawText(disc, Qt::AlignCenter, glyph);
    painter.restore();
}

NotificationCardWidget::NotificationCardWidget(NotificationModel notification,
                                               const QString& imageAddress, QWidget* parent)
    : QWidget(parent), _notification(std::move(notification)) {
    // Built from the member, as the parameter has been moved from by now.
    setObjectName(NotificationFeedRules::swipeKey(_notification));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height must not vary: painting and hit tests place things vertically by cardHeight, not
    // by the real height.
    setFixedHeight(cardHeight);
    // Without an image name no child is made, and paintEvent draws the kind's glyph in its place.
    if (!_notification.image.value_or(QString()).isEmpty()) {
        _picture = new CustomImageWidget(imageAddress, leadingSide, leadingSide, BoxFit::cover,
                                         CustomImageWidget::defaultPlaceholder, this);
        _picture->setObjectName(QStringLiteral("notificationPicture"));
        _picture->setCircular(true);
        // Taps and drags on the picture are the card's.
        _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        placePicture();
    }
}

NotificationCardWidget::~NotificationCardWidget() = default;

QSize NotificationCardWidget::sizeHint() const {
    return {400, cardHeight};
}

// Given for the card at rest; painting shifts it by _offset. The button reaches 4 pixels into the
// right padding: a card 400 wide puts it at x = 400 - 16 - 36 + 4 = 352. Without a button the
// rectangle is empty and contains no point, so callers need no test of their own.
QRect NotificationCardWidget::deleteButtonRect() const {
    if (!hasDeleteButton()) return {};
    return {width() - cardPadding - deleteSide + 4, (cardHeight - deleteSide) / 2, deleteSide,
            deleteSide};
}

QString NotificationCardWidget::kindIcon() const {
    return _picture ? QString() : iconOfKind(_notification.type);
}

void NotificationCardWidget::placePicture() {
    if (_picture) _picture->move(cardPadding + _offset, (cardHeight - leadingSide) / 2);
}

// The delete button is painted, not a widget, so its tooltip has to be chosen by the pointer's
// position.
bool NotificationCardWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (deleteButtonRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), deleteText, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// Fills the whole widget, as paintEvent then lays the shifted card over it and leaves only the
// strip at the side visible. A card moved right uncovers its left edge, so the delete label stands
// there; the open label mirrors it on the right.
void NotificationCardWidget::paintSwipeBackground(QPainter& painter) const {
    const bool towardsDelete = _offset > 0;
    const QColor color = towardsDelete ? deleteRed : openBlue;
    painter.fillRect(rect(), color);
    painter.setPen(Qt::white);
    const QFont iconFont = AppFonts::iconFont(22);
    const QFont textFont = robotoBold(14);
    // Measured in the font the label is drawn with; the 2 extra pixels keep the last letter from
    // being cut.
    const int textWidth =
        QFontMetrics(textFont).horizontalAdvance(towardsDelete ? deleteText : openText) + 2;
    const QRect inner = rect().adjusted(20, 0, -20, 0);
    if (towardsDelete) {
        painter.setFont(iconFont);
        painter.drawText(QRect(inner.left(), 0, 24, height()), Qt::AlignCenter, MaterialIcons::bin);
        painter.setFont(textFont);
        // The icon takes 24 pixels, so starting the text at 30 leaves a gap of 6; the other side
        // keeps the same gap.
        painter.drawText(QRect(inner.left() + 30, 0, textWidth, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, deleteText);
    } else {
        painter.setFont(textFont);
        painter.drawText(QRect(inner.right() - textWidth, 0, textWidth, height()),
                         Qt::AlignVCenter | Qt::AlignRight, openText);
        painter.setFont(iconFont);
        painter.drawText(QRect(inner.right() - textWidth - 30, 0, 24, height()), Qt::AlignCenter,
                         MaterialIcons::openInNew);
    }
}

void NotificationCardWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    if (_offset != 0) paintSwipeBackground(painter);
    const QRect card = rect().translated(_offset, 0);
    // Covers the swipe colour under the card. At rest nothing is filled, and the parent's
    // background shows through.
    if (_offset != 0) painter.fillRect(card, pal.color(QPalette::Window));

    const QRect leading(card.left() + cardPadding, (cardHeight - leadingSide) / 2, leadingSide,
                        leadingSide);
    if (!_picture) paintTintedGlyph(painter, leading, pal, iconOfKind(_notification.type));

    // QRect::right() is the last column inside the rectangle, hence the 1.
    const int textLeft = leading.right() + 1 + cardGap;
    // With a delete button, a card 400 wide at rest ends its text at 399 - 16 - 48 = 335, clear of
    // the button at 352.
    const int textRight =
        card.right() - cardPadding - (hasDeleteButton() ? deleteSide + cardGap : 0);
    // A very narrow card would give a negative width.
    const int textWidth = qMax(0, textRight - textLeft);
    const QFont titleFont = robotoMedium(13);
    const QFont bodyFont = robotoRegular(12);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics bodyMetrics(bodyFont);
    // Room for two body lines is counted even when the text is shorter, so titles sit at the same
    // height on all cards.
    const int blockHeight = titleMetrics.height() + 2 + bodyMetrics.height() * 2;
    const int top = (cardHeight - blockHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(_notification.title.value_or(QString()),
                                             Qt::ElideRight, textWidth));
    painter.setFont(bodyFont);
    painter.setPen(pal.color(QPalette::PlaceholderText));
    // Two lines at most: the second one ends in an ellipsis when there is more.
    const QString body = _notification.description.value_or(QString()).simplified();
    QTextLayout layout(body, bodyFont);
    layout.beginLayout();
    int y = top + titleMetrics.height() + 2;
    for (int shown = 0; shown < 2; ++shown) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(textWidth);
        // The second line is cut from all the remaining text, not from its own part, since
        // elidedText adds dots only to a text that is too wide. With 100 characters and 40 on each
        // line, 40 + 40 is less than 100, so the last 60 are passed and shortened.
        const QString rest = body.mid(line.textStart());
        const bool last = shown == 1 && line.textStart() + line.textLength() < body.size();
        const QString text = last ? bodyMetrics.elidedText(rest, Qt::ElideRight, textWidth)
                                  : body.mid(line.textStart(), line.textLength());
        painter.drawText(QRect(textLeft, y, textWidth, bodyMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += bodyMetrics.height();
    }
    layout.endLayout();

    if (hasDeleteButton()) {
        painter.setPen(deleteRed);
        painter.setFont(AppFonts::iconFont(22));
        // Moved along with the card, unlike the rectangle that taps are tested against.
        painter.drawText(deleteButtonRect().translated(_offset, 0), Qt::AlignCenter,
                         MaterialIcons::bin);
    }
    QColor line = pal.color(QPalette::WindowText);
    line.setAlphaF(0.12);
    painter.setPen(QPen(line, 1));
    // The last pixel row of the widget is height() - 1; a line at height() would fall outside.
    painter.drawLine(card.left(), height() - 1, card.right(), height() - 1);
}

void NotificationCardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    _pressed = true;
    _swiping = false;
    // Moves are measured from this point, not from the previous move, so the offset always equals
    // the whole distance.
    _pressPos = event->position().toPoint();
}

void NotificationCardWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed) return;
    const int moved = event->position().toPoint().x() - _pressPos.x();
    // A drag is no tap, also one that does not move the card.
    if (!_swiping && std::abs(moved) >= swipeStart) _swiping = true;
    // A card that cannot be deleted goes only towards opening.
    const int dx = canSwipeToDelete() ? moved : qMin(moved, 0);
    // Once begun, a swipe stays one: going 15 pixels and back to 3 leaves an offset of 3, and the
    // release is no tap. On a card that cannot be deleted, a drag to the right is a swipe with
    // offset 0.
    if (_swiping) {
        _offset = dx;
        placePicture();
        update();
    }
}

void NotificationCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a left press on this card.
    if (event->button() != Qt::LeftButton || !_pressed) return;
    _pressed = false;
    if (!_swiping) {
        // The place of the release decides, not that of the press. Without a delete button the
        // rectangle is empty and the tap opens.
        if (deleteButtonRect().contains(event->position().toPoint()))
            Q_EMIT deleteRequested();
        else
            Q_EMIT openRequested();
        return;
    }
    // Kept for the decision below, because the member is reset first. The signals come last and no
    // member is used after them, as a handler may replace the list this card belongs to.
    const int offset = _offset;
    // Whatever the swipe did, the card springs back into the list.
    _swiping = false;
    _offset = 0;
    placePicture();
    update();
    // A share of the present width, so a wider card needs a longer drag. Reaching it exactly is
    // enough in both directions; a shorter swipe emits nothing.
    const int threshold = width() * swipeThresholdPercent / 100;
    if (offset >= threshold && canSwipeToDelete())
        Q_EMIT deleteRequested();
    else if (offset <= -threshold)
        Q_EMIT openRequested();
}
