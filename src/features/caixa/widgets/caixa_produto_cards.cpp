/*
 * Feeds the counter sale's product picker and paints its cards. The model keeps positions into a
 * product list it does not own, the units in the cart and an availability per row; the delegate
 * reads them by row number and draws a grid cell or a list row. paint() settles what both layouts
 * share, such as dimming, fill and border, and leaves the rest to paintGrid or paintList.
 * attached() has to run before the first paint, because the theme colours are created there.
 */
#include "features/caixa/widgets/caixa_produto_cards.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "common/widgets/list_picture_source.h"
#include "features/caixa/helpers/caixa_pdv_rules.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int radius = 10;
constexpr int listPicture = 65;
constexpr int plusSize = 28;
const QColor badgeColour(0x1E, 0x88, 0xE5);
const QColor darkVeil(0, 0, 0, 140);

QString elided(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(1, width));
}

// At most two lines, the second one elided.
void drawTwoLines(QPainter& p, const QRect& box, const QString& text, const QFont& font) {
    const QFontMetrics m(font);
    p.setFont(font);
    const QString first = m.elidedText(text, Qt::ElideNone, box.width());
    if (m.horizontalAdvance(text) <= box.width()) {
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    // Break at the last blank that fits on the first line.
    int cut = text.size();
    while (cut > 0 && m.horizontalAdvance(text.left(cut)) > box.width()) --cut;
    // Going back to a blank keeps words whole. A first word wider than the box has no such blank
    // and is split at the last character that fits.
    const int blank = text.left(cut).lastIndexOf(QLatin1Char(' '));
    if (blank > 0) cut = blank;
    p.drawText(QRect(box.left(), box.top(), box.width(), m.height()), Qt::AlignLeft,
               text.left(cut));
    // The rest starts with the blank it was broken at, so it is trimmed before it is elided.
    p.drawText(QRect(box.left(), box.top() + m.height(), box.width(), m.height()), Qt::AlignLeft,
               m.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, box.width()));
    Q_UNUSED(first)
}

}  // namespace

CaixaProdutoModel::CaixaProdutoModel(QObject* parent) : QAbstractListModel(parent) {}

CaixaProdutoModel::~CaixaProdutoModel() = default;

int CaixaProdutoModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // With 20 products and a further page on its way this gives 21, and row 20 is the loading row.
    return int(_rows.size()) + (_carregandoMais ? 1 : 0);
}

QVariant CaixaProdutoModel::data(const QModelIndex& index, int role) const {
    const Product* p = product(index.row());
    if (!p) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return p->name.value_or(QString());
    return {};
}

// Swaps list, positions and loading flag inside one model reset, so views never pair old positions
// with a new list. Each position must be valid in produtos, since product() only checks the row.
// Null with no rows empties the model.
void CaixaProdutoModel::setRows(const QList<Product>* produtos, QList<int> rows,
                                bool carregandoMais) {
    beginResetModel();
    _produtos = produtos;
    _rows = std::move(rows);
    _carregandoMais = carregandoMais;
    // -1 marks a row as not judged yet; disponivel() replaces it with 0 or 1 on first use. Sized
    // after the move, so that it matches _rows.
    _disponiveis = QList<qint8>(_rows.size(), qint8(-1));
    endResetModel();
}

