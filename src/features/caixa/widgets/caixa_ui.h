#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QHBoxLayout;
class QLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The small pieces every cash-register screen is built from, so that the screens read alike.
namespace CaixaUi {

QLabel* label(const QString& text, const char* role, int pixelSize, int weight, QWidget* parent);
QLabel* icon(const QString& glyph, const char* role, int pixelSize, QWidget* parent);
QFrame* divider(QWidget* parent);
// A label at the left and an amount at the right.
QWidget* amountRow(const QString& text, const QString& amount, bool bold, const char* amountRole,
                   QWidget* parent, const QString& objectName = QString());
QPushButton* button(const QString& text, const char* role, const QString& glyph, QWidget* parent,
                    const char* objectName);
// A compact icon button with a tooltip.
QToolButton* iconButton(const QString& glyph, const char* role, const QString& tooltip,
                        QWidget* parent, const char* objectName);
// A glyph of the icon font as an icon, for the actions of a line edit.
QIcon glyphIcon(const QString& glyph, const QColor& colour, int pixelSize);
// A titled snackbar; with a background, its text is white.
void snackbar(const QString& title, const QString& message,
              std::optional<QColor> background = std::nullopt);
// Empties a layout, its widgets deleted once control returns to the event loop.
void clearLayout(QLayout* layout);
// Opens a page above the current one without waiting for it to close.
void openPage(std::function<QWidget*()> make, const QString& what);
// The page background every screen fills.
void scaffold(QWidget* page);

}  // namespace CaixaUi
