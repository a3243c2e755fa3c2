#pragma once

#include <QWidget>

// The still placeholder card of the product list while its products load: a grey picture, grey
// bars, an empty rating, and a plus and a heart at the right.
class ProductShimmerWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductShimmerWidget)

public:
    explicit ProductShimmerWidget(QWidget* parent = nullptr);
    ~ProductShimmerWidget() override;
};