void CaixaProdutoModel::setUnidades(QHash<qint64, int> unidades) {
    if (unidades == _unidades) return;
    _unidades = std::move(unidades);
    // Only the cards' contents change, so the rows stay and no reset is needed. An empty model has
    // no valid first or last index to report.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

// Turns a row into a product by way of its position: with _rows {4, 9}, row 1 is the tenth product
// of the list and row 2 gives null. The pointer leads into the borrowed list, so it must not be
// kept across a change of that list.
const Product* CaixaProdutoModel::product(int row) const {
    if (!_produtos || row < 0 || row >= _rows.size()) return nullptr;
    return &_produtos->at(_rows.at(row));
}

bool CaixaProdutoModel::isLoadingRow(int row) const {
    return _carregandoMais && row == _rows.size();
}

bool CaixaProdutoModel::disponivel(int row) const {
    if (row < 0 || row >= _disponiveis.size()) return false;
    // The first call for a row asks the rules and stores the answer, which holds until the next
    // setRows. The cache is mutable because painting reaches it through a const model.
    if (_disponiveis.at(row) < 0)
        _disponiveis[row] = CaixaPdvRules::disponivel(_produtos->at(_rows.at(row))) ? 1 : 0;
    return _disponiveis.at(row) == 1;
}

CaixaProdutoDelegate::CaixaProdutoDelegate(const CaixaProdutoModel& model,
                                           ListPictureSource& pictures, QString imageBase)
    : _model(model),
      _pictures(pictures),
      _imageBase(std::move(imageBase)),
      _nameFont(robotoMedium(13)),
      _smallFont(robotoRegular(11)),
      _priceFont(robotoBold(13)) {}

CaixaProdutoDelegate::~CaixaProdutoDelegate() = default;

void CaixaProdutoDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
    // A picture that arrives later repaints the whole viewport, so paintPicture asks for it again.
    // The viewport is the context object, so the connection ends with it.
    QObject::connect(&_pictures, &ListPictureSource::arrived, view->viewport(),
                     qOverload<>(&QWidget::update));
}

// A cell 160 wide becomes 222 high (160 / 0.72, cut to whole pixels); a list row is 65 + 16 = 81
// whatever its width.
int CaixaProdutoDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(index)
    // Cells keep the width-to-height ratio of 0.72.
    if (grid) return qMax(1, int(width / 0.72));
    return listPicture + 16;
}

QRect CaixaProdutoDelegate::gridPicture(const QRect& card) const {
    const QRect inner = card.adjusted(6, 6, -6, -6);
    // What the two lines of the name and the price leave of the cell, at most 3:4 of its width.
    const int texts = 2 * QFontMetrics(_nameFont).height() + QFontMetrics(_priceFont).height() + 14;
    // The qMax keeps the upper bound from falling below 20, as std::clamp needs its bounds in
    // order. With an inner width of 148 the picture is at most 111 high.
    const int height = std::clamp(inner.height() - texts, 20, qMax(20, inner.width() * 3 / 4));
    return {inner.left(), inner.top(), inner.width(), height};
}

QRect CaixaProdutoDelegate::plusRect(const QRect& card, bool grid) const {
    // On the grid the mark stands on the picture's corner, so narrow cells keep their texts.
    if (grid) {
        const QRect picture = gridPicture(card);
        // Within the picture, however short a narrow cell leaves it.
        const int size = std::clamp(picture.height() - 4, 16, plusSize);
        // A picture 20 high gives a mark of 16, and from 32 on the mark stays at 28.
        return {picture.right() - size - 2, picture.bottom() - size - 2, size, size};
    }
    return {card.right() - plusSize - 12, card.center().y() - plusSize / 2, plusSize, plusSize};
}

// The clickable area comes from the same plusRect as the drawn button, so the two cannot drift
// apart. Unavailable products and the loading row offer no action.
QList<EntityCardDelegate::Action> CaixaProdutoDelegate::actions(const QRect& card,
                                                                const QModelIndex& index,
                                                                bool grid) const {
    // The grid's "+" is only a mark: the whole cell adds.
    if (grid || !_model.product(index.row()) || !_model.disponivel(index.row())) return {};
    return {Action{addAction, plusRect(card, grid)}};
}

