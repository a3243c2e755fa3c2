/*
 * Shows the customers held by CrediarioController as cards and keeps no copy of them. The first
 * load and each change of the search text run loadClientes detached; the controller's changed
 * signal then leads to rebuild, which empties the body and puts in a spinner, an empty text or the
 * cards. Tapping a card, its edit command and the add button all go through openForm, while
 * deleting first asks in a dialog. The add button lies over the body outside the layout, so
 * resizeEvent has to place it.
 */
#include "features/customer_register/screens/customer_screen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_card_list.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/glyph_icon.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int customerListSpacing = 10;

QWidget* customerLoader(QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("customerLoader"));
    auto* column = new QVBoxLayout(holder);
    column->addStretch(1);
    column->addWidget(new CircularProgressWidget(holder), 0, Qt::AlignCenter);
    column->addStretch(1);
    return holder;
}

// Turns a customer into the data of one card: id 7 gives the key "customerCard_7". A missing name
// becomes an empty title, and the subtitle is set only for a phone that is present and not empty.
EntityCardRow customerRow(const CrediarioCliente& cliente) {
    EntityCardRow row;
    row.key = QStringLiteral("customerCard_") + QString::number(cliente.id.value_or(0));
    row.title = cliente.nome.value_or(QString());
    if (cliente.telefone && !cliente.telefone->isEmpty()) row.subtitle = *cliente.telefone;
    row.icon = MaterialIcons::person;
    row.pictureSize = QSize(50, 50);
    row.roundTile = true;
    return row;
}

}  // namespace

CustomerScreen::CustomerScreen(CrediarioController& crediario, QWidget* parent)
    : QWidget(parent), _crediario(crediario) {
    setObjectName(QStringLiteral("customerScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _toggle = new ListGridToggle(_isGrid, [this](bool grid) { setGrid(grid); });
    _toggle->setObjectName(QStringLiteral("customerListGridToggle"));
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("customers")), true, {},
                                           _toggle, this));

    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 4);
    _search =
        CrediarioForm::field(Messages::text(QStringLiteral("search")), searchRow, "customerSearch");
    CrediarioForm::leadingIcon(_search, MaterialIcons::search);
    _clear = _search->addAction(glyphIcon(MaterialIcons::clear, QColor(0x75, 0x75, 0x75), 34),
                                QLineEdit::TrailingPosition);
    _clear->setObjectName(QStringLiteral("customerSearchClear"));
    _clear->setVisible(false);
    // Clearing the box emits textChanged, so the search below runs with an empty text and hides
    // this action again.
    connect(_clear, &QAction::triggered, this, [this] { _search->clear(); });
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    searchLayout->addWidget(_search);
    page->addWidget(searchRow);

    _content = new QWidget(this);
    _body = new QVBoxLayout(_content);
    _body->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_content, 1);

    // Parented to the screen but added to no layout, which lets it float over the cards.
    _add = new QPushButton(MaterialIcons::add, this);
    _add->setObjectName(QStringLiteral("customerAddButton"));
    _add->setProperty("themeRole", QStringLiteral("fabButton"));
    _add->setFont(AppFonts::iconFont(26));
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QPushButton::clicked, this, [] { openForm(std::nullopt); });

    connect(&_crediario, &Controller::changed, this, [this] { rebuild(); });
    // Fills the body from what the controller already holds, before the load queued below has
    // begun.
    rebuild();
    // After the first frame, as the screen asks for its first page once it stands.
    QPointer<CustomerScreen> self(this);
    // The zero timer waits for the next pass of the event loop. With the screen as its context it
    // does not fire once the screen is gone.
    QTimer::singleShot(0, this, [self] {
        if (self)
            runDetached(self->_crediario.loadClientes(std::nullopt, true),
                        QStringLiteral("clientes"));
    });
}

CustomerScreen::~CustomerScreen() = default;

// The toggle is set before the early return, so it also follows a call made from code. Only a
// changed value costs a rebuild.
void CustomerScreen::setGrid(bool isGrid) {
    _toggle->setGrid(isGrid);
    if (_isGrid == isGrid) return;
    _isGrid = isGrid;
    rebuild();
}

