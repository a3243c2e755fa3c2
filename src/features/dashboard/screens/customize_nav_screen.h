#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/dashboard/domain/models/nav_item_config.h"

class NavCustomizationController;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// Lets the user choose what each of this PC's three bottom-bar slots opens: tap a slot in the
// preview, then an item of the grid.
class CustomizeNavScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomizeNavScreen)

public:
    // The items offered follow `access`, the signed-in user's.
    CustomizeNavScreen(NavCustomizationController& controller, NavAccess access,
                       QWidget* parent = nullptr);
    ~CustomizeNavScreen() override;

    std::optional<int> selectedSlot() const { return _selectedSlot; }

private:
    void rebuild();
    void rebuildPreview();
    void rebuildGrid();
    void onSlotTapped(int index);
    QCoro::Task<> chooseItem(QString id);

    NavCustomizationController& _controller;
    NavAccess _access;
    std::optional<int> _selectedSlot;
    QWidget* _preview = nullptr;
    QLabel* _hint = nullptr;
    QLabel* _gridHeading = nullptr;
    QWidget* _grid = nullptr;
    QGridLayout* _gridLayout = nullptr;
};
