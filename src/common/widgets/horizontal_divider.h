#pragma once

class QFrame;
class QWidget;

// A line one pixel high across its parent, in the theme's divider colour.
QFrame* horizontalDivider(QWidget* parent);
