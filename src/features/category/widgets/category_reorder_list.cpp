/*
 * Shows categories as draggable cards and keeps _entries in the order on screen. Drags and
 * moveEntry() both end as a row move in the list's own model, and the rowsMoved handler rebuilds
 * _entries from the items before it emits reordered(). The items carry only name and id, so the id
 * is what links a row back to its full category. The delegate draws each card and takes its place
 * number from the row, not from stored data.
 */
#include "features/category/widgets/category_reorder_list.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Draws with the palette of the option it is given and keeps no state, so one instance serves all
// rows.
class CategoryReorderDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // 56 is a card of 48 plus the 4 pixels that paint() leaves free above and below it.
        return {200, 56};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Neighbouring cards end up 8 pixels apart, 4 from each row.
        const QRect card = option.rect.adjusted(0, 4, 0, -4);
        const QPalette& palette = option.palette;
        painter->setPen(QPen(palette.color(QPalette::Mid), 1));
        painter->setBrush(palette.color(QPalette::Base));
        painter->drawRoundedRect(card, 10, 10);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->setFont(AppFonts::iconFont(22));
        painter->drawText(QRect(card.left() + 10, card.top(), 30, card.height()), Qt::AlignCenter,
                          MaterialIcons::dragIndicator);
        painter->setPen(palette.color(QPalette::Text));
        painter->setFont(robotoMedium(14));
        // Rows count from 0 and places from 1, so the first row reads 1º.
        const QString place = QString::number(index.row() + 1) + QStringLiteral("º");
        painter->drawText(QRect(card.right() - 60, card.top(), 48, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, place);
        // Starts after the handle, which ends at 40, and stops before the place number. In a card
        // 300 wide the name runs from 50 to 230 and the number's box starts at 239.
        const QRect nameBox(card.left() + 50, card.top(), card.width() - 120, card.height());
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            nameBox.width()));
        painter->restore();
    }
};

}  // namespace

CategoryReorderList::CategoryReorderList(QList<CategoryModel> entries, QWidget* parent)
    : QListWidget(parent), _entries(std::move(entries)) {
    setObjectName(QStringLiteral("reorderList"));
    setFrameShape(QFrame::NoFrame);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CategoryReorderDelegate(this));
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QString());
    for (const CategoryModel& c : std::as_const(_entries)) {
        auto* item = new QListWidgetItem(c.name.value_or(QString()), this);
        // A category without an id gets an invalid QVariant, which the handler below uses to find
        // it again.
        item->setData(Qt::UserRole, c.id ? QVariant(*c.id) : QVariant());
        // ItemIsDropEnabled is left out on purpose: a card can then be dropped between others but
        // not onto one, which would overwrite that item instead of moving the row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    connect(model(), &QAbstractItemModel::rowsMoved, this, [this] {
        QList<CategoryModel> reordered;
        // Each match is taken out of the pool, so no category is used twice and entries without an
        // id keep their order among themselves. With ids 1, 2, 3 and the last card dragged to the
        // top, the rows read 3, 1, 2 and the categories are picked in that order.
        QList<CategoryModel> pool = _entries;
        for (int row = 0; row < count(); ++row) {
            const QVariant id = item(row)->data(Qt::UserRole);
            for (qsizetype i = 0; i < pool.size(); ++i) {
                const bool same =
                    id.isValid() ? pool.at(i).id == id.toLongLong() : !pool.at(i).id.has_value();
                if (same) {
                    reordered.append(pool.takeAt(i));
                    break;
                }
            }
        }
        _entries = reordered;
        // A move also changes the place numbers of rows that did not move themselves, so the whole
        // viewport is repainted.
        viewport()->update();
        // Emitted after _entries is set, so a listener that calls entries() sees the new order.
        // The this-> is needed because the local list has the signal's name.
        Q_EMIT this->reordered();
    });
}

CategoryReorderList::~CategoryReorderList() = default;

// Equal or out-of-range places are ignored. Qt's moveRow() takes the row to insert before, counted
// before the move, so moving down needs one more: from 0 to 2 passes 3, while from 2 to 0 passes
// 0.
void CategoryReorderList::moveEntry(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count()) return;
    // The list's own move, as a drop makes it, so both roads run through one handler.
    model()->moveRow(QModelIndex(), from, QModelIndex(), to > from ? to + 1 : to);
}
