#pragma once

#include <QMargins>
#include <QString>

class QFrame;
class QVBoxLayout;
class QWidget;

// How a bottom sheet's panel is laid out: the margins and spacing of its content's column, and
// where the panel stands in a view taller than itself.
struct BottomSheetLook final {
    QMargins margins{16, 8, 16, 12};
    int spacing = 8;
    // At the bottom of the view, the space above it left clear; else the panel fills the view.
    bool atBottom = true;
};

// A view set up as a bottom sheet: its panel of the role "bottomSheet", whose top corners the
// style sheet rounds, and the column the content goes into, the grip already at its top.
struct BottomSheetPanel final {
    QFrame* panel = nullptr;
    QVBoxLayout* column = nullptr;
};

BottomSheetPanel setUpBottomSheet(QWidget* view, const QString& panelObjectName,
                                  const BottomSheetLook& look = {});
