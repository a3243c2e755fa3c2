#pragma once

class QVBoxLayout;
class QWidget;

// Sets the view up as a bottom sheet of the tables floor, its panel ("<name>Panel") filling the
// view, and answers the column its content goes into, the grip already in it.
QVBoxLayout* floorSheet(QWidget* view, const char* objectName);
