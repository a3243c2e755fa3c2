#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "features/pos/domain/models/cart_model.h"

class PosController;

// One line of the POS cart in a cart list: picture, name, unit price, the quantity controls, an
// edit button and the line's choices; swiped away sideways it leaves the cart. Every change goes
// through the POS controller, whose notification rebuilds the list.
class PosProductWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosProductWidget)

public:
    PosProductWidget(PosController& pos, std::shared_ptr<CartModel> line, int position,
                     bool available, std::function<void()> onEdit, QWidget* parent = nullptr);
    ~PosProductWidget() override;

    void minus();
    void plus();
    // What a swipe past a third of the width does.
    void swipeAway();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _buildCard(bool available, std::function<void()> onEdit);

    PosController& _pos;
    std::shared_ptr<CartModel> _line;
    int _position = 0;
    QWidget* _behind = nullptr;
    QWidget* _card = nullptr;
    int _pressX = -1;
};
