/*
 * Turns report rows into ready-made card texts and paints them. The model keeps the card faces and
 * the selection; the delegate holds a reference to it and asks it for a row's face, the mode and
 * whether the row is picked. A card's height is settled before it is painted, so cardHeight() and
 * paint() must use the same constants, the same textLeft() and the same description measure.
 * attached() has to run before painting, since it supplies the view and its colours.
 */
#include "features/expense/widgets/despesa_item_list.h"

#include <QPainter>

#include <algorithm>

#include "common/widgets/painted_pill.h"
#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int itemPadding = 14;
constexpr int itemTickWidth = 30;
constexpr int itemBadgeSide = 40;
constexpr int itemTitleHeight = 22;
constexpr int itemLineHeight = 18;
constexpr int itemGap = 4;
constexpr int itemPillHeight = 20;
// Keeps the wrapping width positive in a very narrow view: a card 100 wide leaves 100 - 66 - 14 =
// 20 for the text, and the description is measured at 40 instead.
constexpr int itemDescriptionWidthFloor = 40;

QFont itemDescriptionFont() {
    return robotoRegular(12);
}

// Measures the text wrapped to the width, in a box tall enough not to limit it. Layout and
// painting both call this, so the room reserved matches the room drawn in.
int itemDescriptionHeight(const QString& text, int width) {
    return QFontMetrics(itemDescriptionFont())
        .boundingRect(QRect(0, 0, std::max(itemDescriptionWidthFloor, width), 100'000),
                      Qt::TextWordWrap, text)
        .height();
}

}  // namespace

DespesaItemListModel::DespesaItemListModel(QObject* parent) : QAbstractListModel(parent) {}

DespesaItemListModel::~DespesaItemListModel() = default;

// Compares the cards already made with the start of the new list. Cards A, B and rows A, B, C, D
// add only C and D; rows A, C clear both cards and make two new ones. A row is matched by uid and
// label alone.
void DespesaItemListModel::setRows(const QList<DespesaItem>& rows) {
    // A list shorter than the cards cannot begin with all of them and fails at once, while an
    // empty model passes and goes straight to the insert.
    bool samePrefix = _faces.size() <= rows.size();
    for (qsizetype i = 0; samePrefix && i < _faces.size(); ++i)
        samePrefix = _faces.at(i).uid == rows.at(i).uid &&
                     _faces.at(i).label == rows.at(i).kindLabel();
    if (!samePrefix) {
        beginResetModel();
        _faces.clear();
        endResetModel();
    }
    // Also covers two empty lists, for which the insert below would announce the invalid range 0
    // to -1.
    if (rows.size() == _faces.size()) return;
    beginInsertRows(QModelIndex(), int(_faces.size()), int(rows.size()) - 1);
    for (qsizetype i = _faces.size(); i < rows.size(); ++i) {
        _faces.append(DespesaReportTexts::cardFace(rows.at(i)));
        ++_cardsMade;
    }
    endInsertRows();
}

// The screen calls this on each rebuild that has rows, so an unchanged selection returns without a
// signal and costs no repaint.
void DespesaItemListModel::setSelection(bool selectionMode, QSet<QString> selected) {
    if (selectionMode == _selectionMode && selected == _selected) return;
    const bool modeChanged = selectionMode != _selectionMode;
    _selectionMode = selectionMode;
    _selected = std::move(selected);
    // The tick box moves the texts over: the cards are laid out again.
    if (modeChanged) {
        beginResetModel();
        endResetModel();
    } else if (!_faces.isEmpty()) {
        // Picking a card changes its border and tick but not its height, so a repaint is enough.
        // An empty model has no last index to name.
        Q_EMIT dataChanged(index(0), index(int(_faces.size()) - 1));
    }
}

bool DespesaItemListModel::isSelected(int row) const {
    const std::optional<QString>& uid = _faces.at(row).uid;
    return uid && _selected.contains(*uid);
}

int DespesaItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_faces.size());
}

QVariant DespesaItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _faces.size()) return {};
    if (role == Qt::DisplayRole) return _faces.at(index.row()).label;
    return {};
}

DespesaItemCardDelegate::DespesaItemCardDelegate(const DespesaItemListModel& model)
    : _model(model) {}

DespesaItemCardDelegate::~DespesaItemCardDelegate() = default;

// The colours are tied to the view, so they can be made only once it is known; until then paint()
// returns without drawing.
void DespesaItemCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

// 14 + 40 + 12 = 66, or 96 with the tick box. The mode therefore changes the width left for the
// description, and with it the card's height.
int DespesaItemCardDelegate::textLeft() const {
    return itemPadding + (_model.selectionMode() ? itemTickWidth : 0) + itemBadgeSide + 12;
}

