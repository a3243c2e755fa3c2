#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The inside of a filter panel: a card that scrolls on its own, headed "Filtros" with the tune
// icon. The column answered takes the filters, the caller adding a stretch at its end.
QVBoxLayout* stockFilterCard(QWidget* panel);
// A filter's caption over it ("Período", "Status").
QLabel* stockFilterCaption(const QString& text, QWidget* parent);

// Where a stock list screen keeps its filter panel: in a column at its right while it is wider
// than 760, else in a drawer from the right over a veil, which a tap closes, opened from a row
// over the list. The screen puts side() into its row beside the list and calls place() after
// every resize.
class StockFilterDrawer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockFilterDrawer)

public:
    static constexpr int wideAbove = 760;
    static constexpr int panelWidth = 340;

    // name: the start of the object names of the column, the veil, the row over the list and its
    // button ("…Side", "…DrawerVeil", "…TopRow", "…FiltersButton").
    StockFilterDrawer(QWidget* screen, QWidget* panel, const QString& name);
    ~StockFilterDrawer() override;

    QWidget* side() const { return _side; }
    // The row shown over the list while the screen is narrow: the pills given, scrolling
    // sideways, and the button that opens the drawer.
    QWidget* topRow(QWidget* pills);
    QToolButton* filtersButton() const { return _filtersButton; }
    // The screen's floating button, which place() keeps in the list's bottom right corner, clear
    // of the column.
    void setCornerButton(QWidget* button) { _corner = button; }
    bool isWide() const;
    bool isOpen() const;
    // Nothing on a wide screen, whose panel always shows.
    void open();
    void close();
    void place();

private:
    QWidget* _screen;
    QWidget* _panel;
    QString _name;
    QWidget* _side = nullptr;
    QWidget* _veil = nullptr;
    QWidget* _topRow = nullptr;
    QToolButton* _filtersButton = nullptr;
    QWidget* _corner = nullptr;
};
