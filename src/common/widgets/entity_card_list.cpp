/*
 * Turns rows and their callbacks into a scrolling list or grid of painted cards. newEntityCardList
 * joins a model, a picture source and a delegate in one view; the delegate computes every
 * rectangle from the card's own, and uses the same functions for painting, hit areas and tooltips.
 * The view reports a row and an action name, which the connected handler maps to the callbacks at
 * that row's position. Rows and commands therefore have to stay in the same order.
 */
#include "common/widgets/entity_card_list.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/entity_card_base.h"
#include "common/widgets/list_picture_source.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/entity_grid.h"

namespace {

constexpr int entityCardRadius = 15;
constexpr int entityCardButton = 30;
constexpr int entityCardTrailing = 36;

// cardHeight and paint both take their fonts from these two functions. A font changed in just one
// of those places would make the text no longer fit the measured card.
QFont entityCardTitleFont(bool grid) {
    return grid ? robotoMedium(12) : robotoMedium(14);
}

QFont entityCardSubtitleFont(bool grid) {
    return grid ? robotoRegular(10) : robotoRegular(12);
}

}  // namespace

EntityCardModel::EntityCardModel(QObject* parent) : QAbstractListModel(parent) {}

EntityCardModel::~EntityCardModel() = default;

// The reset makes views drop their indexes and read everything anew, so selections or indexes held
// from before are not valid afterwards.
void EntityCardModel::setRows(QList<EntityCardRow> rows) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

// Linear search; with duplicate keys the first row wins, and an unknown key gives -1.
int EntityCardModel::rowOf(const QString& key) const {
    for (int i = 0; i < int(_rows.size()); ++i)
        if (_rows.at(i).key == key) return i;
    return -1;
}

// The list is flat: a valid parent is itself a card and has no children.
int EntityCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant EntityCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return _rows.at(index.row()).title;
    return {};
}

// Model and picture source are held by reference, so both have to outlive the delegate.
EntityCardListDelegate::EntityCardListDelegate(const EntityCardModel& model,
                                               ListPictureSource& pictures)
    : _model(model), _pictures(pictures) {}

EntityCardListDelegate::~EntityCardListDelegate() = default;

// Has to run before the first paint, which draws nothing until _colors exists. A picture that
// arrives later repaints the whole viewport, since the signal is not matched to a row here.
void EntityCardListDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
    QObject::connect(&_pictures, &ListPictureSource::arrived, view->viewport(),
                     qOverload<>(&QWidget::update));
}

// A grid cell's height follows from its width alone. In a list the tallest of texts, picture and
// button counts, plus 10 above and below: texts 34 high beside the standard 40 tile give 40 + 20 =
// 60. An invalid index is measured as a card with a subtitle and the standard tile.
int EntityCardListDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    if (grid) return int(width / entityGridCellAspectRatio);
    const EntityCardRow* row = index.isValid() ? &_model.row(index.row()) : nullptr;
    int texts = QFontMetrics(entityCardTitleFont(false)).height();
    if (!row || row->subtitle) texts += 2 + QFontMetrics(entityCardSubtitleFont(false)).height();
    const int picture = row && row->picture ? row->pictureSize.height() : 40;
    return std::max({texts, picture, entityCardButton}) + 20;
}

// In a grid the picture spans the card at 1.4 to 1, so a card 140 wide has one 100 high. In a list
// it is centred; the + 1 makes up for QRect::center rounding down: in a card 60 high at y 0 the
// centre is 29, and a 40 tile starts at 29 - 20 + 1 = 10.
QRect EntityCardListDelegate::pictureRect(const QRect& card, const EntityCardRow& row,
                                          bool grid) const {
    if (grid) return {card.left(), card.top(), card.width(), int(card.width() / 1.4)};
    const QSize size = row.picture ? row.pictureSize : QSize(40, 40);
    return {card.left() + 10, card.center().y() - size.height() / 2 + 1, size.width(),
            size.height()};
}