// The fixed part is 14 + 22 + 4 + 18 + 14 = 72; a row that is not counted adds 4 + 20 for its pill
// and reaches 96, before any description.
int DespesaItemCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(grid)
    int height = itemPadding + itemTitleHeight + itemGap + itemLineHeight + itemPadding;
    if (!index.isValid()) return height;
    const DespesaReportTexts::CardFace& face = _model.face(index.row());
    if (face.description)
        height += itemGap + itemDescriptionHeight(*face.description, width - textLeft() - itemPadding);
    if (face.notCounted) height += itemGap + itemPillHeight;
    // The badge needs 14 + 40 + 14 = 68, which the 72 above already covers; this floor matters if
    // the text lines are made smaller.
    return std::max(height, 2 * itemPadding + itemBadgeSide);
}

void DespesaItemCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                    bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors || !_view) return;
    const DespesaReportTexts::CardFace& face = _model.face(index.row());
    const bool selected = _model.isSelected(index.row());
    const QColor background = _view->palette().color(QPalette::AlternateBase);
    const QColor hint = _colors->text(QStringLiteral("hint"));
    const QColor accent =
        AppTheme::legibleOn(QColor::fromRgba(DespesaReportTexts::accent), background);
    const QColor kind = AppTheme::legibleOn(QColor::fromRgba(face.look.colour), background);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(selected ? QPen(accent, 2) : QPen(hint.lighter(160), 1));
    p.setBrush(background);
    // A pen 2 wide is centred on the outline, so moving it in by 1 keeps the thicker border of a
    // picked card inside the card.
    p.drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);

    const QRect inner = card.adjusted(itemPadding, itemPadding, -itemPadding, -itemPadding);
    int left = inner.left();
    if (_model.selectionMode()) {
        p.setFont(AppFonts::iconFont(22));
        p.setPen(selected ? accent : hint);
        p.drawText(QRect(left, inner.top(), itemTickWidth - 6, itemBadgeSide), Qt::AlignCenter,
                   selected ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank);
        left += itemTickWidth;
    }
    const QRect badge(left, inner.top(), itemBadgeSide, itemBadgeSide);
    QColor tint = QColor::fromRgba(face.look.colour);
    tint.setAlphaF(0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(badge);
    p.setFont(AppFonts::iconFont(20));
    // This pen also draws the amount and the label; it next changes at the line with the order and
    // the moment.
    p.setPen(kind);
    p.drawText(badge, Qt::AlignCenter, face.look.glyph);

    const int textX = card.left() + textLeft();
    // QRect::right() is one less than left plus width, hence the + 1. A card 400 wide gives 400 -
    // 66 - 14 = 320, the width cardHeight() measures with.
    const int textWidth = inner.right() + 1 - textX;
    const QFont amountFont = robotoBold(14);
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(face.amount);
    p.setFont(amountFont);
    p.drawText(QRect(inner.right() + 1 - amountWidth, inner.top(), amountWidth, itemTitleHeight),
               Qt::AlignRight | Qt::AlignVCenter, face.amount);
    const QFont labelFont = robotoMedium(14);
    // The amount is shown whole and the label gives way: of 320, an amount 80 wide leaves 320 - 80
    // - 10 = 230, and a longer label ends in an ellipsis.
    const int labelWidth = std::max(0, textWidth - amountWidth - 10);
    p.setFont(labelFont);
    p.drawText(QRect(textX, inner.top(), labelWidth, itemTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(labelFont).elidedText(face.label, Qt::ElideRight, labelWidth));

    int y = inner.top() + itemTitleHeight + itemGap;
    // Either part may be empty; the spaces go in only between two that are present.
    QString second = face.order;
    if (!face.dateTime.isEmpty())
        second += (second.isEmpty() ? QString() : QStringLiteral("   ")) + face.dateTime;
    p.setFont(robotoRegular(12));
    p.setPen(hint);
    p.drawText(QRect(textX, y, textWidth, itemLineHeight), Qt::AlignLeft | Qt::AlignVCenter, second);
    y += itemLineHeight + itemGap;
    if (face.description) {
        const int height = itemDescriptionHeight(*face.description, textWidth);
        p.setFont(itemDescriptionFont());
        p.drawText(QRect(textX, y, textWidth, height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *face.description);
        y += height + itemGap;
    }
    // y is already past the last line drawn and its gap, with or without a description.
    if (face.notCounted) {
        const QString pill = QStringLiteral("Não soma no total");
        const QFont pillFont = robotoMedium(11);
        const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(pill) + 18;
        paintTintedPill(p, QRect(textX, y, pillWidth, itemPillHeight), pill, hint, pillFont);
    }
}

QList<EntityCardDelegate::Action> DespesaItemCardDelegate::actions(const QRect& card,
                                                                   const QModelIndex& index,
                                                                   bool grid) const {
    // The cards carry no buttons of their own.
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}
