/*
 * Holds the rows of a product checklist in a list model and paints them by hand, so that no widget
 * is needed for each row. The delegate reads whole rows straight from the model it was built with,
 * using the row number of the index, so the view must show that same model. attached() has to run
 * before anything is painted, because it supplies the colours and the hidden tick box that the
 * style measures and draws from. Painting and the tap area share tickRect(), which keeps them
 * aligned.
 */
#include "features/category/widgets/category_product_rows.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

constexpr int rowPadding = 4;
constexpr int rowSpacing = 8;
// The room a tick box takes before its row's texts, as the checklist's tick boxes always had.
constexpr int tickBoxWidth = 26;
constexpr int textSpacing = 1;

QFont nameFont() {
    return robotoRegular(14);
}
QFont subtitleFont() {
    return robotoRegular(11);
}

}  // namespace

CategoryProductRowsModel::CategoryProductRowsModel(QObject* parent)
    : QAbstractListModel(parent) {}

CategoryProductRowsModel::~CategoryProductRowsModel() = default;

// An equal list returns early, because a model reset makes the view drop its selection and current
// row.
void CategoryProductRowsModel::setRows(QList<CategoryProductRow> rows) {
    if (rows == _rows) return;
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

// Announces just the one row, so the view repaints it without a reset. A row that is unknown or
// unchanged sends no signal.
void CategoryProductRowsModel::updateRow(const CategoryProductRow& row) {
    const int at = rowOf(row.id);
    if (at < 0 || _rows[at] == row) return;
    _rows[at] = row;
    Q_EMIT dataChanged(index(at), index(at));
}

// Searches from the top and answers the first match.
int CategoryProductRowsModel::rowOf(qint64 productId) const {
    for (qsizetype i = 0; i < _rows.size(); ++i)
        if (_rows[i].id == productId) return int(i);
    return -1;
}

// A flat list has no children, so a valid parent must answer 0, as Qt expects of list models.
int CategoryProductRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant CategoryProductRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size()) return {};
    const CategoryProductRow& row = _rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row.name;
    // The subtitle may be cut: its whole text is the row's tip.
    if (role == Qt::ToolTipRole) return row.subtitle;
    if (role == Qt::CheckStateRole) return row.ticked ? Qt::Checked : Qt::Unchecked;
    return {};
}

// The model is kept by reference and must outlive the delegate.
CategoryProductRowDelegate::CategoryProductRowDelegate(const CategoryProductRowsModel& model)
    : _model(model) {}

CategoryProductRowDelegate::~CategoryProductRowDelegate() = default;

void CategoryProductRowDelegate::attached(QAbstractScrollArea* view) {
    _colors = std::make_unique<ThemeRoleColors>(view);
    // The view owns the probe as its child. _probe is a QPointer, so it turns null when the view
    // deletes the box, and the code below tests for that.
    _probe = new QCheckBox(view);
    _probe->setObjectName(QStringLiteral("productCheckProbe"));
    _probe->setProperty("themeRole", QStringLiteral("checkBox"));
    _probe->hide();
}

QRect CategoryProductRowDelegate::tickRect(const QRect& card) const {
    // Used while there is no probe to measure.
    QSize size(20, 20);
    if (_probe) {
        // Qt polishes a widget when it is first shown, and this one stays hidden. Without this
        // call the style could be asked for sizes before the theme's rules have been applied to
        // the box.
        _probe->ensurePolished();
        size = {_probe->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, _probe),
                _probe->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, _probe)};
    }
    // The + 1 makes up for QRect::center() rounding down. In a card from 0 to 39 the centre is 19,
    // so a box 20 high starts at 19 - 10 + 1 = 10 and leaves 10 pixels above and below.
    return {card.left() + rowPadding, card.center().y() - size.height() / 2 + 1, size.width(),
            size.height()};
}

// Each row gets the same height whatever its text or width. With fonts 17 and 13 high and a tick
// of 20 it is 8 + max(17 + 1 + 13, 20) = 39. The empty QRect is fine here because only the height
// of the tick is read.
int CategoryProductRowDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width) Q_UNUSED(grid) Q_UNUSED(index)
    const int texts = QFontMetrics(nameFont()).height() + textSpacing +
                      QFontMetrics(subtitleFont()).height();
    return 2 * rowPadding + std::max(texts, tickRect(QRect()).height());
}

void CategoryProductRowDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                       bool grid, bool hovered) const {
    Q_UNUSED(grid) Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    // row() does not check its range, so the index must belong to the current rows of _model.
    const CategoryProductRow& row = _model.row(index.row());
    const QRect tick = tickRect(card);
    if (_probe) {
        QStyleOptionButton option;
        option.initFrom(_probe);
        // Set after initFrom(), which fills in the probe's own rectangle.
        option.rect = tick;
        // The state comes from the row, not from the probe, which is never ticked itself.
        option.state |= QStyle::State_Enabled | (row.ticked ? QStyle::State_On : QStyle::State_Off);
        _probe->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, _probe);
    }
    // The texts start at a fixed distance from the tick, whatever size the style gives the box: in
    // a card starting at 0 that is 4 + 26 + 8 = 38, so names line up across rows.
    const int left = tick.left() + tickBoxWidth + rowSpacing;
    const int width = card.right() - rowPadding - left;
    const QFontMetrics name(nameFont());
    const QFontMetrics subtitle(subtitleFont());
    // Name and subtitle are centred as one block, with the same rounding correction as the tick.
    const int top =
        card.center().y() - (name.height() + textSpacing + subtitle.height()) / 2 + 1;
    p.setFont(nameFont());
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, top, width, name.height()), Qt::AlignLeft | Qt::AlignVCenter,
               name.elidedText(row.name, Qt::ElideRight, width));
    p.setFont(subtitleFont());
    p.setPen(_colors->text(row.changed ? QStringLiteral("primaryText")
                                       : QStringLiteral("disabledText")));
    p.drawText(QRect(left, top + name.height() + textSpacing, width, subtitle.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               subtitle.elidedText(row.subtitle, Qt::ElideRight, width));
}

// Only the tick box is offered as an action. The delegate names the area and leaves changing the
// row to whoever handles tickAction.
QList<EntityCardDelegate::Action> CategoryProductRowDelegate::actions(const QRect& card,
                                                                      const QModelIndex& index,
                                                                      bool grid) const {
    Q_UNUSED(index) Q_UNUSED(grid)
    return {{tickAction, tickRect(card)}};
}
