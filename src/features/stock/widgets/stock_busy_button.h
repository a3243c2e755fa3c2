#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A themed button that, while its work is on its way, is disabled and shows a small turning arc
// in place of its text.
namespace StockBusyButton {

QPushButton* make(const QString& text, const char* role, QWidget* parent,
                  const QString& objectName);
void setBusy(QPushButton* button, bool busy);
bool isBusy(const QPushButton* button);

}  // namespace StockBusyButton
