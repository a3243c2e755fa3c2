#include "common/widgets/custom_loader_widget.h"

#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"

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
