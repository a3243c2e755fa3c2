#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "common/widgets/entity_card_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/theme_role_colors.h"

class ListPictureSource;

// One record's card in a painted list, as values: what a record card (EntityCardWidget) shows.
struct EntityCardRow final {
    // The record's name among the cards ("categoryCard_3"), as the card widget's object name.
    QString key;
    QString title;
    std::optional<QString> subtitle;
    // The picture's full address; without one, `icon` on a tint of the accent colour.
    std::optional<QString> picture;
    // The picture's box in the list form.
    QSize pictureSize = QSize(65, 55);
    QString icon;
    // The list form's icon tile, or picture, is a circle (a person's avatar) instead of a
    // rounded square.
    bool roundTile = false;
    // A ring round the picture in the text colour of this theme role (an online state): a
    // circle for a round tile in the list, the picture's edge otherwise.
    std::optional<QString> pictureBorderRole;
    // A glyph button between the texts and the menu: its glyph, role and tooltip.
    struct Trailing final {
        QString glyph;
        QString role;
        QString tooltip;
        // A button of its own (a tool button's role), or a mark the card's tap answers (a
        // label's role).
        bool tappable = true;
    };
    std::optional<Trailing> trailing;
    // The menu's entries as values ("extra_0", ..., "edit", "delete"); no menu when empty.
    QStringList menuValues;
};

// The rows of a painted record list.
class EntityCardModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntityCardModel)

public:
    explicit EntityCardModel(QObject* parent = nullptr);
    ~EntityCardModel() override;

    void setRows(QList<EntityCardRow> rows);
    const EntityCardRow& row(int row) const { return _rows.at(row); }
    // The row of the card with that key; -1 when there is none.
    int rowOf(const QString& key) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<EntityCardRow> _rows;
};

// Paints an EntityCardModel's rows as the record cards look: in the list the picture (65×55 unless
// the row says otherwise) or
// the icon tile, the title and subtitle, the trailing glyph and the three dots; in the grid the
// picture across the top and the texts under it, each cell 0.85 as wide as high.
class EntityCardListDelegate final : public EntityCardDelegate {
public:
    static inline const QString trailingAction = QStringLiteral("trailing");
    static inline const QString menuAction = QStringLiteral("menu");

    EntityCardListDelegate(const EntityCardModel& model, ListPictureSource& pictures);
    ~EntityCardListDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;
    QString toolTip(const QRect& card, const QModelIndex& index, bool grid,
                    QPoint point) const override;

private:
    QRect pictureRect(const QRect& card, const EntityCardRow& row, bool grid) const;
    // Where the trailing glyph and the three dots are; empty for a card without them.
    QRect trailingRect(const QRect& card, const EntityCardRow& row, bool grid) const;
    QRect menuRect(const QRect& card, const EntityCardRow& row, bool grid) const;
    void paintPicture(QPainter& p, const QRect& box, const EntityCardRow& row, bool grid) const;

    const EntityCardModel& _model;
    ListPictureSource& _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    mutable QPixmap _placeholder;
    mutable QSize _placeholderPixels;
};

// What a card's tap, its trailing button and its menu's entries run; empty where the card offers
// none.
struct EntityCardCommands final {
    std::function<void()> onTap;
    std::function<void()> onTrailing;
    std::function<void()> onEdit;
    std::function<void()> onDelete;
    QList<EntityCardAction> extraActions;

    // The menu's entries as values, as the card widget names them.
    QStringList menuValues() const;
};

// A painted list of record cards: each row with its commands, the menu's entries taken from them,
// the menu opened beside the dots as the card widget opens it. The model and the pictures are the
// list's own.
EntityGridView* newEntityCardList(QList<EntityCardRow> rows, QList<EntityCardCommands> commands,
                                  EntityGridView::Options options, QWidget* parent = nullptr);

// The record cards of a tab whose page scrolls them: the list grows with its rows and stands at the
// top of the holder it comes in.
QWidget* newEntityCardPage(QList<EntityCardRow> rows, QList<EntityCardCommands> commands,
                           bool isGrid, const QString& objectName);
