/*
 * Draws a totals card: an icon and title over two amount lines, on a gradient. setFigures() stores
 * the whole amounts and relabel() derives from them the text that fits. Each resize runs relabel()
 * again, so an amount cut on a narrow card comes back when the card widens.
 */
#include "features/reports/widgets/order_report_totals_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Used both to build the lines and to work out their room in relabel(), so the two stay in step.
constexpr int statIconWidth = 18;
constexpr int statSpacing = 6;

}  // namespace

OrderReportTotalsCard::OrderReportTotalsCard(const QString& glyph, const char* objectName,
                                             QWidget* parent)
    : QFrame(parent) {
    // The style sheet selects the frame by this name, which keeps the gradient off other frames
    // inside the card.
    setObjectName(QLatin1String(objectName));
    const QColor indigo = QColor::fromRgba(OrderReportTexts::accent);
    // The card keeps the report's indigo in both themes; its texts are white on it.
    setStyleSheet(QStringLiteral("QFrame#%1 { border-radius: 12px; background: qlineargradient("
                                 "x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }"
                                 "QLabel { color: #FFFFFF; background: transparent; }")
                      .arg(objectName, ReportUi::css(indigo), ReportUi::css(indigo.lighter(135))));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(ReportUi::glyph(glyph, "orderTotalsIcon", 20, nullptr, this));
    _title = ReportUi::label(QString(), "orderTotalsTitle", robotoBold(14), nullptr, this);
    head->addWidget(_title, 1);
    column->addLayout(head);
    // The order matters: setFigures() writes the received amount to entry 0 and the waiting one to
    // entry 1.
    const struct {
        const QString& glyph;
        const char* colour;
        const char* label;
    } stats[] = {{MaterialIcons::checkCircle, "#A5D6A7", "Recebido"},
                 {MaterialIcons::schedule, "#FFCC80", "Em espera"}};
    for (const auto& stat : stats) {
        auto* row = new QHBoxLayout;
        row->setSpacing(statSpacing);
        QLabel* icon = ReportUi::glyph(stat.glyph, "orderTotalsStatIcon", 16, nullptr, this);
        icon->setFixedWidth(statIconWidth);
        icon->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(stat.colour)));
        row->addWidget(icon);
        QLabel* text =
            ReportUi::label(QString(), "orderTotalsStat", robotoMedium(13), nullptr, this);
        // Keeps the text from setting a minimum width, so the card can become narrower than its
        // amounts and relabel() can shorten them.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(text, 1);
        column->addLayout(row);
        _stats.append({QString::fromUtf8(stat.label), QString(), text});
    }
}

OrderReportTotalsCard::~OrderReportTotalsCard() = default;

void OrderReportTotalsCard::setFigures(const QString& title, const QString& received,
                                       const QString& waiting) {
    _title->setText(title);
    _stats[0].amount = received;
    _stats[1].amount = waiting;
    relabel();
}

void OrderReportTotalsCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    relabel();
}

void OrderReportTotalsCard::relabel() {
    // At a width of 220 the inner width is 190, just enough for the words, and each text has 190 -
    // 18 - 6 = 166 pixels. At 200 it is 170, so only the amount is shown, in 146. Below 54 the
    // room would turn negative and is held at 0.
    const int inner = width() - 2 * padding;
    _labelled = inner >= labelledWidth;
    // The line's room beside its icon, known before the layout gives the label its width.
    const int room = std::max(0, inner - statIconWidth - statSpacing);
    for (const Stat& stat : std::as_const(_stats)) {
        const QString full =
            _labelled ? stat.label + QStringLiteral(": ") + stat.amount : stat.amount;
        stat.text->setText(stat.text->fontMetrics().elidedText(full, Qt::ElideRight, room));
        // The tooltip has the uncut text, so an amount that was shortened can still be read.
        stat.text->setToolTip(full);
    }
}
