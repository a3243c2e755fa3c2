#pragma once

#include <QWidget>

#include "features/deliveryman/screens/delivery_man_screen_deps.h"

class DeliveryManController;
class EntityGridView;
class ListGridToggle;
class QPushButton;
class QVBoxLayout;

// The restaurant's own couriers as record cards, in a list or a grid, each card's photo ringed in
// green while the courier is online: a tap opens the courier's details, the menu edits or deletes
// him, and the floating button adds one. The list is asked for afresh when the screen opens and
// at every switch between list and grid; the one held stays shown until the new one comes.
class DeliveryManScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryManScreen)

public:
    explicit DeliveryManScreen(DeliveryManScreenDeps deps, QWidget* parent = nullptr);
    ~DeliveryManScreen() override;

    bool isGrid() const { return _isGrid; }
    void setGrid(bool isGrid);
    QPushButton* addButton() const { return _add; }
    // The cards shown; null while the list loads or when it is empty.
    EntityGridView* cards() const { return _cards; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void rebuild();
    void confirmDelete(qint64 id);

    DeliveryManController& _controller;
    bool _isGrid = false;
    ListGridToggle* _toggle = nullptr;
    QVBoxLayout* _body = nullptr;
    QWidget* _shown = nullptr;
    EntityGridView* _cards = nullptr;
    QPushButton* _add = nullptr;
};
