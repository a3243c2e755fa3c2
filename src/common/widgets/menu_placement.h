#pragma once

class QMenu;
class QWidget;

// Opens a menu under the button that opened it, its right edge on the button's right edge as an
// overflow menu stands, and keeps it inside the button's window: a button at the window's right
// edge would otherwise send its menu past the window, onto whatever stands beside it. With no
// room below, the menu opens above the button.
void popupUnder(QMenu* menu, QWidget* anchor);
