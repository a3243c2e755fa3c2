#pragma once

#include <QList>
#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/pos/domain/models/cart_model.h"

class QVBoxLayout;
class QWidget;

// What the order-taking screens' cart sheets show alike.
namespace CartSheetParts {

// The amounts the order will carry, from item price to total, for the signed-in restaurant;
// `emphasised` sets the subtotal heavier and the total large in the primary colour.
QWidget* amountsPanel(const QList<std::shared_ptr<CartModel>>& lines, QWidget* parent,
                      bool emphasised = false);
// The cart icon and "no_food_available", centred.
void addEmptyCart(QVBoxLayout* column, QWidget* parent, const QString& objectName);
// Whether a screen with lines in its cart may close: asks, and anything but the leave button
// stays.
QCoro::Task<bool> askToLeave(QString title, QString description, QString stayText,
                             QString leaveText);

}  // namespace CartSheetParts
