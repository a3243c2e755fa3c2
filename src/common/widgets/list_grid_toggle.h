#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// The pill that switches a list screen between its list and its grid: the list button, then the
// grid button, the one shown filled. It keeps nothing: a tap reports the form asked for (also the
// one already shown) and the screen rebuilds it with setGrid.
class ListGridToggle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListGridToggle)

public:
    ListGridToggle(bool isGrid, std::function<void(bool isGrid)> onChanged,
                   QWidget* parent = nullptr);
    ~ListGridToggle() override;

    void setGrid(bool isGrid);
    bool isGrid() const { return _isGrid; }
    QToolButton* listButton() const { return _list; }
    QToolButton* gridButton() const { return _grid; }

private:
    bool _isGrid;
    std::function<void(bool)> _onChanged;
    QToolButton* _list = nullptr;
    QToolButton* _grid = nullptr;
};
