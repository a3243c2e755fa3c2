/*
 * Builds the card once with empty figures; the owner later sets the period's text and the sums
 * separately, in either order. A click on the period chip is passed on as a signal, and the card
 * itself changes nothing in response. The gradient is painted by the widget, with the labels and
 * chips lying over it.
 */
#include "features/reports/widgets/totals_hero_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "features/reports/widgets/report_period_chip.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/totals_band.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"

TotalsHeroCard::TotalsHeroCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("totalsHero"));
    // White on the gradient in both themes.
    setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: transparent; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    // The chip's fill is white at 51 of 255, or 20 %, so the gradient shows through.
    _period = new ReportPeriodChip(QStringLiteral("totalsPeriod"), QColor(255, 255, 255, 51), this);
    _period->addDropArrow();
    // Relays the click signal to signal, so users of the card need not know the chip.
    connect(_period, &ReportPeriodChip::clicked, this, &TotalsHeroCard::periodClicked);
    top->addWidget(_period);
    // Takes the rest of the row, which keeps the chip at the left.
    top->addStretch(1);
    column->addLayout(top);
    column->addSpacing(6);
    QLabel* caption = ReportUi::label(QStringLiteral("Total do período"), "totalsGrandTotalLabel",
                                      robotoRegular(13), nullptr, this);
    column->addWidget(caption);
    _total = ReportUi::label(QString(), "totalsGrandTotal", robotoBold(28), nullptr, this);
    column->addWidget(_total);
    column->addSpacing(6);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    _pending = TotalsBand::chip(QStringLiteral("totalsPending"), QStringLiteral("A receber"), this);
    _paid = TotalsBand::chip(QStringLiteral("totalsPaid"), QStringLiteral("Já pago"), this);
    _employees =
        TotalsBand::chip(QStringLiteral("totalsEmployees"), QStringLiteral("Funcionários"), this);
    // The returned labels sit inside their frames, so the parent is what goes into the row, with
    // equal stretch for each.
    for (QLabel* value : {_pending, _paid, _employees}) chips->addWidget(value->parentWidget(), 1);
    column->addLayout(chips);
}

TotalsHeroCard::~TotalsHeroCard() = default;

void TotalsHeroCard::setPeriodText(const QString& text) {
    _period->setPeriodText(text);
}

// The first three are money and go through the price format; the number of employees is a plain
// count.
void TotalsHeroCard::setSums(const EmployeeTotalsSums& sums) {
    _total->setText(PriceConverter::convertPrice(sums.total));
    _pending->setText(PriceConverter::convertPrice(sums.pending));
    _paid->setText(PriceConverter::convertPrice(sums.paid));
    _employees->setText(QString::number(sums.employees));
}

void TotalsHeroCard::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    // Covers the whole widget, and the children are drawn on top of it afterwards.
    TotalsBand::paintGradient(p, rect(), 18);
}
