#pragma once

class QLayout;

// What becomes of the widgets of a layout that is emptied. Either way they are deleted only once
// control is back in the event loop, as one of them may hold the button whose press is being
// handled.
enum class ClearedWidgets {
    // They stay in the tree, where they stood, until then.
    deletedLater,
    // They leave the tree at once, hidden and without a parent, so that nothing finds or shows an
    // old row meanwhile.
    takenOutAtOnce,
};

// Empties the layout and every layout nested in it.
void clearLayout(QLayout* layout, ClearedWidgets widgets = ClearedWidgets::deletedLater);
