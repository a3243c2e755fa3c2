/*
 * Searches a table of NCM codes held in memory and gives the chosen one to the clipboard and, in
 * select mode, to the opener. load() fills _all once; after that each change of the query makes a
 * new _shown, a list of positions in _all, and refresh() brings the model, the results stack and
 * the counter in line with it. The model reads both lists by reference, so it needs a reset after
 * they change. A click ends in selectRow(), which copies the code and then closes the page or
 * reports the copy.
 */
#include "features/fiscal/screens/ncm_lookup_screen.h"

#include <QAbstractListModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

// The shown entries as rows; the view asks only for the rows on screen, so an entry's dotted code
// is made when it is first drawn.
class NcmResultsModel final : public QAbstractListModel {
public:
    // Custom roles start above Qt::UserRole, clear of the roles Qt asks for itself. codeRole gives
    // the code as the entry stores it, formattedRole the form that is drawn.
    static constexpr int codeRole = Qt::UserRole + 1;
    static constexpr int formattedRole = Qt::UserRole + 2;

    // The lists are kept by reference, not copied: pass lists that live on in their owner, never
    // temporaries.
    NcmResultsModel(const QList<NcmEntry>& all, const QList<qsizetype>& shown, QObject* parent)
        : QAbstractListModel(parent), _all(all), _shown(shown) {}

    // The screen has already replaced the rows when this runs, so nothing stands between the two
    // calls. They make the view forget its old rows and ask rowCount() and data() again.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // The list is flat: a valid parent is itself a row and has no children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(_shown.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An index taken before the list shrank could point past its end, so the row is checked
        // before it is used.
        if (!index.isValid() || index.row() >= _shown.size()) return {};
        // Two steps from row to entry: with _shown holding 4 and 9, row 1 reads _all[9].
        const NcmEntry& entry = _all[_shown[index.row()]];
        switch (role) {
            case Qt::DisplayRole:
                return entry.shownText();
            case codeRole:
                return entry.code();
            case formattedRole:
                return entry.formatted();
            default:
                return {};
        }
    }

private:
    const QList<NcmEntry>& _all;
    const QList<qsizetype>& _shown;
};

namespace NcmLookupParts {

// One row: the dotted code in bold in the primary colour, the text under it, a copy icon at the
// end and a thin divider below.
class RowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The offsets in paint() are worked out for this height: 64 less 8 above and below leaves 48,
    // of which 20 go to the code, 2 to a gap and 26 to the text.
    static constexpr int rowHeight = 64;

    // The height is the same for each row, which the list's setUniformItemSizes(true) relies on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), rowHeight};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view passes one painter from row to row, so the font and pen set here are undone by
        // restore() at the end.
        painter->save();
        const QPalette& palette = option.palette;
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = palette.color(QPalette::Highlight);
            hover.setAlphaF(0.06F);
            painter->fillRect(option.rect, hover);
        }
        // The wide right margin keeps the text off the icon. In a row 400 wide starting at 0 the
        // text ends at x 351, and the icon's box runs from 359 to 388.
        const QRect area = option.rect.adjusted(15, 8, -48, -8);
        painter->setFont(robotoBold(14));
        painter->setPen(palette.color(QPalette::Highlight));
        painter->drawText(QRect(area.left(), area.top(), area.width(), 20),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(NcmResultsModel::formattedRole).toString());
        painter->setFont(robotoRegular(13));
        painter->setPen(palette.color(QPalette::Text));
        const QRect textArea(area.left(), area.top() + 22, area.width(), area.height() - 22);
        // The text is cut to one line with an ellipsis, since the fixed row height has no room for
        // wrapping.
        const QString text =
            QFontMetrics(painter->font())
                .elidedText(index.data().toString(), Qt::ElideRight, textArea.width());
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text);
        painter->setFont(AppFonts::iconFont(18));
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(
            QRect(option.rect.right() - 40, option.rect.top(), 30, option.rect.height()),
            Qt::AlignCenter, MaterialIcons::contentCopy);
        // The last row gets no divider: with 5 rows, row 4 fails the test because 4 + 1 is not
        // below 5.
        if (index.row() + 1 < index.model()->rowCount()) {
            QColor line = palette.color(QPalette::PlaceholderText);
            line.setAlphaF(0.25F);
            painter->setPen(line);
            painter->drawLine(option.rect.left() + 15, option.rect.bottom(),
                              option.rect.right() - 15, option.rect.bottom());
        }
        painter->restore();
    }
};

QLabel* hintLabel(const QString& text, const QString& name, int size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty("themeRole", QStringLiteral("hint"));
    label->setFont(robotoRegular(size));
    return label;
}

}  // namespace NcmLookupParts

