#pragma once

class QFrame;
class QWidget;

// The short grey bar at the top of a bottom sheet ("sheetHandle"), 40 by 4.
QFrame* sheetHandle(QWidget* parent);