// The customer travels as the navigation argument, wrapped as a CrediarioCliente, since that is
// the type the route's factory tests for. Without one the route is opened with no argument, which
// gives the form for a new customer.
void CustomerScreen::openForm(const std::optional<CrediarioCliente>& cliente) {
    const QString route = RouteHelper::addCustomer + QStringLiteral("?data=null");
    if (cliente)
        Navigation::toNamed(route, QVariant::fromValue(*cliente));
    else
        Navigation::toNamed(route);
}

// Each change of the text starts a load at once, with no pause. An emptied box passes an empty
// string, whereas the first load passes no text at all.
void CustomerScreen::search(const QString& text) {
    _clear->setVisible(!text.isEmpty());
    runDetached(_crediario.loadClientes(text, true), QStringLiteral("busca de clientes"));
}

void CustomerScreen::rebuild() {
    ++_rebuilds;
    while (QLayoutItem* item = _body->takeAt(0)) {
        // deleteLater leaves the widget alive until control is back in the event loop, so a card
        // whose own handler led to a rebuild would not be destroyed while that handler runs.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // Reset before the early returns below, or cards() would go on pointing at a widget that is
    // due for deletion.
    _cards = nullptr;
    const auto& clientes = _crediario.clientes();
    // The spinner stands only while there is no list yet. A reload over a list already held keeps
    // its cards in view.
    if (_crediario.isLoading() && !clientes) {
        _body->addWidget(customerLoader(_content));
        return;
    }
    if (!clientes || clientes->isEmpty()) {
        QLabel* empty = themedLabel(Messages::text(QStringLiteral("no_customer_found")),
                                    {"bodyText", 15, QFont::Medium, TextWrap::words}, _content,
                                    QStringLiteral("customerEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _body->addWidget(empty);
        return;
    }
    // The two lists run in parallel: the commands at an index belong to the row at the same index,
    // so both must grow together in the loop.
    QList<EntityCardRow> rows;
    QList<EntityCardCommands> commands;
    for (const CrediarioCliente& cliente : *clientes) {
        rows.append(customerRow(cliente));
        EntityCardCommands card;
        // The customer is captured by copy, because the loop's reference points into the
        // controller's list, which a later load may replace while the card still stands.
        card.onTap = [cliente] { openForm(cliente); };
        card.onEdit = card.onTap;
        const qint64 id = cliente.id.value_or(0);
        card.onDelete = [this, id] { confirmDelete(id); };
        commands.append(std::move(card));
    }
    EntityGridView::Options options;
    options.isGrid = _isGrid;
    options.listSpacing = customerListSpacing;
    // Room under the last card for the add button.
    options.margins = QMargins(16, 8, 16, 90);
    _cards = newEntityCardList(std::move(rows), std::move(commands), options, _content);
    _cards->setObjectName(QStringLiteral("customerCards"));
    _body->addWidget(_cards);
    _add->raise();
}

// Asks before deleting. The handler captures the controller and the id rather than the screen, so
// it does not depend on the screen still being there, but the controller must outlive the dialog
// and the running delete.
void CustomerScreen::confirmDelete(qint64 id) {
    ConfirmationDialogWidget::Options o;
    o.icon = QStringLiteral("assets/image/warning.png");
    o.description = Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_customer"));
    CrediarioController* crediario = &_crediario;
    // The dialog stays open on a refusal, so that "yes" can be tried again.
    o.onYes = [crediario, id] {
        // The coroutine lambda captures nothing and takes its values as parameters. Parameters are
        // copied into the coroutine's frame, while captures would die with the temporary lambda at
        // the end of this statement, before the awaited delete is done.
        runDetached(
            [](CrediarioController* c, qint64 clienteId) -> QCoro::Task<> {
                const bool deleted = co_await c->deleteCliente(clienteId);
                // Only the dialog closes: one dismissed meanwhile leaves the list standing.
                if (deleted && Navigation::isDialogOpen()) Navigation::back();
            }(crediario, id),
            QStringLiteral("excluir cliente"));
    };
    ConfirmationDialogWidget::open(std::move(o), QStringLiteral("confirmar exclusão de cliente"));
}

// Keeps the add button 24 pixels from the right and bottom edges: on a screen of 400 by 800 the
// button of 56 lands at 320, 720.
void CustomerScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _add->move(width() - _add->width() - 24, height() - _add->height() - 24);
    _add->raise();
}
