/*
 * Shows one of three pages, picking a file, waiting, or the preview of an invoice, according to
 * the state of the controller. rebuild() is the one place that chooses the page, and it can be
 * called at any time. Picking and confirming run as detached coroutines that end in rebuild() if
 * the tab still lives and there is something to show. _lines holds the choices for the preview's
 * items, and the cards are made from it in batches, with _cardsRun telling a batch that its cards
 * have been replaced.
 */
#include "features/stock/widgets/stock_entry_import_tab.h"

#include <QColor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_icon.h"
#include "common/widgets/themed_button.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/widgets/fiscal_import_line_card.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_busy_button.h"
#include "features/stock/widgets/stock_product_choices.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/runtime/detached_task.h"
#include "platform/file_picker.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int xmlErrorMs = 5'000;

QLabel* importText(const QString& text, const char* role, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    // Names from an invoice are shown as they are written, even if they hold something like
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

StockEntryImportTab::StockEntryImportTab(StockEntryController& entries,
                                         std::function<FilePicker*()> filePicker, QWidget* parent)
    : QWidget(parent), _entries(entries), _filePicker(std::move(filePicker)) {
    setObjectName(QStringLiteral("stockEntryImportTab"));
    _products = new StockProductChoices(QStringLiteral("Não importar este item"), this);
    _pages = new QStackedLayout(this);
    _picking = buildPicking();
    _pages->addWidget(_picking);
    _parsing = new QWidget(this);
    _parsing->setObjectName(QStringLiteral("stockEntryParsing"));
    auto* centre = new QVBoxLayout(_parsing);
    centre->addWidget(new CircularProgressWidget(_parsing), 0, Qt::AlignCenter);
    _pages->addWidget(_parsing);
    _preview = buildPreview();
    _pages->addWidget(_preview);
    // Comes last, since it uses the product choices, all three pages and the labels made above.
    rebuild();
}

StockEntryImportTab::~StockEntryImportTab() = default;

QWidget* StockEntryImportTab::buildPicking() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("stockEntryPicking"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    QLabel* icon = importText(MaterialIcons::description, "hint", AppFonts::iconFont(72), view);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* hint = importText(QStringLiteral("Selecione o XML da nota fiscal de compra"),
                              "bodyText", robotoMedium(15), view);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    _pick = themedButton(QStringLiteral("Selecionar XML"), "primaryButton", view,
                         QStringLiteral("stockEntryPickXml"));
    _pick->setMinimumWidth(220);
    _pick->setIcon(glyphIcon(MaterialIcons::upload,
                             AppTheme::textOn(palette().color(QPalette::Highlight)), 36, 2));
    _pick->setIconSize(QSize(20, 20));
    connect(_pick, &QPushButton::clicked, this, &StockEntryImportTab::pickAndParseXml);
    column->addWidget(_pick, 0, Qt::AlignCenter);
    column->addStretch(2);
    return view;
}

QWidget* StockEntryImportTab::buildPreviewHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 14, 16, 10);
    row->setSpacing(12);
    auto* bar = new QWidget(header);
    bar->setProperty("themeRole", QStringLiteral("primarySurface"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedSize(4, 44);
    row->addWidget(bar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        importText(QStringLiteral("Fornecedor"), "secondaryText", robotoRegular(12), header));
    _supplierName = importText(QString(), "bodyText", robotoBold(16), header);
    _supplierName->setObjectName(QStringLiteral("stockEntryPreviewSupplier"));
    texts->addWidget(_supplierName);
    _cnpj = importText(QString(), "secondaryText", robotoRegular(13), header);
    _cnpj->setObjectName(QStringLiteral("stockEntryPreviewCnpj"));
    texts->addWidget(_cnpj);
    row->addLayout(texts, 1);
    return header;
}

QWidget* StockEntryImportTab::buildPreviewActions() {
    auto* actions = new QWidget(this);
    actions->setProperty("themeRole", QStringLiteral("card"));
    actions->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(16, 10, 16, 12);
    row->setSpacing(12);
    _cancel = themedButton(QStringLiteral("Cancelar"), "outlinedButton", actions,
                           QStringLiteral("stockEntryPreviewCancel"));
    // The page itself changes at the next rebuild(), once the controller has no preview.
    connect(_cancel, &QPushButton::clicked, this, [this] { _entries.clearPreview(); });
    row->addWidget(_cancel, 1);
    _confirm = StockBusyButton::make(QStringLiteral("Confirmar entrada"), "primaryButton", actions,
                                     QStringLiteral("stockEntryPreviewConfirm"));
    connect(_confirm, &QPushButton::clicked, this, &StockEntryImportTab::confirmXmlImport);
    row->addWidget(_confirm, 1);
    return actions;
}

QWidget* StockEntryImportTab::buildPreview() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("stockEntryPreview"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildPreviewHeader());
    // Filled in by scrollColumn() with the column inside the scroll area.
    QVBoxLayout* list = nullptr;
    QScrollArea* scroll =
        ManualEntryCardParts::scrollColumn(view, "stockEntryPreviewLines", "scaffold", list);
    list->setContentsMargins(16, 4, 16, 16);
    list->setSpacing(10);
    _cardHolder = scroll->widget();
    // The cards get a column of their own above the stretch, so that appending one keeps it over
    // the empty space.
    _cardColumn = new QVBoxLayout;
    _cardColumn->setContentsMargins(0, 0, 0, 0);
    _cardColumn->setSpacing(10);
    list->addLayout(_cardColumn);
    list->addStretch(1);
    column->addWidget(scroll, 1);
    column->addWidget(buildPreviewActions());
    return view;
}

