#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The blue gradient the overall summary and its detail put their figures on, and the white
// chips of those figures.
namespace TotalsBand {

void paintGradient(QPainter& p, const QRect& band, int radius);
// A small label over a bold value, white on a pale white fill: the frame is `objectName`, its
// parts "<name>Label" and "<name>Value". Returns the value's label.
QLabel* chip(const QString& objectName, const QString& label, QWidget* parent);

}  // namespace TotalsBand
