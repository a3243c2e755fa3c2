#pragma once

#include <QObject>

class QLabel;
class QVBoxLayout;
class QWidget;

// The inside of a filter panel: a card that scrolls on its own, headed "Filtros" with the tune
// icon. The column answered takes the filters, the caller adding a stretch at its end.
QVBoxLayout* stockFilterCard(QWidget* panel);
// A filter's caption over it ("Período", "Status").
QLabel* stockFilterCaption(const QString& text, QWidget* parent);

// Where a stock list screen keeps its filter panel: in a column at its right while it is wider
// than 760, else in a drawer from the right over a veil, which a tap closes. The screen puts
// side() into its row beside the list and calls place() after every resize.
class StockFilterDrawer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockFilterDrawer)

public:
    static constexpr int wideAbove = 760;
    static constexpr int panelWidth = 340;

    // name: the start of the column's and the veil's object names ("…Side", "…DrawerVeil").
    StockFilterDrawer(QWidget* screen, QWidget* panel, const QString& name);
    ~StockFilterDrawer() override;

    QWidget* side() const { return _side; }
    bool isWide() const;
    bool isOpen() const;
    // Nothing on a wide screen, whose panel always shows.
    void open();
    void close();
    void place();

private:
    QWidget* _screen;
    QWidget* _panel;
    QWidget* _side = nullptr;
    QWidget* _veil = nullptr;
};
