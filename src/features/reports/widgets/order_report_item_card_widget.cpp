/*
 * Shows one order as a card of three lines and, in selection mode, lets a left click pick it. The
 * constructor builds the lines from the stored order and ends with setSelection(), which needs the
 * tick label made by the first line. A click only runs the callback: the card doesn't switch its
 * own state, so the tick changes when setSelection() is called from outside.
 */
#include "features/reports/widgets/order_report_item_card_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The row becomes the holder's own layout. Its margins are zero so that only the card's column
// sets the padding.
QHBoxLayout* line(QWidget* holder) {
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    return row;
}

}  // namespace

OrderReportItemCardWidget::OrderReportItemCardWidget(OrderReportItem row, bool selectionMode,
                                                     bool selected, std::function<void()> onTap,
                                                     QWidget* parent)
    : QFrame(parent),
      _row(std::move(row)),
      _selectionMode(selectionMode),
      _selected(selected),
      _onTap(std::move(onTap)) {
    // The number makes the name differ from order to order, for example "orderReportCard_57".
    // Without a number the name ends at the underscore.
    setObjectName(QStringLiteral("orderReportCard_") +
                  (_row.orderId ? QString::number(*_row.orderId) : QString()));
    setProperty("themeRole", QStringLiteral("orderReportCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addWidget(buildFirstLine());
    column->addWidget(buildOriginLine());
    column->addWidget(buildStatusLine());
    // The members already hold these values; the call brings the tick, the style property and the
    // cursor in line with them.
    setSelection(selectionMode, selected);
}

OrderReportItemCardWidget::~OrderReportItemCardWidget() = default;

QWidget* OrderReportItemCardWidget::buildFirstLine() {
    auto* holder = new QWidget(this);
    QHBoxLayout* row = line(holder);
    // Created without an icon: setSelection() chooses the symbol and its colour.
    _tick = ReportUi::glyph(QString(), "orderReportTick", 22, nullptr, holder);
    row->addWidget(_tick);
    const QColor accent = ReportUi::onCard(QColor::fromRgba(OrderReportTexts::accent), this);
    QLabel* kind = ReportUi::glyph(
        _row.isMesa() ? MaterialIcons::tableRestaurant : MaterialIcons::deliveryDining,
        "orderReportKind", 20, nullptr, holder);
    kind->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(accent)));
    row->addWidget(kind);
    QLabel* title = ReportUi::label(
        Messages::text(QStringLiteral("order")) + QStringLiteral(" #") +
            (_row.orderId ? QString::number(*_row.orderId) : QString()),
        "orderReportTitle", robotoBold(14), "bodyText", holder);
    // With the Ignored policy the title's text width does not count in the layout, so a narrow
    // card shortens the title's space and the amount keeps its own. The stretch of 1 then gives
    // the title all the room left over.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1);
    QLabel* amount = ReportUi::label(OrderReportTexts::amountText(_row.orderAmount),
                                     "orderReportAmount", robotoBold(16), nullptr, holder);
    amount->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(accent)));
    row->addWidget(amount);
    return holder;
}

// A table order gets a single badge with its table number, and any other order gets two, delivery
// and origin. If the table number is missing, the badge shows just the word and a space.
QWidget* OrderReportItemCardWidget::buildOriginLine() {
    auto* holder = new QWidget(this);
    QHBoxLayout* row = line(holder);
    const QColor accent = QColor::fromRgba(OrderReportTexts::accent);
    if (_row.isMesa()) {
        row->addWidget(ReportUi::badge(Messages::text(QStringLiteral("table")) +
                                           QLatin1Char(' ') + _row.tableNumber.value_or(QString()),
                                       accent, holder));
    } else {
        row->addWidget(ReportUi::badge(Messages::text(QStringLiteral("delivery")), accent, holder));
        row->addWidget(ReportUi::badge(OrderReportTexts::originText(_row),
                                       QColor::fromRgba(OrderReportTexts::originColor(_row)),
                                       holder));
    }
    row->addStretch(1);
    return holder;
}

// The payment bucket and the creation time are left out when the order has none, while status and
// payment text are shown in any case. The stretch between them puts the time at the right edge.
QWidget* OrderReportItemCardWidget::buildStatusLine() {
    auto* holder = new QWidget(this);
    QHBoxLayout* row = line(holder);
    row->addWidget(ReportUi::badge(OrderReportTexts::statusText(_row.orderStatus),
                                   QColor::fromRgba(OrderReportTexts::statusColor(_row.orderStatus)),
                                   holder));
    if (_row.paymentBucketLabel)
        row->addWidget(ReportUi::badge(*_row.paymentBucketLabel, QColor(0x00, 0x89, 0x7B), holder));
    row->addWidget(ReportUi::label(OrderReportTexts::paymentText(_row.paymentStatus),
                                   "orderReportPaid", robotoRegular(11), "hint", holder));
    row->addStretch(1);
    if (_row.createdAt)
        row->addWidget(ReportUi::label(*_row.createdAt, "orderReportCreatedAt", robotoRegular(10),
                                       "hint", holder));
    return holder;
}

void OrderReportItemCardWidget::setSelection(bool selectionMode, bool selected) {
    _selectionMode = selectionMode;
    _selected = selected;
    // A hidden label takes no room in the layout, so the first line moves left when selection mode
    // ends.
    _tick->setVisible(selectionMode);
    _tick->setText(selected ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank);
    _tick->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(selected ? ReportUi::css(ReportUi::onCard(
                                QColor::fromRgba(OrderReportTexts::accent), this))
                          : QStringLiteral("#9E9E9E")));
    setProperty("selected", selected);
    // Changing a dynamic property does not make Qt apply the style sheet again. Removing and
    // restoring the style does, so rules that depend on "selected" take effect.
    style()->unpolish(this);
    style()->polish(this);
    // The hand appears under the same two conditions that mouseReleaseEvent() checks, so it shows
    // only where a click does something.
    setCursor(selectionMode && _onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void OrderReportItemCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !_selectionMode || !_onTap) return;
    // The release must fall inside the card: pressing here and letting go elsewhere picks nothing.
    if (rect().contains(event->position().toPoint())) _onTap();
}
