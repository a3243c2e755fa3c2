/*
 * Builds a fixed-size card with a progress indicator, centred in whatever space the widget gets.
 * The card is a separate child, so the widget can stretch with its parent while the card keeps its
 * size; setText adds a label to the card's layout and sizes the card anew.
 */
#include "common/widgets/custom_loader_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "theme/app_theme.h"

CustomLoaderWidget::CustomLoaderWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customLoader"));
    _card = new QWidget(this);
    _card->setObjectName(QStringLiteral("customLoaderCard"));
    _card->setProperty("themeRole", QStringLiteral("loaderCard"));
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setFixedSize(side, side);
    auto* cardLayout = new QVBoxLayout(_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(new CircularProgressWidget(_card), 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card, 0, Qt::AlignCenter);
}

CustomLoaderWidget::~CustomLoaderWidget() = default;

void CustomLoaderWidget::setText(const QString& text) {
    auto* label = new QLabel(text, _card);
    label->setObjectName(QStringLiteral("customLoaderText"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoRegular(14));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    _card->layout()->addWidget(label);
    // The 40 leaves room beside the text, and the side is the least width: a label hint of 150
    // gives 190 × 130, one of 40 stays at 100 × 130.
    _card->setFixedSize(qMax(side, label->sizeHint().width() + 40), side + 30);
}
