#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/product.h"

class QFont;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The pieces the order-taking views share.
namespace PosUiParts {

// The text of a translation key.
QString text(const char* key);
// A font for text with a Material mark in it: the marks come from the icon font.
QFont withMarks(QFont font);
// The configured product image base address, "/" and the product's picture.
QString productImageAddress(const Product& product);
QWidget* productImage(const Product& product, int size, QWidget* parent);
// A bottom sheet's panel: rounded top, a grey handle, at most `maxShare` of the window.
QFrame* sheetPanel(QWidget* sheet, const char* objectName, QVBoxLayout*& column);
// A small square button with one glyph.
QToolButton* miniButton(const QString& glyph, const QString& objectName, QWidget* parent,
                        std::function<void()> onTap);
QLabel* mutedText(const QString& text, QWidget* parent, int pixelSize = 12);
// Opens the quantity prompt over the current view; none when cancelled.
QCoro::Task<std::optional<int>> askQuantity(int current);

}  // namespace PosUiParts
