/*
 * Shows one selectable line made of a radio mark, a title and an explanation, and reports a tap
 * through a callback. It does not select itself: choose() calls the owner, and the owner answers
 * with setChosen() on this choice and its alternatives.
 */
#include "features/flavor_group/widgets/pricing_rule_choice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

PricingRuleChoice::PricingRuleChoice(const QString& title, const QString& line,
                                     std::function<void()> onChoose, QWidget* parent)
    : QWidget(parent), _onChoose(std::move(onChoose)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);
    _mark = new QLabel(this);
    _mark->setObjectName(QStringLiteral("pricingRuleMark"));
    _mark->setFont(AppFonts::iconFont(22));
    row->addWidget(_mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(title, this);
    name->setObjectName(QStringLiteral("pricingRuleTitle"));
    name->setFont(robotoMedium(14));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    texts->addWidget(name);
    auto* explanation = new QLabel(line, this);
    explanation->setObjectName(QStringLiteral("pricingRuleLine"));
    explanation->setFont(robotoRegular(12));
    explanation->setProperty("themeRole", QStringLiteral("hint"));
    explanation->setWordWrap(true);
    texts->addWidget(explanation);
    row->addLayout(texts, 1);
    // Gives the mark its first glyph and colour role, which nothing above sets.
    setChosen(false);
}

PricingRuleChoice::~PricingRuleChoice() = default;

void PricingRuleChoice::setChosen(bool chosen) {
    _chosen = chosen;
    _mark->setText(chosen ? MaterialIcons::radioButtonChecked
                          : MaterialIcons::radioButtonUnchecked);
    _mark->setProperty("themeRole",
                       chosen && _enabled ? QStringLiteral("accentIcon") : QStringLiteral("hint"));
    // Qt does not reapply a style sheet when a dynamic property changes, so the label is polished
    // again to pick up the new role.
    _mark->style()->unpolish(_mark);
    _mark->style()->polish(_mark);
}

void PricingRuleChoice::setChoiceEnabled(bool enabled) {
    _enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The accent needs both chosen and enabled, so the mark is redrawn with its selection
    // unchanged.
    setChosen(_chosen);
}

void PricingRuleChoice::choose() {
    if (_enabled && _onChoose) _onChoose();
}

void PricingRuleChoice::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the widget cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) choose();
    QWidget::mouseReleaseEvent(event);
}
