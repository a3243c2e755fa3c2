/*
 * Shows one pending fiscal document as a page: a loading spinner first, then either a failure line
 * or a summary card, the items of the order and a bar with two actions. The shared editor holds
 * the data and the codes typed so far, and each change it reports leads to refresh, which picks
 * the visible page and the button states. Edits travel from a field to the editor and back through
 * showEntry, so items selling the same product stay alike. The pickers, the save and the re-issue
 * are coroutines that can outlast the page, so those that touch it afterwards check a QPointer
 * first.
 */
#include "features/fiscal/screens/fiscal_pending_document_detail_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/fiscal/models/fiscal_code_option.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_pending_list.h"
#include "features/fiscal/widgets/fiscal_pending_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_text.h"
#include "util/ncm_input_formatter.h"

using FiscalPendingWidgets::CodeField;

namespace {

// Plain text is forced, so a product name or error message containing markup characters is shown
// literally instead of being rendered as rich text.
QLabel* detailLabel(const QString& value, int size, const QString& role, QWidget* parent,
                    bool bold = false) {
    auto* label = new QLabel(value, parent);
    label->setFont(bold ? robotoBold(size) : robotoRegular(size));
    label->setProperty("themeRole", role);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A button whose caption gives way to a small spinner while its work runs.
QPushButton* detailBusyButton(const QString& caption, const QString& role,
                              const QString& spinnerRole, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("themeRole", role);
    // The caption is kept as a property because setDetailBusy blanks the button's text while work
    // runs and has to read it back afterwards.
    button->setProperty("caption", caption);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setFont(robotoMedium(14));
    // The spinner sits in a layout of the button itself, so it appears centred where the caption
    // was and the button keeps its place in the bar.
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new CircularProgressWidget(button);
    spinner->setObjectName(QString::fromLatin1(name) + QStringLiteral("Spinner"));
    spinner->setProperty("themeRole", spinnerRole);
    spinner->setFixedSize(20, 20);
    spinner->hide();
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return button;
}

// Works only on buttons made by detailBusyButton: it needs their caption property and dereferences
// the spinner child without a null check.
void setDetailBusy(QPushButton* button, bool busy) {
    button->setText(busy ? QString() : button->property("caption").toString());
    button->findChild<CircularProgressWidget*>()->setVisible(busy);
}

}  // namespace

// The order matters: the bar, the stack and the bottom buttons must exist before the first
// refresh, which writes to all of them, and the change callback is set before the load starts so
// that the load's result reaches the page.
FiscalPendingDocumentDetailScreen::FiscalPendingDocumentDetailScreen(
    qint64 id, FiscalPendingDocumentDetailDeps deps, QWidget* parent)
    : QWidget(parent),
      _editor(std::make_shared<FiscalPendingDocumentEditor>(id, deps.editor)),
      _pickers(std::move(deps.pickers)) {
    setObjectName(QStringLiteral("fiscalPendingDocumentDetailScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // title() already asks the editor for its detail here, which works because the editor is
    // created in the initialiser list; with no detail loaded yet it gives the general caption.
    QWidget* bar = FiscalScreenControls::pageBar(
        QStringLiteral("fiscalPendingDetailBar"), title(), [this] { Navigation::closeView(this); },
        new QWidget(this), this);
    // Found by object name so that refresh can replace the text once the order number is known; it
    // relies on pageBar naming its label this way.
    _title = bar->findChild<QLabel*>(QStringLiteral("appBarTitle"));
    column->addWidget(bar);

    // The order in which pages are added fixes their indexes, which refresh uses as numbers: 0 is
    // loading, 1 is the failure line and 2 is the document.
    _stack = new QStackedWidget(this);
    auto* loading = new QWidget(_stack);
    auto* loadingBox = new QVBoxLayout(loading);
    auto* spinner = new CircularProgressWidget(loading);
    spinner->setObjectName(QStringLiteral("fiscalPendingDetailLoading"));
    loadingBox->addWidget(spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    QLabel* failed = detailLabel(QStringLiteral("Não foi possível carregar essa nota."), 14,
                                 QStringLiteral("hint"), _stack);
    failed->setObjectName(QStringLiteral("fiscalPendingDetailFailed"));
    failed->setAlignment(Qt::AlignCenter);
    _stack->addWidget(failed);
    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(scroll);
    canvas->setAttribute(Qt::WA_StyledBackground);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    _content = new QVBoxLayout(canvas);
    _content->setContentsMargins(15, 15, 15, 15);
    _content->setSpacing(12);
    scroll->setWidget(canvas);
    _stack->addWidget(scroll);
    column->addWidget(_stack, 1);
    column->addWidget(buildBottomBar());

    // The editor can outlive the page, since a running save or re-issue holds its own share of it.
    // The callback therefore goes through a QPointer, which turns null when the page is destroyed.
    QPointer<FiscalPendingDocumentDetailScreen> self(this);
    _editor->setOnChange([self] {
        if (self) self->refresh();
    });
    refresh();
    runDetached(_editor->load(), QStringLiteral("nota pendente"));
}

// The editor is told of the closing explicitly, because releasing this page's share need not
// destroy it while a save or re-issue is still running.
FiscalPendingDocumentDetailScreen::~FiscalPendingDocumentDetailScreen() {
    _editor->closed();
}

// The id and the dependencies are captured by value, so the factory does not depend on the
// caller's variables. Only reemitir closes the page with true; a close that yields an empty
// variant reads as false here.
QCoro::Task<bool> FiscalPendingDocumentDetailScreen::open(qint64 id,
                                                          FiscalPendingDocumentDetailDeps deps) {
    const QVariant result = co_await Navigation::showView(
        ViewKind::page, [id, deps] { return new FiscalPendingDocumentDetailScreen(id, deps); });
    co_return result.toBool();
}

// For order 4711 this gives "Pedido #4711"; until a document is loaded, or when loading failed, it
// gives the general caption.
QString FiscalPendingDocumentDetailScreen::title() const {
    const auto& detail = _editor->detail();
    return detail ? QStringLiteral("Pedido #") + QString::number(detail->document.orderId)
                  : QStringLiteral("Nota pendente");
}

QWidget* FiscalPendingDocumentDetailScreen::buildBottomBar() {
    _bottomBar = new QWidget(this);
    _bottomBar->setObjectName(QStringLiteral("fiscalPendingDetailActions"));
    _bottomBar->setAttribute(Qt::WA_StyledBackground);
    _bottomBar->setProperty("themeRole", QStringLiteral("card"));
    auto* row = new QHBoxLayout(_bottomBar);
    row->setContentsMargins(15, 10, 15, 10);
    row->setSpacing(10);
    _save = detailBusyButton(QStringLiteral("Salvar"), QStringLiteral("outlinedButton"),
                             QStringLiteral("progressIndicator"), "fiscalPendingSave", _bottomBar);
    _reissue =
        detailBusyButton(QStringLiteral("Salvar e reemitir"), QStringLiteral("primaryButton"),
                         QStringLiteral("waitingIndicator"), "fiscalPendingReissue", _bottomBar);
    // Each click starts a detached coroutine, so the handler returns at once; the buttons are then
    // greyed out by refresh when the editor reports itself busy.
    connect(_save, &QPushButton::clicked, this,
            [this] { runDetached(salvar(), QStringLiteral("salvar dados fiscais da nota")); });
    connect(_reissue, &QPushButton::clicked, this,
            [this] { runDetached(reemitir(), QStringLiteral("reemitir nota pendente")); });
    // The stretch factors share the width one to two: a bar 340 wide leaves 300 after its margins
    // and the gap, giving 100 to the first button and 200 to the second, as long as the captions
    // fit.
    row->addWidget(_save, 1);
    row->addWidget(_reissue, 2);
    return _bottomBar;
}

// Derives the whole visible state from the editor, so it can run any number of times and in any
// state; only the document's cards are built once and then left alone.
void FiscalPendingDocumentDetailScreen::refresh() {
    const auto& detail = _editor->detail();
    // The cards are built on the first refresh that has a document. Building them again would
    // append a second set below the first, and would register every item's fields twice.
    if (!_editor->isLoading() && detail && !_documentShown) showDocument();
    _title->setText(title());
    // Loading wins over everything else; after it, a present detail selects page 2 and an absent
    // one page 1, so a load that brought nothing ends on the failure line.
    _stack->setCurrentIndex(_editor->isLoading() ? 0 : detail ? 2 : 1);
    _bottomBar->setVisible(!_editor->isLoading() && detail.has_value());
    // Either action blocks both buttons, while the spinner appears only on the one whose action is
    // running.
    _save->setEnabled(!_editor->isBusy());
    _reissue->setEnabled(!_editor->isBusy());
    setDetailBusy(_save, _editor->isSaving());
    setDetailBusy(_reissue, _editor->isReissuing());
}

// Expects a loaded detail, which it dereferences unchecked; refresh tests for it first.
void FiscalPendingDocumentDetailScreen::showDocument() {
    // Set before the building starts, so a refresh arriving in the middle of it does not begin a
    // second set of cards.
    _documentShown = true;
    const FiscalPendingDocumentDetailModel& detail = *_editor->detail();
    QWidget* canvas = _content->parentWidget();
    _content->addWidget(buildSummary(detail));
    QLabel* itemsTitle = detailLabel(QStringLiteral("Itens do pedido"), 14,
                                     QStringLiteral("bodyText"), canvas, true);
    itemsTitle->setObjectName(QStringLiteral("fiscalPendingItemsTitle"));
    _content->addWidget(itemsTitle);
    _content->addWidget(buildItems(detail));
    // The stretch takes the spare height, which keeps the cards at the top when the order is
    // short.
    _content->addStretch(1);
}

// Amount and creation time are optional and simply leave no label behind when absent, so code
// looking those labels up by name must expect null.
QWidget* FiscalPendingDocumentDetailScreen::buildSummary(
    const FiscalPendingDocumentDetailModel& detail) {
    const FiscalPendingDocumentModel& document = detail.document;
    auto* card = new FiscalSectionCard(QString(), this);
    card->setObjectName(QStringLiteral("fiscalPendingSummary"));
    QVBoxLayout* column = card->content();
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* icon = new QLabel(pendingChannelIcon(document.canal), card);
    icon->setFont(AppFonts::iconFont(22));
    icon->setProperty("themeRole", QStringLiteral("accentIcon"));
    top->addWidget(icon);
    QLabel* canal = detailLabel(document.canalLabel(), 16, QStringLiteral("bodyText"), card, true);
    canal->setObjectName(QStringLiteral("fiscalPendingCanal"));
    top->addWidget(canal, 1);
    if (document.orderAmount) {
        QLabel* amount = detailLabel(pointMoney(*document.orderAmount), 16,
                                     QStringLiteral("primaryText"), card, true);
        amount->setObjectName(QStringLiteral("fiscalPendingAmount"));
        top->addWidget(amount);
    }
    column->addLayout(top);
    if (document.createdAt) {
        QLabel* created = detailLabel(pendingCreatedAtText(*document.createdAt), 12,
                                      QStringLiteral("hint"), card);
        created->setObjectName(QStringLiteral("fiscalPendingCreatedAt"));
        column->addWidget(created);
    }
    // The status label stands in only when there is no error message at all; a message that is
    // present but empty would be shown as it is.
    QLabel* message = detailLabel(document.errorMessage.value_or(document.statusLabel()), 12,
                                  QStringLiteral("error"), card);
    message->setObjectName(QStringLiteral("fiscalPendingErrorText"));
    QWidget* box = fiscalNoticeBox(MaterialIcons::errorOutline, QStringLiteral("error"),
                                   QStringLiteral("fiscalStatusMissing"), message, card);
    box->setObjectName(QStringLiteral("fiscalPendingError"));
    column->addWidget(box);
    return card;
}

QWidget* FiscalPendingDocumentDetailScreen::buildItems(
    const FiscalPendingDocumentDetailModel& detail) {
    auto* card = new FiscalSectionCard(QString(), this);
    card->setObjectName(QStringLiteral("fiscalPendingItems"));
    card->content()->setSpacing(12);
    // A divider goes before every item but the first, so three items get two dividers and none
    // hangs at either end.
    for (qsizetype i = 0; i < detail.itens.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame(card);
            divider->setFrameShape(QFrame::HLine);
            divider->setProperty("themeRole", QStringLiteral("divider"));
            card->content()->addWidget(divider);
        }
        card->content()->addWidget(itemBlock(detail.itens.at(i), int(i), card));
    }
    return card;
}

// Two identifiers are at work: the product key ties the fields to the editor's entry and may
// repeat across items, while the index goes into the object names and keeps them unique within the
// page.
QWidget* FiscalPendingDocumentDetailScreen::itemBlock(const FiscalPendingDocumentItemModel& item,
                                                      int index, QWidget* parent) {
    const qint64 key = FiscalPendingDocumentEditor::productKey(item);
    const FiscalPendingCodeEntry entry = _editor->entry(key);
    const QString suffix = QString::number(index);
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("fiscalPendingItem_") + suffix);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // A quantity of 2 and the name "Suco" read "2x Suco".
    QLabel* name = detailLabel(QString::number(item.quantidade) + QStringLiteral("x ") + item.nome,
                               12, QStringLiteral("bodyText"), block, true);
    name->setObjectName(QStringLiteral("fiscalPendingItemName_") + suffix);
    name->setWordWrap(true);
    column->addWidget(name);

    ItemFields fields;
    fields.key = key;
    const NcmLookupField ncm = ncmLookupField(
        QStringLiteral("NCM"), QStringLiteral("fiscalPendingNcm_") + suffix,
        QStringLiteral("fiscalPendingNcmLookup_") + suffix, entry.ncmText,
        [this, key] { runDetached(openNcmLookup(key), QStringLiteral("consultar NCM")); }, block);
    fields.ncm = ncm.edit;
    column->addWidget(ncm.field);
    // textChanged also fires for setText, so a code filled in by the lookup takes the same path as
    // a typed one. Typing in one item updates the other items of that product; their own signals
    // store the same text again, find nothing left to change and stop.
    connect(fields.ncm, &QLineEdit::textChanged, this, [this, key](const QString& typed) {
        _editor->setNcmText(key, typed);
        showEntry(key);
    });

    auto* codes = new QHBoxLayout;
    codes->setSpacing(8);
    fields.cfop = new CodeField(QStringLiteral("CFOP"), entry.cfop, block);
    fields.cfop->setObjectName(QStringLiteral("fiscalPendingCfop_") + suffix);
    fields.csosn = new CodeField(QStringLiteral("CSOSN"), entry.csosn, block);
    fields.csosn->setObjectName(QStringLiteral("fiscalPendingCsosn_") + suffix);
    connect(fields.cfop, &CodeField::clicked, this,
            [this, key] { runDetached(pickCode(key, true), QStringLiteral("escolher CFOP")); });
    connect(fields.csosn, &CodeField::clicked, this,
            [this, key] { runDetached(pickCode(key, false), QStringLiteral("escolher CSOSN")); });
    codes->addWidget(fields.cfop, 1);
    codes->addWidget(fields.csosn, 1);
    column->addLayout(codes);
    // Registered only once all three pointers are set, because showEntry dereferences them without
    // checks.
    _fields.append(fields);
    return block;
}

void FiscalPendingDocumentDetailScreen::showEntry(qint64 key) {
    // Taken by value: setText below re-enters this method through textChanged and writes to the
    // editor while the loop is still running.
    const FiscalPendingCodeEntry entry = _editor->entry(key);
    for (const ItemFields& fields : std::as_const(_fields)) {
        if (fields.key != key) continue;
        // The comparison ends the signal round trip, and it also spares the field being typed in,
        // since setText would move the cursor to the end.
        if (fields.ncm->text() != entry.ncmText) fields.ncm->setText(entry.ncmText);
        if (fields.cfop->code() != entry.cfop) fields.cfop->setCode(entry.cfop);
        if (fields.csosn->code() != entry.csosn) fields.csosn->setCode(entry.csosn);
    }
}

QCoro::Task<> FiscalPendingDocumentDetailScreen::openNcmLookup(qint64 key) {
    if (!_pickers.pickNcm) co_return;
    QPointer<FiscalPendingDocumentDetailScreen> self(this);
    const std::optional<QString> code = co_await _pickers.pickNcm();
    // The page may have closed while the picker was open, so self is tested before any member is
    // used. A missing or empty code leaves the entry untouched.
    if (!self || !code || code->isEmpty()) co_return;
    // The entry is written before showEntry, which reads the editor and not the picker's result.
    _editor->setNcmText(key, NcmInputFormatter::format(*code));
    showEntry(key);
}

// One routine serves both code fields, with the flag choosing the option list and the entry
// member. The entry is read before the wait, to hand the picker the code currently chosen.
QCoro::Task<> FiscalPendingDocumentDetailScreen::pickCode(qint64 key, bool cfop) {
    if (!_pickers.pickCode) co_return;
    QPointer<FiscalPendingDocumentDetailScreen> self(this);
    const FiscalPendingCodeEntry entry = _editor->entry(key);
    std::optional<QString> code;
    if (cfop)
        code = co_await _pickers.pickCode(QStringLiteral("CFOP"), cfopOptions(), entry.cfop);
    else
        code = co_await _pickers.pickCode(QStringLiteral("CSOSN"), csosnOptions(), entry.csosn);
    // Only an absent value counts as no choice here, unlike in the NCM lookup, which also ignores
    // an empty one.
    if (!self || !code) co_return;
    if (cfop)
        _editor->setCfop(key, *code);
    else
        _editor->setCsosn(key, *code);
    showEntry(key);
}

QCoro::Task<> FiscalPendingDocumentDetailScreen::salvar() {
    if (_editor->isBusy()) co_return;
    // A local share keeps the editor alive until the save finishes, even if the page is closed and
    // drops its own share meanwhile.
    const std::shared_ptr<FiscalPendingDocumentEditor> editor = _editor;
    co_await editor->salvar();
}

QCoro::Task<> FiscalPendingDocumentDetailScreen::reemitir() {
    // Repeats the check behind the disabled button, so a second call made while work is running
    // ends before it reaches the editor.
    if (_editor->isBusy()) co_return;
    QPointer<FiscalPendingDocumentDetailScreen> self(this);
    const std::shared_ptr<FiscalPendingDocumentEditor> editor = _editor;
    const FiscalPendingDocumentEditor::Reissue outcome = co_await editor->reemitir();
    // Only an accepted re-issue closes the page, with true as its result for open; any other
    // outcome leaves it open with the fields as they are. If the user has already closed the page,
    // nothing more happens.
    if (self && outcome == FiscalPendingDocumentEditor::Reissue::accepted)
        Navigation::closeView(this, true);
}
