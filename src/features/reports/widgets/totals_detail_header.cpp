/*
 * Builds the header once with empty figures and fills them on each setTotals call, so new totals
 * need no new layout. The name and the line under it are fixed at construction. The widget paints
 * the gradient itself, and its labels lie over it.
 */
#include "features/reports/widgets/totals_detail_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "features/reports/widgets/report_elided_label.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/totals_band.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"

namespace {

constexpr int headerAvatarSize = 52;

}  // namespace

TotalsDetailHeader::TotalsDetailHeader(const QString& name, const QString& line, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("totalsDetailHeader"));
    // White on the gradient in both themes.
    setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: transparent; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(14);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    QLabel* initials = ReportUi::label(employeeInitials(name), "totalsDetailInitials",
                                       robotoBold(18), nullptr, this);
    initials->setAlignment(Qt::AlignCenter);
    initials->setFixedSize(headerAvatarSize, headerAvatarSize);
    // A widget's own style sheet wins over its parent's, so the disc gets a fill here in spite of
    // the transparent background set for the header's labels. Half of 52 gives a radius of 26,
    // which turns the square into a circle.
    initials->setStyleSheet(
        QStringLiteral("color: #FFFFFF; background-color: rgba(255, 255, 255, 51); "
                       "border-radius: %1px;")
            .arg(headerAvatarSize / 2));
    top->addWidget(initials);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    // This stretch and the one after the line share the spare height, which centres the two texts
    // in the row.
    words->addStretch(1);
    auto* named = new ReportElidedLabel(name, this);
    named->setObjectName(QStringLiteral("totalsDetailName"));
    named->setFont(robotoBold(17));
    words->addWidget(named);
    QLabel* lined = ReportUi::label(line, "totalsDetailLine", robotoRegular(12), nullptr, this);
    // Replaces the header's full white with about 82 % of it, so the line stands back behind the
    // name.
    lined->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 210);"));
    words->addWidget(lined);
    words->addStretch(1);
    top->addLayout(words, 1);
    auto* total = new QVBoxLayout;
    total->setSpacing(0);
    _grandTotal =
        ReportUi::label(QString(), "totalsDetailGrandTotal", robotoBold(24), nullptr, this);
    _grandTotal->setAlignment(Qt::AlignRight);
    total->addWidget(_grandTotal);
    QLabel* caption = ReportUi::label(QStringLiteral("total geral"), "totalsDetailGrandTotalLabel",
                                      robotoRegular(11), nullptr, this);
    caption->setAlignment(Qt::AlignRight);
    total->addWidget(caption);
    top->addLayout(total);
    column->addLayout(top);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    _pending =
        TotalsBand::chip(QStringLiteral("totalsDetailPending"), QStringLiteral("A receber"), this);
    _paid = TotalsBand::chip(QStringLiteral("totalsDetailPaid"), QStringLiteral("Já pago"), this);
    _commission = TotalsBand::chip(QStringLiteral("totalsDetailCommission"),
                                   QStringLiteral("Comissão"), this);
    _fee = TotalsBand::chip(QStringLiteral("totalsDetailFee"), QStringLiteral("Taxa 10%"), this);
    // chip() returns the value's label, but the frame around it is what belongs in the row. The
    // equal stretch shares the spare width evenly among the chips.
    for (QLabel* value : {_pending, _paid, _commission, _fee})
        chips->addWidget(value->parentWidget(), 1);
    column->addLayout(chips);
}

TotalsDetailHeader::~TotalsDetailHeader() = default;

// Formats the figures the record totals work out; nothing is summed here. May be called again at
// will, since each call overwrites the texts.
void TotalsDetailHeader::setTotals(const StaffRecordTotals& totals) {
    _grandTotal->setText(PriceConverter::convertPrice(totals.grandTotal()));
    _pending->setText(PriceConverter::convertPrice(totals.pending()));
    _paid->setText(PriceConverter::convertPrice(totals.paid()));
    _commission->setText(PriceConverter::convertPrice(totals.commission()));
    _fee->setText(PriceConverter::convertPrice(totals.fee()));
}

void TotalsDetailHeader::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    // Qt paints a parent before its children, so the gradient ends up beneath the labels.
    TotalsBand::paintGradient(p, rect(), 18);
}
