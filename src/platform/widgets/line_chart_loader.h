#pragma once

class LineChartView;
class QWidget;

// Charts come from a module of their own, loaded the first time one is made: Qt Charts and the
// OpenGL libraries it brings are not needed to start.
namespace LineChartLoader {

// A new chart, a child of `parent`; null when the module cannot be loaded (logged once).
LineChartView* create(QWidget* parent);
// Whether the module has been loaded in this process.
bool isLoaded();

}  // namespace LineChartLoader
