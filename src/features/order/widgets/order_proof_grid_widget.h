#pragma once

#include <QWidget>

class QGridLayout;

// The proof photos' grid: each cell takes its share of the width and is 1.5 times as wide as
// high, whatever the width the column gives it.
class OrderProofGridWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderProofGridWidget)

public:
    OrderProofGridWidget(int perRow, QWidget* parent = nullptr);
    ~OrderProofGridWidget() override;

    void addCell(QWidget* cell);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int spacing = 8;
    QGridLayout* _cells = nullptr;
    int _perRow;
    int _count = 0;
};
