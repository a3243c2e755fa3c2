#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsDropShadowEffect;
class QMenu;
class QToolButton;

// A further entry of a record card's menu.
struct EntityCardAction final {
    QString label;
    // A glyph of the Material icon font.
    QString icon;
    std::function<void()> onTap;
    // The colour role of the icon and the label in the menu; none for the usual ones.
    QString role = {};
};

// The card of one record (a category, an add-on, an employee, ...) in list or grid form: its
// picture, its title and subtitle, an optional control, and a three-dot menu with the extra
// actions, "edit" and "delete" when the caller gives them. A tap elsewhere runs onTap. The card
// never asks for confirmation itself.
class EntityCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntityCardWidget)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    struct Options {
        bool isGrid = false;
        // Makes the picture for the form shown: the record's image or entityIconLeading.
        std::function<QWidget*(bool isGrid)> leading;
        QString title;
        std::optional<QString> subtitle;
        std::function<void()> onTap;
        std::function<void()> onEdit;
        std::function<void()> onDelete;
        // Taken over; shown between the texts and the menu.
        QWidget* trailing = nullptr;
        QList<EntityCardAction> extraActions;
    };

    explicit EntityCardWidget(Options options, QWidget* parent = nullptr);
    ~EntityCardWidget() override;

    // The menu's entries as values, in order: "extra_0", ..., "edit", "delete".
    QStringList menuValues() const;
    // Runs what choosing a menu entry runs.
    void choose(const QString& value);
    // The three-dot button; null when the card has no menu.
    QToolButton* menuButton() const { return _menuButton; }
    // Opens the menu (without waiting for a choice) and answers it.
    QMenu* openMenu();

    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);

private:
    QWidget* buildTexts(bool grid);

    Options _options;
    QToolButton* _menuButton = nullptr;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QColor _shadowColor;
};

// The menu of a record card, opened at `at` (global) under `parent` without waiting: the extra
// entries (label and icon) and "edit" and "delete" among `values`, each calling `choose` with its
// value once the menu has gone. A painted list opens the same menu as the card widget.
QMenu* openEntityCardMenu(QWidget* parent, const QList<EntityCardAction>& extra,
                          const QStringList& values, std::function<void(const QString&)> choose,
                          QPoint at);

// The picture of a record without an image: its icon on a tint of the accent colour, large and
// filling the picture area in the grid, a small rounded tile in the list.
QWidget* entityIconLeading(bool isGrid, const QString& icon, QWidget* parent = nullptr);

// The columns of a grid of cards for the window the widget is in.
int entityGridCrossAxisCount(const QWidget* widget);
