#pragma once

#include <QPointF>
#include <QWidget>

#include "features/table/helpers/pocket_calculator.h"

class QLabel;
class QPushButton;

// The pocket calculator that floats over the tables floor: a round button that opens into a
// small panel, both dragged about by the staff. It reads no table and hands nothing on; it lives
// as long as the floor shows it.
class FloatingCalculator final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FloatingCalculator)

public:
    static constexpr int panelWidth = 220;
    static constexpr int panelHeight = 340;
    static constexpr int buttonSize = 56;

    // `area` is the floor's view: the calculator lies over it and follows its size.
    explicit FloatingCalculator(QWidget* area);
    ~FloatingCalculator() override;

    bool expanded() const { return _expanded; }
    QPointF position() const { return _position; }
    const PocketCalculator& calculator() const { return _calculator; }
    void setExpanded(bool expanded);
    // One key, as a press of the panel's key does it.
    void press(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildPanel();
    QPushButton* key(const QString& label, quint32 background, bool whiteText);
    void place();
    void refreshDisplay();

    QWidget* _area = nullptr;
    PocketCalculator _calculator;
    QPointF _position{20, 200};
    bool _expanded = false;
    QWidget* _panel = nullptr;
    QWidget* _titleBar = nullptr;
    QLabel* _expression = nullptr;
    QLabel* _display = nullptr;
    // A drag in progress: where the pointer was at its last step, and whether it moved at all.
    std::optional<QPointF> _dragFrom;
    bool _dragged = false;
};