// An empty rectangle means there is no menu, and the callers test for that. QRect::right is the
// last pixel inside, hence the + 1: in a list card 300 wide at x 0 the button ends at 290 and
// starts at 260.
QRect EntityCardListDelegate::menuRect(const QRect& card, const EntityCardRow& row,
                                       bool grid) const {
    if (row.menuValues.isEmpty()) return {};
    const int top = grid ? card.top() + int(card.width() / 1.4) + 5
                         : card.center().y() - entityCardButton / 2 + 1;
    const int right = card.right() + 1 - (grid ? 5 : 10);
    return {right - entityCardButton, top, entityCardButton, entityCardButton};
}

// Stands directly left of the menu, or takes the menu's place at the edge when there is none. In a
// grid the offsets 2 and 5 put both centres 20 below the picture, as 2 + 36 / 2 equals 5 + 30 / 2.
QRect EntityCardListDelegate::trailingRect(const QRect& card, const EntityCardRow& row,
                                           bool grid) const {
    if (!row.trailing) return {};
    const int top = grid ? card.top() + int(card.width() / 1.4) + 2
                         : card.center().y() - entityCardTrailing / 2 + 1;
    const QRect menu = menuRect(card, row, grid);
    const int right = menu.isEmpty() ? card.right() + 1 - (grid ? 5 : 10) : menu.left();
    return {right - entityCardTrailing, top, entityCardTrailing, entityCardTrailing};
}

// The trailing glyph gets a hit area only when it is tappable; otherwise it is just drawn. The
// menu area appears whenever the row has menu values.
QList<EntityCardDelegate::Action> EntityCardListDelegate::actions(const QRect& card,
                                                                  const QModelIndex& index,
                                                                  bool grid) const {
    QList<Action> out;
    if (!index.isValid()) return out;
    const EntityCardRow& row = _model.row(index.row());
    if (row.trailing && row.trailing->tappable)
        out.append({trailingAction, trailingRect(card, row, grid)});
    if (const QRect menu = menuRect(card, row, grid); !menu.isEmpty())
        out.append({menuAction, menu});
    return out;
}

QString EntityCardListDelegate::toolTip(const QRect& card, const QModelIndex& index, bool grid,
                                        QPoint point) const {
    if (!index.isValid()) return {};
    const EntityCardRow& row = _model.row(index.row());
    // Also answers for a trailing glyph that cannot be tapped.
    if (row.trailing && trailingRect(card, row, grid).contains(point)) return row.trailing->tooltip;
    return {};
}

void EntityCardListDelegate::paintPicture(QPainter& p, const QRect& box, const EntityCardRow& row,
                                          bool grid) const {
    // Rows without a picture get a tinted tile with their icon: square corners in a grid, and in a
    // list a circle or corners of 10.
    if (!row.picture) {
        const QString role = grid ? QStringLiteral("leadingTileLarge")
                                  : QStringLiteral("leadingTile");
        const QColor tint = _colors->background(role);
        QPainterPath tile;
        const qreal corner = grid ? 0 : (row.roundTile ? box.height() / 2.0 : 10);
        tile.addRoundedRect(QRectF(box), corner, corner);
        p.fillPath(tile, tint);
        p.setFont(AppFonts::iconFont(grid ? 40 : 20));
        p.setPen(_colors->text(role));
        p.drawText(box, Qt::AlignCenter, row.icon);
        return;
    }
    const qreal ratio = _view ? _view->devicePixelRatioF() : 1.0;
    QPixmap picture = _pictures.picture(*row.picture, box.size(), ratio);
    if (picture.isNull()) {
        const QSize pixels = (QSizeF(box.size()) * ratio).toSize();
        // One placeholder is kept, for the pixel size last asked for. Rows that share a size reuse
        // it, while a different size or screen ratio makes it anew.
        if (_placeholder.isNull() || _placeholderPixels != pixels) {
            const QImage asset = AppAssets::sharedImage(CustomImageWidget::defaultPlaceholder,
                                                        AppAssets::Decode::guessed);
            const QImage cover =
                asset.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            // Cuts the middle out of the enlarged asset so that it fills the box without
            // distortion: a 200 by 100 asset for 80 by 80 pixels is scaled to 160 by 80 and copied
            // from x 40.
            _placeholder = QPixmap::fromImage(cover.copy((cover.width() - pixels.width()) / 2,
                                                         (cover.height() - pixels.height()) / 2,
                                                         pixels.width(), pixels.height()));
            _placeholder.setDevicePixelRatio(ratio);
            _placeholderPixels = pixels;
        }
        picture = _placeholder;
    }
    const bool circle = !grid && row.roundTile;
    p.save();
    if (circle) {
        QPainterPath round;
        round.addEllipse(QRectF(box));
        // Intersecting keeps the card's rounded clip set by paint; the default operation would
        // replace it.
        p.setClipPath(round, Qt::IntersectClip);
    }
    p.drawPixmap(box.topLeft(), picture);
    p.restore();
    if (!row.pictureBorderRole) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(_colors->text(*row.pictureBorderRole), 2));
    // A pen 2 wide is centred on its path, so moving the path in by 1 keeps the ring inside the
    // box.
    const QRectF ring = QRectF(box).adjusted(1, 1, -1, -1);
    if (circle)
        p.drawEllipse(ring);
    else
        p.drawRect(ring);
    p.restore();
}

void EntityCardListDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                   bool grid, bool hovered) const {
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    const EntityCardRow& row = _model.row(index.row());
    paintEntityCardBase(p, card, entityCardRadius,
                        _colors->shadow(QStringLiteral("entityCardShadow")),
                        _view ? _view->palette().color(QPalette::AlternateBase) : QColor(Qt::white),
                        _view ? _view->devicePixelRatioF() : 1.0);

    const QRect picture = pictureRect(card, row, grid);
    // The clip rounds off the picture where it meets the card's corners. Restoring the painter
    // afterwards frees the texts and glyphs from it.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(card), entityCardRadius, entityCardRadius);
    p.setClipPath(clip);
    paintPicture(p, picture, row, grid);
    p.restore();

    const QRect trailing = trailingRect(card, row, grid);
    const QRect menu = menuRect(card, row, grid);
    const int left = grid ? card.left() + 10 : picture.right() + 1 + 10;
    // The text ends 4 before whatever comes first on the right. In a list card 300 wide with a 40
    // tile and only a menu, it runs from 10 + 40 + 10 = 60 to 260 - 4 = 256.
    const int right = (!trailing.isEmpty() ? trailing.left()
                       : !menu.isEmpty()   ? menu.left()
                                           : card.right() + 1 - (grid ? 5 : 10)) -
                      4;
    const QFont titleFont = entityCardTitleFont(grid);
    const QFont subtitleFont = entityCardSubtitleFont(grid);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = row.subtitle ? 2 + QFontMetrics(subtitleFont).height() : 0;
    // In a list, title and subtitle are centred as one block, so a row without a subtitle has its
    // title in the middle.
    int y = grid ? picture.bottom() + 1 + 5
                 : card.center().y() - (titleHeight + subtitleHeight) / 2 + 1;
    p.setFont(titleFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, y, right - left, titleHeight), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(titleFont).elidedText(row.title, Qt::ElideRight, qMax(10, right - left)));
    y += titleHeight;
    if (row.subtitle) {
        p.setFont(subtitleFont);
        p.setPen(_colors->text(QStringLiteral("disabledText")));
        p.drawText(QRect(left, y + 2, right - left, subtitleHeight), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetrics(subtitleFont)
                       .elidedText(*row.subtitle, Qt::ElideRight, qMax(10, right - left)));
    }
    if (row.trailing) {
        p.setFont(AppFonts::iconFont(24));
        p.setPen(row.trailing->tappable ? _colors->glyph(row.trailing->role)
                                        : _colors->text(row.trailing->role));
        p.drawText(trailing, Qt::AlignCenter, row.trailing->glyph);
    }
    if (!menu.isEmpty()) {
        p.setFont(AppFonts::iconFont(20));
        p.setPen(_colors->glyph(QStringLiteral("menuDots")));
        p.drawText(menu, Qt::AlignCenter, MaterialIcons::moreVert);
    }
}

