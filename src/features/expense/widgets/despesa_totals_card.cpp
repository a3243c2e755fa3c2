/*
 * Shows one total as an icon, a caption and an amount on a rounded card, either filled with the
 * report's colour or tinted with the theme's hint colour. The choice is made once, in the
 * constructor, and settles both the text roles there and the background in paintEvent(). The
 * amount stays blank until setAmount() is called.
 */
#include "features/expense/widgets/despesa_totals_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/theme_role_colors.h"
#include "features/expense/helpers/despesa_report_texts.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

DespesaTotalsCard::DespesaTotalsCard(const QString& glyph, const QString& caption, bool filled,
                                     const char* objectName, QWidget* parent)
    : QFrame(parent), _filled(filled), _colors(std::make_unique<ThemeRoleColors>(this)) {
    setObjectName(QLatin1String(objectName));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    // A filled card gives its labels no theme role, as the style sheet set below colours them
    // instead.
    const char* role = filled ? nullptr : "secondaryText";
    row->addWidget(ReportUi::glyph(glyph, "despesaTotalsIcon", 24, role, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(ReportUi::label(caption, "despesaTotalsCaption", robotoRegular(12), role, this));
    _amount = ReportUi::label(QString(), "despesaTotalsAmount", robotoBold(17), filled ? nullptr : "bodyText",
                              this);
    texts->addWidget(_amount);
    row->addLayout(texts, 1);
    // White on the report's colour whatever the theme.
    if (filled) setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: transparent; }"));
}

DespesaTotalsCard::~DespesaTotalsCard() = default;

void DespesaTotalsCard::setAmount(const QString& amount) {
    _amount->setText(amount);
}

QString DespesaTotalsCard::amount() const {
    return _amount->text();
}

// Painted, so the grey card follows the theme as it changes.
void DespesaTotalsCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the edge, 1 wide, falls on whole pixels and is not cut at the
    // widget's border.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(DespesaReportTexts::accent));
    } else {
        // Fill and edge share one colour at 12% and 30% opacity, so the edge stays visible against
        // the fill.
        QColor fill = _colors->text(QStringLiteral("hint"));
        QColor edge = fill;
        fill.setAlphaF(0.12F);
        edge.setAlphaF(0.3F);
        p.setPen(QPen(edge, 1));
        p.setBrush(fill);
    }
    p.drawRoundedRect(area, 12, 12);
}