QWidget* StockEntryImportTab::currentView() const {
    return _pages->currentWidget();
}

void StockEntryImportTab::fillLines() {
    // Makes a batch still waiting in the event loop give up, as its cards and lines are about to
    // go.
    ++_cardsRun;
    // The cards go before _lines is replaced, since they were made from its entries.
    qDeleteAll(_cards);
    _cards.clear();
    const auto& preview = _entries.preview();
    _lines = preview ? FiscalImportLines::prefilled(*preview) : QList<FiscalImportLineChoice>();
    // Without a preview this stays false, so the next rebuild() that finds one fills the lines.
    _linesReady = preview.has_value();
    _cardsStale = true;
}

void StockEntryImportTab::buildCards() {
    qDeleteAll(_cards);
    _cards.clear();
    ++_cardsRun;
    _cardsStale = false;
    addCards(firstCards);
}

// The first lines are made at once, the rest a few at a time in the turns that follow, so that
// a long invoice is on the screen at once and the window keeps answering while it fills.
void StockEntryImportTab::addCards(qsizetype count) {
    const auto& preview = _entries.preview();
    if (!preview) return;
    // Both lists are read at the same index, so the shorter one sets the limit.
    const qsizetype total = std::min(preview->items.size(), _lines.size());
    // With 30 lines, 12 cards made and a count of 4, this makes cards 12 to 15 and leaves the rest
    // to later turns.
    const qsizetype end = std::min(total, _cards.size() + count);
    if (_cards.size() >= end) return;
    // Painting is held back so that a batch appears in one go instead of card by card.
    _cardHolder->setUpdatesEnabled(false);
    const bool loading = _entries.isLoadingProducts();
    for (qsizetype i = _cards.size(); i < end; ++i) {
        auto* card = new FiscalImportLineCard(preview->items.at(i), _lines[i], *_products, int(i),
                                              _cardHolder);
        card->setLoadingProducts(loading);
        _cardColumn->addWidget(card);
        _cards.append(card);
    }
    _cardHolder->setUpdatesEnabled(true);
    if (end < total)
        QTimer::singleShot(0, this, [this, run = _cardsRun] {
            // Goes on only if the cards are still those of its own run. Without the check a batch
            // from before a rebuild would add to the new cards, and two chains would fill the list
            // side by side. With the tab as context, Qt drops the call when the tab is destroyed.
            if (run == _cardsRun && !_cardsStale) addCards(laterCards);
        });
}

bool StockEntryImportTab::allCardsMade() const {
    const auto& preview = _entries.preview();
    // True as well when there is no preview, as nothing is left to make.
    return !preview || _cards.size() >= std::min(preview->items.size(), _lines.size());
}

