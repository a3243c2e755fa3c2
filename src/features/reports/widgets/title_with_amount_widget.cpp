/*
 * Puts a caption and a formatted amount side by side; the number becomes text once, in the
 * constructor, and is not kept.
 */
#include "features/reports/widgets/title_with_amount_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "features/reports/widgets/report_ui.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"

TitleWithAmountWidget::TitleWithAmountWidget(const QString& title, double amount, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("titleWithAmount"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    _title = ReportUi::label(title, "titleWithAmountTitle", robotoRegular(14), "bodyText", this);
    _title->setWordWrap(true);
    // The caption takes the spare width and wraps within it, while the amount stays at the right.
    row->addWidget(_title, 1);
    _amount = ReportUi::label(PriceConverter::convertPrice(amount), "titleWithAmountAmount",
                              robotoRegular(14), "bodyText", this);
    row->addWidget(_amount, 0, Qt::AlignRight);
}

TitleWithAmountWidget::~TitleWithAmountWidget() = default;

QString TitleWithAmountWidget::title() const {
    return _title->text();
}

// Gives the price as written on the label, not the number it came from.
QString TitleWithAmountWidget::amount() const {
    return _amount->text();
}