// Both stacks are switched by index, so the order of addWidget() matters: in _stack 0 is the
// spinner and 1 the content; in _results 0 is the list and 1 the empty message.
NcmLookupScreen::NcmLookupScreen(bool selectMode,
                                 std::function<std::optional<QList<NcmEntry>>()> tableLoader,
                                 QWidget* parent)
    : QWidget(parent), _selectMode(selectMode), _loader(std::move(tableLoader)) {
    setObjectName(QStringLiteral("ncmLookupScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 12, 0);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setProperty("themeRole", QStringLiteral("iconButton"));
    back->setText(MaterialIcons::arrowBack);
    back->setFont(AppFonts::iconFont(24));
    // Going back without a value makes open() complete with none.
    connect(back, &QToolButton::clicked, this, [] { Navigation::back(); });
    barRow->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Consulta de Códigos NCM"), bar);
    title->setObjectName(QStringLiteral("appBarTitle"));
    title->setFont(robotoBold(16));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    _stack = new QStackedWidget(this);
    auto* spinner = new QWidget(_stack);
    auto* spinnerBox = new QVBoxLayout(spinner);
    spinnerBox->addWidget(new CircularProgressWidget(spinner), 0, Qt::AlignCenter);
    _stack->addWidget(spinner);

    auto* page = new QWidget(_stack);
    auto* content = new QVBoxLayout(page);
    content->setContentsMargins(15, 15, 15, 15);
    content->setSpacing(10);
    auto* card = new FiscalSectionCard(QString(), page);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(
        NcmLookupParts::hintLabel(MaterialIcons::search, "ncmSearchIcon", 14, card));
    // hintLabel() sets the text font, but the glyph needs the icon font. itemAt(0) finds the label
    // only while it is the first item in the row.
    searchRow->itemAt(0)->widget()->setFont(AppFonts::iconFont(22));
    _search = new QLineEdit(card);
    _search->setObjectName(QStringLiteral("ncmSearch"));
    _search->setPlaceholderText(QStringLiteral("Pesquisar por nome do produto ou código"));
    _search->setFrame(false);
    _search->setProperty("themeRole", QStringLiteral("fiscalSearch"));
    searchRow->addWidget(_search, 1);
    card->content()->addLayout(searchRow);
    content->addWidget(card);
    _counter = NcmLookupParts::hintLabel(QString(), QStringLiteral("ncmCounter"), 12, page);
    content->addWidget(_counter);

    _results = new QStackedWidget(page);
    _list = new QListView(_results);
    _list->setObjectName(QStringLiteral("ncmResults"));
    _list->setProperty("themeRole", QStringLiteral("fiscalList"));
    _list->setUniformItemSizes(true);
    _list->setMouseTracking(true);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setItemDelegate(new NcmLookupParts::RowDelegate(_list));
    _model = new NcmResultsModel(_all, _shown, this);
    _list->setModel(_model);
    // The whole row answers the click; the copy icon is only painted and has no action of its own.
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { selectRow(index.row()); });
    _results->addWidget(_list);
    auto* none = NcmLookupParts::hintLabel(QStringLiteral("Nenhum código encontrado."),
                                           QStringLiteral("ncmEmpty"), 14, _results);
    none->setAlignment(Qt::AlignCenter);
    _results->addWidget(none);
    content->addWidget(_results, 1);
    _stack->addWidget(page);
    column->addWidget(_stack, 1);

    connect(_search, &QLineEdit::textChanged, this, &NcmLookupScreen::onQueryChanged);
    // The spinner shows first; the table is read once the page is up.
    QTimer::singleShot(0, this, [this] { load(); });
}

NcmLookupScreen::~NcmLookupScreen() = default;

QCoro::Task<std::optional<QString>> NcmLookupScreen::open(bool selectMode) {
    QCoro::Task<QVariant> shown = Navigation::showView(
        ViewKind::page, [selectMode] { return new NcmLookupScreen(selectMode); });
    const QVariant result = co_await std::move(shown);
    // Browse mode gives none whatever the page returned; in select mode an invalid or null result
    // means the page was left without a choice.
    if (!selectMode || !result.isValid() || result.isNull()) co_return std::nullopt;
    co_return result.toString();
}

void NcmLookupScreen::load() {
    // A loader given to the constructor takes the place of the shipped table. None means the read
    // failed: _all then stays empty, and the page still opens after the message.
    std::optional<QList<NcmEntry>> table = _loader ? _loader() : NcmTable::loadShipped();
    if (table) {
        _all = std::move(*table);
    } else {
        showCustomSnackBar(QStringLiteral("Não foi possível carregar a tabela de NCM."), true);
    }
    // Must be cleared before onQueryChanged() below, which otherwise returns early and leaves the
    // list unfilled.
    _loading = false;
    _stack->setCurrentIndex(1);
    _search->setFocus();
    onQueryChanged(_search->text());
}

void NcmLookupScreen::onQueryChanged(const QString& text) {
    // The text is kept even while loading, but the search waits: load() runs it with the field's
    // text once the table is there.
    _query = text;
    if (_loading) return;
    _shown = NcmTable::search(_all, text);
    refresh();
}

// Call this after _query and _shown are set, as the counter text is made from both.
void NcmLookupScreen::refresh() {
    _model->reset();
    _results->setCurrentIndex(_shown.isEmpty() ? 1 : 0);
    _counter->setText(counterText());
}

QString NcmLookupScreen::counterText() const {
    // A query of spaces alone counts as blank and gives the size of the whole table; any other
    // query gives the number of matches.
    if (_query.trimmed().isEmpty())
        return QString::number(_all.size()) + QStringLiteral(" códigos disponíveis");
    return QString::number(_shown.size()) + QStringLiteral(" resultado(s)");
}

QStringList NcmLookupScreen::shownCodes() const {
    QStringList out;
    for (qsizetype i : _shown) out.append(_all[i].code());
    return out;
}

void NcmLookupScreen::selectRow(int row) {
    // The method is public, so a row outside the shown list is ignored instead of being used as an
    // index.
    if (row < 0 || row >= _shown.size()) return;
    const NcmEntry& entry = _all[_shown[row]];
    QGuiApplication::clipboard()->setText(entry.formatted());
    if (_selectMode) {
        // The opener gets the stored code while the clipboard has the dotted one. The page is on
        // its way out here, so nothing more is done with it.
        Navigation::back(QVariant(entry.code()));
        return;
    }
    showCustomSnackBar(QStringLiteral("Código copiado: ") + entry.formatted(), false);
}

void NcmLookupScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the event keeps it from travelling on to the parent widget.
        event->accept();
        Navigation::back();
        return;
    }
    QWidget::keyPressEvent(event);
}
