#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;
struct CarrinhoItem;

// How the payment page shows a payment method and a sold line: each method in its own colour and
// icon, fixed in both modes so the cashier finds a method by its colour at a glance.
namespace CaixaPagamentoLook {

QColor cor(const QString& metodo);
QString icone(const QString& metodo);
// A method button: the icon over the label, in the method's colour.
QPushButton* methodButton(const QString& text, const QString& glyph, const QString& metodo,
                          QWidget* parent);
// Larger icons and labels on the narrow page's two rows.
void sizeMethodButton(QPushButton* button, bool wide);
// The entry row's frame, bordered in the method's colour; its layout is a QHBoxLayout.
QWidget* entryFrame(const QString& metodo, QWidget* parent);
// The method's icon and label; for PIX followed by a QR icon, the three one tap target.
QPushButton* methodLabelButton(const QString& metodo, bool pix, QWidget* parent);
// One sold line of the items panel.
QWidget* itemLine(const CarrinhoItem& line, QWidget* parent);
// Blue and raised while the sale can be registered, grey and flat otherwise.
void styleRegisterButton(QPushButton* button, bool active);

}  // namespace CaixaPagamentoLook