// Brings the whole tab in line with the controller. Parsing comes first and leaves lines and cards
// alone, then a missing preview, which drops the cards, and last the preview itself. Choices
// already made survive repeated calls, because the lines are filled only while _linesReady is
// false.
void StockEntryImportTab::rebuild() {
    const bool loading = _entries.isLoadingProducts();
    // A product list not loaded yet counts as empty. Cards already made show their choice again
    // when setProducts() answers true.
    if (_products->setProducts(_entries.products().value_or(QList<StockItem>())))
        for (FiscalImportLineCard* card : std::as_const(_cards)) card->showChoice();
    const auto& preview = _entries.preview();
    if (_entries.isParsing()) {
        _pages->setCurrentWidget(_parsing);
        return;
    }
    if (!preview) {
        _linesReady = false;
        // The preview may vanish while cards are still being made; this ends that run.
        ++_cardsRun;
        if (!_cards.isEmpty()) {
            qDeleteAll(_cards);
            _cards.clear();
        }
        _pages->setCurrentWidget(_picking);
        return;
    }
    if (!_linesReady) fillLines();
    if (_cardsStale) buildCards();
    // Cards made in later turns read the loading state for themselves in addCards().
    for (FiscalImportLineCard* card : std::as_const(_cards)) card->setLoadingProducts(loading);
    _supplierName->setText(preview->supplierName());
    _cnpj->setText(QStringLiteral("CNPJ: ") + preview->emitter.cnpj);
    StockBusyButton::setBusy(_confirm, _entries.isSubmitting());
    _pages->setCurrentWidget(_preview);
}

void StockEntryImportTab::pickAndParseXml() {
    if (_entries.isParsing()) return;
    runDetached(pickFlow(this), QStringLiteral("importar XML"));
}

// Works through a QPointer because the tab can be closed while the file dialog or the parsing is
// awaited; it is checked again after each wait before the tab is touched.
QCoro::Task<> StockEntryImportTab::pickFlow(QPointer<StockEntryImportTab> tab) {
    // The picker is asked for at each use. With no function, or none answered, the click does
    // nothing.
    FilePicker* picker = tab->_filePicker ? tab->_filePicker() : nullptr;
    if (!picker) co_return;
    const std::optional<QString> path = co_await picker->pickFile(QStringLiteral("xml"));
    // No path, or an empty one, ends the flow without touching the present state.
    if (!tab || !path || path->isEmpty()) co_return;
    // Taken from the tab before the wait, so the call does not go through it. The controller has
    // to outlive the flow.
    StockEntryController* entries = &tab->_entries;
    const std::optional<QString> error = co_await entries->parseXml(*path);
    if (!tab) co_return;
    if (error) {
        AppSnackbarRequest options;
        options.durationMs = xmlErrorMs;
        showAppSnackbar(QStringLiteral("Erro ao ler XML"), *error, options);
        // Leaves the waiting page for the one that fits the controller's state after the error.
        tab->rebuild();
        co_return;
    }
    // Needed before rebuild(): _linesReady may still be true from an earlier invoice, and the old
    // choices would then be kept for the new items.
    tab->fillLines();
    tab->rebuild();
}

void StockEntryImportTab::confirmXmlImport() {
    if (_entries.isSubmitting()) return;
    // The items are collected now, so changes made on the cards while the request runs do not
    // alter what is sent.
    QList<FiscalImportConfirmItem> items = FiscalImportLines::confirmItems(_lines);
    if (items.isEmpty()) {
        showAppSnackbar(QStringLiteral("Nenhum item vinculado"),
                        QStringLiteral("Vincule pelo menos um item a um produto do cardápio."));
        return;
    }
    runDetached(confirmFlow(this, std::move(items)), QStringLiteral("confirmar importação"));
}

QCoro::Task<> StockEntryImportTab::confirmFlow(QPointer<StockEntryImportTab> tab,
                                               QList<FiscalImportConfirmItem> items) {
    StockEntryController* entries = &tab->_entries;
    // Counted before the move, which gives the list away.
    const qsizetype sent = items.size();
    const std::optional<QString> error = co_await entries->confirmImport(std::move(items));
    if (error) {
        showAppSnackbar(QStringLiteral("Erro"), *error);
        co_return;
    }
    // Stands before the check of the tab, so the result is told even if the tab was closed
    // meanwhile.
    showAppSnackbar(QStringLiteral("Importação confirmada"),
                    FiscalImportLines::confirmedText(sent));
    if (!tab) co_return;
    // The links are dropped once they have been sent, so the lines do not stay tied to their
    // products after the import.
    for (FiscalImportLineChoice& line : tab->_lines) line.productId.reset();
    tab->rebuild();
}
