/*
 * Lists the pending fiscal documents under a folding filter panel, and lets the user archive a
 * document or open its detail. The controller holds the filters, the period and the documents; the
 * widgets here only send changes to it and never alter the list themselves. The way back is
 * rebuild, handed to a ControllerFollower, which redraws the filter state and shows one of the
 * spinner, the empty note or the list. Only the panel's open state belongs to the page, so its
 * toggle redraws directly. All widgets must be built before the first rebuild, which uses them
 * without checks.
 */
#include "features/fiscal/screens/fiscal_pending_documents_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/fiscal/controllers/fiscal_pending_document_controller.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_pending_list.h"
#include "features/fiscal/widgets/fiscal_pending_widgets.h"
#include "features/fiscal/widgets/fiscal_report_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

// The archive filter's three lines, by the value each stands for.
const QList<QPair<QString, std::optional<bool>>>& pendingArchiveOptions() {
    // A line's position here is also its button id in buildOptions and the index rebuildFilters
    // looks it up by, so both follow along when a line is added or moved.
    static const QList<QPair<QString, std::optional<bool>>> options{
        {QStringLiteral("Mostrar todas"), std::nullopt},
        {QStringLiteral("Somente arquivadas"), true},
        {QStringLiteral("Somente não arquivadas"), false},
    };
    return options;
}

