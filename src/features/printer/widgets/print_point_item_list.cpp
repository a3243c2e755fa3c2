/*
 * Shows a print point's products as a list of tick rows, painted by a delegate rather than built
 * as a widget per row. The view creates a flat model, and the delegate reads title, category,
 * other point, id and tick through the model's roles. Ticks are not stored in the rows: the model
 * looks each id up in a set it holds by const reference, which must outlive it. A click or Space
 * therefore only emits toggled(); whoever owns the set changes it and then calls ticksChanged() to
 * have the boxes redrawn.
 */
#include "features/printer/widgets/print_point_item_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

const QColor pointAlreadyOrange(0xF5, 0x7C, 0x00);
constexpr int pointRowPadding = 8;
constexpr int pointLineHeight = 17;
constexpr int pointBoxSize = 20;

// sizeHint() and paint() must agree on which lines a row has, so both test the same roles for
// empty text.
class PointItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A row without an id takes no height and paint() skips it, yet it stays in the model, so
        // row numbers still match rows().
        if (!index.data(PrintPointItemModel::idRole).isValid()) return {option.rect.width(), 0};
        int lines = 1;
        if (!index.data(PrintPointItemModel::categoryRole).toString().isEmpty()) ++lines;
        if (!index.data(PrintPointItemModel::otherPointRole).toString().isEmpty()) ++lines;
        // Padding above and below, 17 for each line and 4 more, of which the title uses 2: a title
        // alone gives 16 + 17 + 4 = 37, one with category and other point 16 + 51 + 4 = 71.
        return {option.rect.width(), pointRowPadding * 2 + lines * pointLineHeight + 4};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!index.data(PrintPointItemModel::idRole).isValid()) return;
        const QPalette& palette = option.palette;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = palette.color(QPalette::PlaceholderText);
            hover.setAlphaF(0.12F);
            p->fillRect(option.rect, hover);
        }
        const QRect area = option.rect.adjusted(12, pointRowPadding, -12, -pointRowPadding);
        const QRect box(area.right() - pointBoxSize, area.center().y() - pointBoxSize / 2,
                        pointBoxSize, pointBoxSize);
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const QColor primary = palette.color(QPalette::Highlight);
        p->setPen(QPen(ticked ? primary : palette.color(QPalette::PlaceholderText), 2));
        p->setBrush(ticked ? primary : Qt::transparent);
        p->drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 3, 3);
        if (ticked) {
            p->setPen(Qt::white);
            p->setFont(AppFonts::iconFont(16));
            p->drawText(box, Qt::AlignCenter, MaterialIcons::check);
        }
        // What the check box leaves, less a gap of 12: in a row 300 wide at x 0, the area runs
        // from 12 to 287, the box starts at 267 and the text gets 267 - 12 - 12 = 243.
        const int textWidth = box.left() - area.left() - 12;
        int y = area.top();
        QFont font = option.font;
        font.setPixelSize(14);
        p->setFont(font);
        p->setPen(palette.color(QPalette::Text));
        const QString title = index.data(Qt::DisplayRole).toString();
        p->drawText(QRect(area.left(), y, textWidth, pointLineHeight + 2),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(title, Qt::ElideRight, textWidth));
        y += pointLineHeight + 2;
        font.setPixelSize(12);
        p->setFont(font);
        const QString category = index.data(PrintPointItemModel::categoryRole).toString();
        if (!category.isEmpty()) {
            p->setPen(palette.color(QPalette::PlaceholderText));
            p->drawText(QRect(area.left(), y, textWidth, pointLineHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, category);
            // y moves down only when a category was drawn, so without one the other point takes
            // its place.
            y += pointLineHeight;
        }
        const QString other = index.data(PrintPointItemModel::otherPointRole).toString();
        if (!other.isEmpty()) {
            p->setPen(pointAlreadyOrange);
            p->setFont(AppFonts::iconFont(13));
            p->drawText(QRect(area.left(), y, 16, pointLineHeight), Qt::AlignCenter,
                        MaterialIcons::warning);
            p->setFont(font);
            p->drawText(QRect(area.left() + 18, y, textWidth - 18, pointLineHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Já em: ") + other);
        }
        p->restore();
    }
};

}  // namespace

PrintPointItemModel::PrintPointItemModel(const ProductIdSet& selected, QObject* parent)
    : QAbstractListModel(parent), _selected(selected) {}

PrintPointItemModel::~PrintPointItemModel() = default;

void PrintPointItemModel::setRows(QList<PrintPointItemRow> rows) {
    // The reset also drops the view's current index, so Space does nothing until a row is current
    // again.
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

void PrintPointItemModel::ticksChanged() {
    // Without rows the last index would be row -1, which is invalid.
    if (!_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(_rows.size()) - 1), {Qt::CheckStateRole});
}

int PrintPointItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant PrintPointItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size()) return {};
    const PrintPointItemRow& row = _rows.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return row.title;
        case categoryRole:
            return row.category;
        case otherPointRole:
            return row.otherPoint;
        case idRole:
            // The invalid variant is how the delegate recognises a row without an id.
            return row.id ? QVariant(*row.id) : QVariant();
        case Qt::CheckStateRole:
            return row.id && _selected.contains(*row.id) ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

PrintPointItemList::PrintPointItemList(const ProductIdSet& selected, QWidget* parent)
    : QListView(parent), _model(new PrintPointItemModel(selected, this)) {
    setObjectName(QStringLiteral("printPointItemList"));
    setModel(_model);
    setItemDelegate(new PointItemDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // Ticks take the place of selection; the current index still moves, and Space acts on that.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { tapRow(index.row()); });
}

PrintPointItemList::~PrintPointItemList() = default;

void PrintPointItemList::tapRow(int row) {
    if (row < 0 || row >= _model->rows().size()) return;
    // A row without an id emits nothing. The tick itself does not change here, since the set is
    // const to this class.
    if (const std::optional<qint64> id = _model->rows().at(row).id) Q_EMIT toggled(*id);
}

void PrintPointItemList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        tapRow(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}
