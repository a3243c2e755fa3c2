#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;
class DropdownListLayer;

// One entry of a dropdown: the value handed to onChange and what the entry shows. The entry is
// drawn both in the open list and, once picked, on the button: `child` makes a new widget each
// time.
struct DropdownItem final {
    int value = 0;
    std::function<QWidget*()> child;

    // An entry that shows a line of text.
    static DropdownItem text(int value, const QString& text);
};

// The look of the open list.
struct DropdownStyle final {
    std::optional<int> borderRadius;
    std::optional<int> elevation;
    std::optional<int> padding;
};

// The look of the button.
struct DropdownButtonStyle final {
    int height = 45;
};

// The program's own pick-one list: a button showing a placeholder (its child) or the entry picked
// in it, and a list that unfolds under it in the window, closed by a pick, by the button or by a
// tap anywhere outside it. The control keeps the picked position for its whole life; the caller
// keeps the value.
class CustomDropdownWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomDropdownWidget)

public:
    static constexpr int animationMs = 200;
    // Between the button's bottom edge and the list, and below the list at the window's bottom.
    static constexpr int listGap = 5;
    static constexpr int bottomMargin = 15;

    CustomDropdownWidget(QList<DropdownItem> items, QWidget* child,
                         std::function<void(int value, int index)> onChange,
                         DropdownStyle dropdownStyle = {},
                         DropdownButtonStyle dropdownButtonStyle = {},
                         std::optional<QString> icon = std::nullopt, QWidget* parent = nullptr);
    ~CustomDropdownWidget() override;

    // The caller's placeholder; shown only until an entry has been picked here.
    void setChild(QWidget* child);

    // Opens the list, or closes it when it is open or `close` is set.
    void toggleDropdown(bool close = false);
    // Picks the entry at a position, as a tap on its row does.
    void pick(int index);
    // Shows the entry at a position as the one chosen, as a form opens with its choice: the list
    // stays as it is and the caller is not told.
    void showPicked(int index);

    bool isOpen() const { return _open; }
    int pickedIndex() const { return _picked; }
    // What the button shows now: the caller's child or the picked entry's widget.
    QWidget* shownEntry() const { return _shown; }
    // The open list's surface; null while closed.
    QWidget* listSurface() const;
    // The icon's turn now, from 0 (pointing down) to 0.5 (up).
    double iconTurn() const { return _turn; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showOnButton(QWidget* widget);
    void removeList();

    QList<DropdownItem> _items;
    QPointer<QWidget> _child;
    std::function<void(int, int)> _onChange;
    DropdownStyle _style;
    DropdownButtonStyle _buttonStyle;
    QWidget* _entryHolder = nullptr;
    QWidget* _shown = nullptr;
    QWidget* _icon = nullptr;
    QPointer<DropdownListLayer> _layer;
    QVariantAnimation* _animation = nullptr;
    bool _open = false;
    bool _closing = false;
    int _picked = -1;
    double _turn = 0;
};