// Gives no value for anything that is not wholly a number: " 42 " becomes 42, while an empty text,
// "12a" or a number too large for 64 bits gives nothing, which the callers pass on as no filter.
std::optional<qint64> typedNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Qt does not re-evaluate style sheet rules when a dynamic property changes, so the widget is
// unpolished and polished again to take the new look. The early return spares that work for chips
// whose state stays the same.
void setPendingSelected(QWidget* widget, bool selected) {
    if (widget->property("selected").toBool() == selected) return;
    widget->setProperty("selected", selected);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The glyph lets mouse events through, so a click on it reaches the button it lies on.
QLabel* pendingGlyph(const QString& icon, int size, const QString& role, QWidget* parent) {
    auto* label = new QLabel(icon, parent);
    label->setFont(AppFonts::iconFont(size));
    label->setProperty("themeRole", role);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

// The empty key stands for no filter on the type. The chips are created in this order and
// rebuildFilters matches them to these entries by index.
const QList<QPair<QString, QString>>& FiscalPendingDocumentsScreen::saleTypes() {
    static const QList<QPair<QString, QString>> types{
        {QString(), QStringLiteral("Todos")},
        {QStringLiteral("mesa"), QStringLiteral("Mesa")},
        {QStringLiteral("delivery"), QStringLiteral("Delivery")},
        {QStringLiteral("retirada"), QStringLiteral("Retirada")},
        {QStringLiteral("balcao"), QStringLiteral("Balcão")},
    };
    return types;
}

// The controller is held by reference and must outlive the page. The body and the filter card fill
// the member pointers, so they come before the first rebuild.
FiscalPendingDocumentsScreen::FiscalPendingDocumentsScreen(
    FiscalPendingDocumentController& controller, FiscalPendingDocumentsScreenDeps deps,
    QWidget* parent)
    : QWidget(parent), _controller(controller), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("fiscalPendingDocumentsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FiscalScreenControls::pageBar(
        QStringLiteral("fiscalPendingBar"), QStringLiteral("Notas Fiscais Pendentes"),
        [this] { Navigation::closeView(this); }, new QWidget(this), this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("fiscalPendingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(scroll);
    canvas->setAttribute(Qt::WA_StyledBackground);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* list = new QVBoxLayout(canvas);
    list->setContentsMargins(15, 15, 15, 15);
    list->setSpacing(12);
    list->addWidget(buildFilterCard());
    list->addWidget(buildBody(), 1);
    scroll->setWidget(canvas);
    column->addWidget(scroll, 1);

    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    // Called once by hand, because the controller may already hold filters and documents from an
    // earlier opening and need not announce a change now.
    rebuild();
    // After the first frame, at every opening; only the first one in the process sets a period.
    QTimer::singleShot(0, this, [this] {
        // With this as the timer's context object, Qt drops the call if the page is destroyed
        // before the event loop gets to it.
        runDetached(_controller.loadDefaultPeriodIfNeeded(), QStringLiteral("notas pendentes"));
    });
}

FiscalPendingDocumentsScreen::~FiscalPendingDocumentsScreen() = default;

// The header supplies the badge and the arrow and the panel supplies the rest of what
// rebuildFilters writes to, so neither can be left out on its own.
QWidget* FiscalPendingDocumentsScreen::buildFilterCard() {
    auto* card = new FiscalSectionCard(QString(), this);
    card->setObjectName(QStringLiteral("fiscalPendingFilters"));
    card->content()->setSpacing(12);
    card->content()->addWidget(buildFilterHeader());
    card->content()->addWidget(buildPanel());
    return card;
}

// The whole header is one button with labels laid out inside it; each label ignores the mouse, so
// a click anywhere on the row toggles the panel.
QWidget* FiscalPendingDocumentsScreen::buildFilterHeader() {
    auto* header = new QPushButton(this);
    header->setObjectName(QStringLiteral("fiscalPendingFilterToggle"));
    header->setProperty("themeRole", QStringLiteral("sheetEntry"));
    header->setCursor(Qt::PointingHandCursor);
    header->setMinimumHeight(32);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(
        pendingGlyph(MaterialIcons::filterList, 20, QStringLiteral("accentIcon"), header));
    auto* title = new QLabel(QStringLiteral("Filtros"), header);
    title->setFont(robotoMedium(14));
    title->setProperty("themeRole", QStringLiteral("primaryText"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    _badge = new QLabel(header);
    _badge->setObjectName(QStringLiteral("fiscalPendingFilterBadge"));
    _badge->setProperty("themeRole", QStringLiteral("accentBadge"));
    _badge->setFont(robotoBold(10));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setMinimumSize(18, 18);
    _badge->setContentsMargins(5, 0, 5, 0);
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_badge);
    row->addStretch(1);
    _arrow = new FiscalPendingWidgets::TurningArrow(header);
    _arrow->setObjectName(QStringLiteral("fiscalPendingFilterArrow"));
    _arrow->setProperty("themeRole", QStringLiteral("bodyText"));
    _arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Gives the arrow its starting position from the same flag that decides whether the panel is
    // visible, so the two agree from the start.
    _arrow->jumpTo(_panelOpen);
    row->addWidget(_arrow);
    // The flag is page state that the controller knows nothing about, so no controller change
    // would follow; the filters are redrawn here directly.
    connect(header, &QPushButton::clicked, this, [this] {
        _panelOpen = !_panelOpen;
        rebuildFilters();
    });
    return header;
}

// Appends a caption and then its field to the panel's layout, so the calls' order is the order on
// screen. The panel must already have its layout, which is dereferenced unchecked.
QLineEdit* FiscalPendingDocumentsScreen::filterField(const QString& label, const QString& hint,
                                                     const char* name, QWidget* panel) {
    panel->layout()->addWidget(new FieldLabel(label, panel));
    auto* field = new QLineEdit(panel);
    field->setObjectName(QString::fromLatin1(name));
    fieldDecoration(field, std::nullopt, hint);
    panel->layout()->addWidget(field);
    return field;
}

QWidget* FiscalPendingDocumentsScreen::buildPanel() {
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("fiscalPendingPanel"));
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    _period = new QPushButton(_panel);
    _period->setObjectName(QStringLiteral("fiscalPendingPeriod"));
    _period->setProperty("themeRole", QStringLiteral("filterChip"));
    // Set once and left that way: the period pill keeps its selected look, with or without a
    // period, since setPendingSelected is applied to the type chips only.
    _period->setProperty("selected", true);
    _period->setCursor(Qt::PointingHandCursor);
    _period->setMinimumHeight(34);
    auto* periodRow = new QHBoxLayout(_period);
    periodRow->setContentsMargins(12, 0, 14, 0);
    periodRow->setSpacing(6);
    periodRow->addWidget(
        pendingGlyph(MaterialIcons::dateRange, 16, QStringLiteral("onPrimaryText"), _period));
    // rebuildFilters finds this label by its object name and dereferences the result, so the two
    // names must stay the same.
    auto* periodText = new QLabel(_period);
    periodText->setObjectName(QStringLiteral("fiscalPendingPeriodText"));
    periodText->setFont(robotoRegular(12));
    periodText->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    periodText->setAttribute(Qt::WA_TransparentForMouseEvents);
    periodRow->addWidget(periodText);
    connect(_period, &QPushButton::clicked, this,
            [this] { runDetached(pickPeriod(), QStringLiteral("período das notas pendentes")); });
    column->addWidget(_period, 0, Qt::AlignLeft);
    column->addSpacing(4);

    // The three fields are new at every opening; the filters they set stay in the controller.
    _serie = filterField(QStringLiteral("Nota fiscal"), QStringLiteral("Série"),
                         "fiscalPendingSerie", _panel);
    _serie->setInputMethodHints(Qt::ImhDigitsOnly);
    // textEdited reacts to the user's typing only, not to setText. The series shares one setter
    // with the archive filter, so the current archive value is passed along to keep it. Each
    // keystroke applies: typing 12 sends 1 and then 12.
    connect(_serie, &QLineEdit::textEdited, this, [this](const QString& text) {
        runDetached(
            _controller.setOptionsFilter(_controller.filters().arquivada, typedNumber(text)),
            QStringLiteral("série das notas pendentes"));
    });
    _orderId = filterField(QStringLiteral("ID da venda"), QStringLiteral("Nº do pedido"),
                           "fiscalPendingOrderId", _panel);
    _orderId->setInputMethodHints(Qt::ImhDigitsOnly);
    // Follows each keystroke as well, and text that is no number, including an emptied field,
    // removes the order filter.
    connect(_orderId, &QLineEdit::textEdited, this, [this](const QString& text) {
        runDetached(_controller.setOrderId(typedNumber(text)),
                    QStringLiteral("pedido das notas pendentes"));
    });
    _item = filterField(QStringLiteral("Item"), QStringLiteral("Nome do produto"),
                        "fiscalPendingItem", _panel);
    // A name is applied on Enter rather than at each letter, trimmed of outer spaces.
    connect(_item, &QLineEdit::returnPressed, this, [this] {
        runDetached(_controller.setItem(_item->text().trimmed()),
                    QStringLiteral("item das notas pendentes"));
    });
    // Emptying the field lifts the filter at once, without waiting for Enter; other edits do
    // nothing here.
    connect(_item, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            runDetached(_controller.setItem(std::nullopt),
                        QStringLiteral("item das notas pendentes"));
    });
    column->addWidget(new FieldLabel(QStringLiteral("Tipo de venda"), _panel));
    column->addWidget(buildSaleTypes());
    column->addWidget(new FieldLabel(QStringLiteral("Opções"), _panel));
    column->addWidget(buildOptions());
    return _panel;
}

QWidget* FiscalPendingDocumentsScreen::buildSaleTypes() {
    auto* chips = new QWidget(_panel);
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const auto& [key, label] : saleTypes()) {
        auto* chip = new QPushButton(label, chips);
        // The empty key would leave the name without an ending, so the chip for all types gets one
        // of its own.
        chip->setObjectName(QStringLiteral("fiscalPendingType_") +
                            (key.isEmpty() ? QStringLiteral("todos") : key));
        chip->setProperty("themeRole", QStringLiteral("segment"));
        chip->setFont(robotoRegular(12));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(30);
        // Turns the empty key into an absent value, which is how the controller's filter expresses
        // all types; the click handler keeps its own copy of it.
        const std::optional<QString> value =
            key.isEmpty() ? std::nullopt : std::optional<QString>(key);
        connect(chip, &QPushButton::clicked, this, [this, value] {
            runDetached(_controller.setTipo(value), QStringLiteral("tipo das notas pendentes"));
        });
        row->addWidget(chip);
        // Appended in the order of saleTypes(), which rebuildFilters relies on to pair chip i with
        // entry i.
        _typeChips.append(chip);
    }
    row->addStretch(1);
    return chips;
}

QWidget* FiscalPendingDocumentsScreen::buildOptions() {
    auto* box = new QWidget(_panel);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _options = new QButtonGroup(box);
    for (int i = 0; i < pendingArchiveOptions().size(); ++i) {
        auto* radio = new FiscalPendingWidgets::RadioLine(pendingArchiveOptions().at(i).first, box);
        radio->setObjectName(QStringLiteral("fiscalPendingArchive_") + QString::number(i));
        // The button id is the option's index, which lets the click handler and rebuildFilters get
        // from button to value and back.
        _options->addButton(radio, i);
        column->addWidget(radio);
    }
    // idClicked is emitted for clicks only, so the setChecked calls in rebuildFilters do not come
    // back here as new requests.
    connect(_options, &QButtonGroup::idClicked, this, [this](int id) {
        // A click on the option already in force sends nothing. Otherwise the current series goes
        // along, since the setter replaces both values.
        if (pendingArchiveOptions().at(id).second == _controller.filters().arquivada) return;
        runDetached(_controller.setOptionsFilter(pendingArchiveOptions().at(id).second,
                                                 _controller.filters().serie),
                    QStringLiteral("arquivamento das notas pendentes"));
    });
    return box;
}

// Builds all three states up front and leaves the choice between them to rebuild, which finds the
// spinner and the empty note by object name.
QWidget* FiscalPendingDocumentsScreen::buildBody() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // One of the three shows at a time; the hidden ones take no room.
    auto* loading = new CircularProgressWidget(body);
    loading->setObjectName(QStringLiteral("fiscalPendingLoading"));
    column->addWidget(loading, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Receives the address of _emptyText, through which rebuild later changes the wording of the
    // note.
    column->addWidget(
        FiscalDocumentWidgets::emptyState(QStringLiteral("fiscalPendingEmpty"), &_emptyText, body));
    // Created before the view, because both the view and its card delegate are constructed from
    // it.
    _model = new FiscalPendingListModel(this);
    EntityGridView::Options options;
    options.listSpacing = 8;
    options.growsWithContent = true;
    _list = new EntityGridView(_model, std::make_unique<FiscalPendingCardDelegate>(*_model),
                               options, body);
    _list->setObjectName(QStringLiteral("fiscalPendingList"));
    connect(_list, &EntityGridView::triggered, this,
            [this](int row, const QString& action, const QRect&) {
                // A row outside the model's present range is dropped, since the document is read
                // by index on the next line.
                if (row < 0 || row >= _model->rowCount()) return;
                // The id is taken at once and used from here on, because row numbers can point to
                // other documents once the list has been synced again.
                const qint64 id = _model->document(row).id;
                // Archiving is the only action told apart; every other trigger on a card opens the
                // document.
                if (action == FiscalPendingCardDelegate::archiveAction) {
                    runDetached(_controller.toggleArchived(id),
                                QStringLiteral("arquivar nota pendente"));
                    return;
                }
                runDetached(openDetail(id), QStringLiteral("nota pendente"));
            });
    column->addWidget(_list);
    column->addStretch(1);
    return body;
}

// Brings the panel in line with the controller and the open flag. The three text fields are left
// out on purpose of this pass, so a redraw caused by typing does not disturb the text or the
// cursor.
void FiscalPendingDocumentsScreen::rebuildFilters() {
    const FiscalPendingFilters& filters = _controller.filters();
    const int active = _controller.activeFilterCount();
    _badge->setText(QString::number(active));
    _badge->setVisible(active > 0);
    _arrow->setOpen(_panelOpen);
    _panel->setVisible(_panelOpen);
    const QString day = QStringLiteral("dd/MM/yyyy");
    // The range appears only when both ends are set, with day and month in two digits: the fifth
    // of March begins "05/03/". With either end missing the pill invites the user to choose a
    // period.
    _period->findChild<QLabel*>(QStringLiteral("fiscalPendingPeriodText"))
        ->setText(_controller.start() && _controller.end()
                      ? _controller.start()->toString(day) + QStringLiteral(" – ") +
                            _controller.end()->toString(day)
                      : QStringLiteral("Selecionar período"));
    // A button sizes itself by its own text; the pill's text is a label inside it.
    _period->layout()->invalidate();
    // Follows the text just set, in either direction. With a glyph 16 wide and a text of 130, the
    // margins and the gap make it 12 + 16 + 6 + 130 + 14 = 178.
    _period->setMinimumWidth(_period->layout()->sizeHint().width());
    for (qsizetype i = 0; i < _typeChips.size(); ++i) {
        const QString& key = saleTypes().at(i).first;
        // The chip for all types is lit when no type is set; the others compare with the filter,
        // and an absent filter equals none of them. With "mesa" set, only that chip is selected.
        setPendingSelected(_typeChips.at(i), key.isEmpty() ? !filters.tipo : filters.tipo == key);
    }
    // Only the matching button is checked; the group is exclusive by default and unchecks the
    // previous one itself.
    for (int i = 0; i < pendingArchiveOptions().size(); ++i)
        if (pendingArchiveOptions().at(i).second == filters.arquivada)
            _options->button(i)->setChecked(true);
}

// Redraws everything from the controller's present state, whatever has changed, so it keeps no
// record of what was shown before.
void FiscalPendingDocumentsScreen::rebuild() {
    rebuildFilters();
    const auto& documents = _controller.documents();
    // Documents not loaded yet are synced as an empty list, so no cards from an earlier state
    // remain in the model.
    _model->sync(documents.value_or(QList<FiscalPendingDocumentModel>()));
    const bool loading = _controller.isLoading();
    // The list needs a finished load, a period and at least one document. When it is not loading
    // and any of these is lacking, the empty note shows instead, so exactly one of the three is
    // visible.
    const bool shown = !loading && _controller.start() && documents && !documents->isEmpty();
    findChild<QWidget*>(QStringLiteral("fiscalPendingLoading"))->setVisible(loading);
    findChild<QWidget*>(QStringLiteral("fiscalPendingEmpty"))->setVisible(!loading && !shown);
    // Tells an empty result from a missing period: with a start set nothing was found in it,
    // without one the user is asked to apply the filter.
    _emptyText->setText(
        _controller.start()
            ? QStringLiteral("Nenhuma nota pendente nesse período.")
            : QStringLiteral("Aplique o filtro para exibir os resultados desejados."));
    _list->setVisible(shown);
}

// Offers the controller's period as the starting choice, each missing end replaced separately: the
// start by the first of the current month, the end by today. Opened on the 17th with no period, it
// proposes the 1st to the 17th.
QCoro::Task<> FiscalPendingDocumentsScreen::pickPeriod() {
    if (!_deps.pickPeriod) co_return;
    QPointer<FiscalPendingDocumentsScreen> self(this);
    const QDateTime now = Clock::now();
    const QDate start = _controller.start() ? _controller.start()->date()
                                            : QDate(now.date().year(), now.date().month(), 1);
    const QDate end = _controller.end() ? _controller.end()->date() : now.date();
    const std::optional<QPair<QDate, QDate>> chosen = co_await _deps.pickPeriod(start, end);
    // The page may be gone after the picker, and _controller is a member of it, so self is tested
    // first. A cancelled choice keeps the present period.
    if (!self || !chosen) co_return;
    // The picker returns bare days; both are passed on as midnight, so the second value marks the
    // beginning of the last day.
    co_await _controller.setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                                      QDateTime(chosen->second, QTime(0, 0)));
}

QCoro::Task<> FiscalPendingDocumentsScreen::openDetail(qint64 id) {
    if (!_deps.openDetail) co_return;
    // The controller outlives this page; nothing of the page is touched after the wait.
    FiscalPendingDocumentController* controller = &_controller;
    // Copied into the coroutine, so the function object stays alive while the detail is open even
    // if this page and its dependencies are destroyed.
    const std::function<QCoro::Task<bool>(qint64)> open = _deps.openDetail;
    // The list is loaded again only when the opened page reports true; any other way of closing it
    // leaves the documents as they were.
    if (co_await open(id)) co_await controller->reload();
}