// Extra actions are named by position, "extra_0", "extra_1" and so on, and the handler in
// newEntityCardList turns the number back into an index. With no actions the list is empty, and
// the card gets no menu button.
QStringList EntityCardCommands::menuValues() const {
    QStringList values;
    for (qsizetype i = 0; i < extraActions.size(); ++i)
        values.append(QStringLiteral("extra_") + QString::number(i));
    if (onEdit) values.append(QStringLiteral("edit"));
    if (onDelete) values.append(QStringLiteral("delete"));
    return values;
}

EntityGridView* newEntityCardList(QList<EntityCardRow> rows, QList<EntityCardCommands> commands,
                                  EntityGridView::Options options, QWidget* parent) {
    // Menu values come from the commands, so a button is drawn for what the card can do. With
    // lists of unequal length the surplus rows keep the values they came with.
    for (qsizetype i = 0; i < rows.size() && i < commands.size(); ++i)
        rows[i].menuValues = commands.at(i).menuValues();
    auto* model = new EntityCardModel;
    model->setRows(std::move(rows));
    auto* pictures = new ListPictureSource;
    auto* view = new EntityGridView(
        model, std::make_unique<EntityCardListDelegate>(*model, *pictures), options, parent);
    // The view needs both objects at its construction, so they can become its children only now.
    // From here on it owns them.
    model->setParent(view);
    pictures->setParent(view);
    QObject::connect(
        view, &EntityGridView::triggered, view,
        [view, commands = std::move(commands)](int row, const QString& action, const QRect& where) {
            // The commands are captured as they are now. Giving the model other rows later does
            // not change them, and a row beyond their end is ignored.
            if (row < 0 || row >= commands.size()) return;
            const EntityCardCommands& card = commands.at(row);
            // An empty action is a tap on the card itself, outside its hit areas.
            if (action.isEmpty()) {
                if (card.onTap) card.onTap();
            } else if (action == EntityCardListDelegate::trailingAction) {
                if (card.onTrailing) card.onTrailing();
            } else if (action == EntityCardListDelegate::menuAction) {
                openEntityCardMenu(
                    view, card.extraActions, card.menuValues(),
                    [card](const QString& value) {
                        // "extra_2" yields index 2, and an index out of range does nothing. A
                        // value that is neither an extra nor "edit" ends in the delete branch, so
                        // a new menu value needs its own branch before that one.
                        if (value.startsWith(QLatin1String("extra_"))) {
                            const qsizetype i = value.mid(6).toInt();
                            if (i >= 0 && i < card.extraActions.size() &&
                                card.extraActions.at(i).onTap)
                                card.extraActions.at(i).onTap();
                        } else if (value == QLatin1String("edit")) {
                            if (card.onEdit) card.onEdit();
                        } else if (card.onDelete) {
                            card.onDelete();
                        }
                    },
                    where.topLeft() + QPoint(-20, 20));
            }
        });
    return view;
}

// Wraps the view in a holder for use inside a page that scrolls. The view is told to grow with its
// cards, and the stretch takes up spare height below them. The holder is returned without a
// parent, so the caller has to give it one or delete it.
QWidget* newEntityCardPage(QList<EntityCardRow> rows, QList<EntityCardCommands> commands,
                           bool isGrid, const QString& objectName) {
    EntityGridView::Options options;
    options.isGrid = isGrid;
    options.listSpacing = 10;
    options.growsWithContent = true;
    EntityGridView* view = newEntityCardList(std::move(rows), std::move(commands), options);
    view->setObjectName(objectName);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view);
    column->addStretch(1);
    return holder;
}