// Falls back to a glyph when the product has no file name, the image base is empty or the source
// returns a null pixmap. The clip is undone at the end, so badge and texts are not cut by it.
void CaixaProdutoDelegate::paintPicture(QPainter& p, const QRect& box,
                                        const Product& product) const {
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    p.save();
    p.setClipPath(clip);
    p.fillRect(box, _colors->background(QStringLiteral("leadingTile")));
    const QString name = product.image.value_or(QString());
    QPixmap picture;
    if (!name.isEmpty() && !_imageBase.isEmpty())
        picture = _pictures.picture(_imageBase + QLatin1Char('/') + name, box.size(),
                                    _view ? _view->devicePixelRatioF() : 1.0);
    if (!picture.isNull()) {
        p.drawPixmap(box, picture);
    } else {
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.setFont(AppFonts::iconFont(qMin(box.width(), box.height()) / 2));
        p.drawText(box, Qt::AlignCenter, MaterialIcons::restaurant);
    }
    p.restore();
}

// corner is the badge's top left, or its top right when right is set, so wider numbers grow away
// from that edge. A product that is not in the cart gets no badge.
void CaixaProdutoDelegate::paintBadge(QPainter& p, QPoint corner, int units, bool right) const {
    if (units <= 0) return;
    const QString text = QString::number(units) + QLatin1Char('x');
    const QFont font = robotoBold(11);
    const int w = QFontMetrics(font).horizontalAdvance(text) + 12;
    const QRect box(right ? corner.x() - w : corner.x(), corner.y(), w, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(badgeColour);
    p.drawRoundedRect(box, 10, 10);
    p.setPen(Qt::white);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// The texts are stacked from the picture's bottom edge. gridPicture has set aside room for them,
// so larger gaps here need a larger reserve there.
void CaixaProdutoDelegate::paintGrid(QPainter& p, const QRect& card, const Product& product,
                                     int row) const {
    const bool available = _model.disponivel(row);
    const int units = _model.unidades(product.id.value_or(0));
    const QRect inner = card.adjusted(6, 6, -6, -6);
    const QRect picture = gridPicture(card);
    paintPicture(p, picture, product);
    if (!available) {
        p.fillRect(picture, darkVeil);
        p.setPen(Qt::white);
        p.setFont(robotoBold(12));
        p.drawText(picture, Qt::AlignCenter, QStringLiteral("Indisponível"));
    }
    paintBadge(p, picture.topLeft() + QPoint(4, 4), units, false);
    const QFontMetrics name(_nameFont);
    const QRect texts(inner.left(), picture.bottom() + 6, inner.width(), 2 * name.height());
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    drawTwoLines(p, texts, product.name.value_or(QString()), _nameFont);
    p.setFont(_priceFont);
    p.setPen(_colors->text(QStringLiteral("primaryText")));
    p.drawText(
        QRect(inner.left(), texts.bottom() + 4, inner.width(), QFontMetrics(_priceFont).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        PriceConverter::convertPrice(CaixaPdvRules::precoDeVenda(product)));
    if (available) paintPlus(p, plusRect(card, true));
}

// Lays the texts out with two running positions: y goes down past the name and the description, if
// there is one, and x goes right along the price line past each price and tag.
void CaixaProdutoDelegate::paintList(QPainter& p, const QRect& card, const Product& product,
                                     int row) const {
    const bool available = _model.disponivel(row);
    const int units = _model.unidades(product.id.value_or(0));
    const QRect picture(card.left() + 8, card.center().y() - listPicture / 2, listPicture,
                        listPicture);
    paintPicture(p, picture, product);
    paintBadge(p, QPoint(picture.right(), picture.top() - 4), units, true);
    const int left = picture.right() + 12;
    const int width = card.right() - plusSize - 24 - left;
    int y = card.top() + 6;
    const QFontMetrics name(_nameFont);
    const QFontMetrics small(_smallFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.setFont(_nameFont);
    p.drawText(QRect(left, y, width, name.height()), Qt::AlignLeft,
               elided(product.name.value_or(QString()), _nameFont, width));
    y += name.height();
    const QString description = product.description.value_or(QString()).simplified();
    if (!description.isEmpty()) {
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.setFont(_smallFont);
        p.drawText(QRect(left, y, width, small.height()), Qt::AlignLeft,
                   elided(description, _smallFont, width));
        y += small.height();
    }
    int x = left;
    if (product.discount.value_or(0) > 0) {
        QFont struck = _smallFont;
        struck.setStrikeOut(true);
        const QString full = PriceConverter::convertPrice(product.price.value_or(0));
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.setFont(struck);
        p.drawText(QRect(x, y + 2, width, small.height()), Qt::AlignLeft, full);
        x += QFontMetrics(struck).horizontalAdvance(full) + 8;
    }
    p.setPen(_colors->text(QStringLiteral("primaryText")));
    p.setFont(_priceFont);
    const QString price = PriceConverter::convertPrice(CaixaPdvRules::precoDeVenda(product));
    p.drawText(QRect(x, y, width, QFontMetrics(_priceFont).height()), Qt::AlignLeft, price);
    x += QFontMetrics(_priceFont).horizontalAdvance(price) + 10;
    QStringList tags;
    // Goes first because tags are dropped from the end when the row is too narrow.
    if (!available) tags << Messages::text(QStringLiteral("not_available_now"));
    if (product.variations && !product.variations->isEmpty())
        tags << Messages::text(QStringLiteral("variations"));
    if (product.addOns && !product.addOns->isEmpty())
        tags << Messages::text(QStringLiteral("addons"));
    p.setFont(_smallFont);
    for (const QString& tag : tags) {
        const int w = small.horizontalAdvance(tag) + 10;
        // Stops at the first tag that does not fit. With left 90 and width 200, a tag 40 wide at x
        // 260 would end at 300, beyond 290.
        if (x + w > left + width) break;
        const QRect box(x, y + 1, w, small.height() + 2);
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 4, 4);
        p.drawText(box, Qt::AlignCenter, tag);
        x += w + 6;
    }
    if (available) paintPlus(p, plusRect(card, false));
}

void CaixaProdutoDelegate::paintPlus(QPainter& p, const QRect& plus) const {
    p.setPen(Qt::NoPen);
    p.setBrush(_colors->text(QStringLiteral("primaryText")));
    p.drawEllipse(plus);
    p.setPen(Qt::white);
    // Scales the glyph with the circle: 28 gives 20, while 16 would give 11 and is raised to 12.
    p.setFont(AppFonts::iconFont(qMax(12, plus.height() * 5 / 7)));
    p.drawText(plus, Qt::AlignCenter, MaterialIcons::add);
}

void CaixaProdutoDelegate::paintLoading(QPainter& p, const QRect& card) const {
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.setFont(_smallFont);
    p.drawText(card, Qt::AlignCenter, QStringLiteral("Carregando…"));
}

void CaixaProdutoDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                 bool grid, bool hovered) const {
    p.setRenderHint(QPainter::Antialiasing);
    // Asked first because product() is null for the loading row as well, which would leave it
    // blank.
    if (_model.isLoadingRow(index.row())) {
        paintLoading(p, card);
        return;
    }
    const Product* product = _model.product(index.row());
    if (!product) return;
    const bool available = _model.disponivel(index.row());
    const bool inCart = _model.unidades(product->id.value_or(0)) > 0;
    p.save();
    if (!available) p.setOpacity(grid ? 0.45 : 0.5);
    QColor fill = _colors->background(QStringLiteral("card"));
    if (!fill.isValid() || fill.alpha() == 0) fill = _view->palette().color(QPalette::Base);
    if (hovered && available) fill = fill.darker(104);
    p.setBrush(fill);
    QColor edge = _colors->text(QStringLiteral("hint"));
    edge.setAlpha(70);
    // Being in the cart is shown by a thicker border on the grid only; a list row has just its
    // badge.
    p.setPen(grid && inCart ? QPen(_colors->text(QStringLiteral("primaryText")), 2)
                            : QPen(edge, 1));
    // The 2 pixel pen reaches 1 pixel to each side of the outline, so the inset keeps it within
    // the card.
    p.drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), radius, radius);
    if (grid)
        paintGrid(p, card, *product, index.row());
    else
        paintList(p, card, *product, index.row());
    p.restore();
}
