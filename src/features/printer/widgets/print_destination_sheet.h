#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

// Where a reprint of an order goes.
enum class PrintDestination {
    // The default printer only (the conferência, the full receipt).
    printerOnly,
    // The print points only (the comanda tickets of the stations).
    pointsOnly,
    // The default printer and the print points.
    both,
};

// The sheet that asks where a reprint goes. A tile closes it with its answer; dragging it away
// or tapping outside closes it with none.
class PrintDestinationSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintDestinationSheet)

public:
    explicit PrintDestinationSheet(QWidget* parent = nullptr);
    ~PrintDestinationSheet() override;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void answer(std::optional<PrintDestination> destination);

    std::optional<int> _dragStartY;
    QWidget* _panel = nullptr;
};

// Asks where the copy goes; none when the sheet was closed without a choice.
QCoro::Task<std::optional<PrintDestination>> askPrintDestination();
