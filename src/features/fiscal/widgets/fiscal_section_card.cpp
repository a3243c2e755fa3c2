/*
 * Builds the titled card that fiscal screens fill through its content layout, and looks up the
 * page background colour behind it. The constructor does all the work; afterwards callers just add
 * widgets to content().
 */
#include "features/fiscal/widgets/fiscal_section_card.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

#include <QGuiApplication>
#include <QPalette>

#include "theme/app_theme.h"

QColor fiscalScaffoldBackground(const QWidget* context) {
    return (context ? context->palette() : QGuiApplication::palette()).color(QPalette::Window);
}

FiscalSectionCard::FiscalSectionCard(const QString& title, QWidget* parent)
    : QWidget(parent), _hasTitle(!title.isEmpty()) {
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("fiscalCard"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 10));
    shadow->setOffset(0, 3);
    shadow->setBlurRadius(10);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    // Zero spacing leaves the explicit 15 under the heading as the whole distance to the content.
    column->setSpacing(0);
    if (_hasTitle) {
        auto* heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("fiscalSectionTitle"));
        heading->setProperty("themeRole", QStringLiteral("primaryText"));
        heading->setFont(robotoBold(14));
        column->addWidget(heading);
        column->addSpacing(15);
    }
    _content = new QVBoxLayout;
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(10);
    // The content layout was created without a parent; adding it here hands over its ownership.
    column->addLayout(_content);
}

FiscalSectionCard::~FiscalSectionCard() = default;
