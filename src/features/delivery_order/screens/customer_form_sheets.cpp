/*
 * Builds two bottom sheets, one to choose a register account and one to choose a saved address,
 * along with the row widgets that make them up. Each pick coroutine hands a factory to
 * Navigation::showView and waits; a tapped row closes its sheet with a QVariant, which pick turns
 * back into a typed value, or into nullopt when nothing usable came back. The account sheet keeps
 * no list of its own: typing starts a load in the CrediarioController, whose changed signal has
 * the rows drawn again, so the controller must outlive the sheet. The address sheet works on a
 * copied list and answers with a row index.
 */
#include "features/delivery_order/screens/customer_form_sheets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/json_reader.h"

namespace CustomerFormParts {

// The name is trimmed before its first letter is taken, so " ana" gives "A", and a name made of
// blanks gives "?" just as an absent one does.
QWidget* avatar(const CrediarioCliente& account, QWidget* parent) {
    const QString name = account.nome.value_or(QString()).trimmed();
    QLabel* letter = themedLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(),
                                 {"accentBadge", 15, QFont::Bold, TextWrap::words}, parent);
    letter->setFixedSize(36, 36);
    letter->setAlignment(Qt::AlignCenter);
    letter->setWordWrap(false);
    return letter;
}

// The row takes over trailing, which may be null. The name label is added even when the name is
// absent, while the phone gets a line only when there is one.
QWidget* accountRow(const CrediarioCliente& account, QWidget* trailing, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->addWidget(avatar(account, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(themedLabel(account.nome.value_or(QString()),
                                 {"bodyText", 15, QFont::Bold, TextWrap::words}, row));
    // An absent phone reads as empty here, so the dereference below is reached only with a value.
    if (!account.telefone.value_or(QString()).isEmpty())
        texts->addWidget(themedLabel(*account.telefone,
                                     {"secondaryText", 13, QFont::Normal, TextWrap::words}, row));
    layout->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(row);
        layout->addWidget(trailing);
    }
    // Labels let clicks through to whatever holds the row. The search is recursive and runs after
    // trailing has become a child, so a chevron label is covered too, while a trailing button
    // still gets its own clicks.
    for (QLabel* label : row->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

// Turns finished content into one button and takes ownership of it. The content and its children
// ignore the mouse, so a click anywhere on it reaches the button.
QPushButton* tappable(QWidget* content, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("sheetEntry"));
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(button);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(content);
    // A push button works out its size hint from its own text and icon, not from a layout inside
    // it, so the height is taken from the content: a hint of 52 gives at least 56. It is measured
    // once, so the content must be complete before the call.
    button->setMinimumHeight(content->sizeHint().height() + 4);
    return button;
}

}  // namespace CustomerFormParts

using CustomerFormParts::tappable;

// Starts no load itself; pick does that before the sheet opens. The panel and _rows must exist
// before the first _redraw, which fills _rows.
CustomerAccountPickerSheet::CustomerAccountPickerSheet(CrediarioController& crediario,
                                                       QWidget* parent)
    : QWidget(parent), _crediario(crediario) {
    setObjectName(QStringLiteral("customerAccountPicker"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("customerAccountPickerPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* title = new QHBoxLayout;
    title->addWidget(glyphLabel(MaterialIcons::personSearch, "primaryText", 22, _panel,
                                Qt::AlignLeft | Qt::AlignVCenter));
    title->addWidget(themedLabel(QStringLiteral("Selecionar cliente"),
                                 {"bodyText", 17, QFont::Bold, TextWrap::words}, _panel),
                     1);
    title->addWidget(squareGlyphButton(MaterialIcons::close, QStringLiteral("customerPickerClose"),
                                       _panel, [this] { Navigation::closeView(this); }));
    column->addLayout(title);
    auto* search = new QLineEdit(_panel);
    search->setObjectName(QStringLiteral("customerPickerSearch"));
    search->setProperty("themeRole", QStringLiteral("searchField"));
    search->setPlaceholderText(QStringLiteral("Buscar por nome ou telefone"));
    // Each edit by the operator starts a load with the whole text. The result isn't awaited here;
    // the rows follow through the controller's changed signal.
    connect(search, &QLineEdit::textEdited, this, [this](const QString& text) {
        runDetached(_crediario.loadClientes(text, true), QStringLiteral("buscar clientes"));
    });
    column->addWidget(search);
    // The focus waits for the event loop because the field isn't on screen while the constructor
    // runs. With the field as context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, search, [search] { search->setFocus(); });
    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    _rows = new QVBoxLayout(list);
    _rows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    connect(&_crediario, &Controller::changed, this, &CustomerAccountPickerSheet::_redraw);
    _redraw();
}

CustomerAccountPickerSheet::~CustomerAccountPickerSheet() = default;

void CustomerAccountPickerSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel follows the sheet at three quarters of its height, so a sheet 800 high gives a
    // panel of 600.
    _panel->setFixedHeight(static_cast<int>(height() * 0.75));
}

// Rebuilds the rows from the controller's present list, both at the start and after each change it
// reports.
void CustomerAccountPickerSheet::_redraw() {
    clearLayout(_rows);
    QWidget* parent = _rows->parentWidget();
    const QList<CrediarioCliente> accounts =
        _crediario.clientes().value_or(QList<CrediarioCliente>());
    // The spinner appears only when there is nothing to list, so a reload with accounts at hand
    // keeps their rows in view.
    if (accounts.isEmpty() && _crediario.isLoading()) {
        _rows->addWidget(new CircularProgressWidget(parent), 0, Qt::AlignHCenter);
    } else if (accounts.isEmpty()) {
        _rows->addWidget(glyphLabel(MaterialIcons::personOff, "disabledText", 40, parent,
                                    Qt::AlignLeft | Qt::AlignVCenter),
                         0, Qt::AlignHCenter);
        QLabel* none = themedLabel(QStringLiteral("Nenhum cliente encontrado"),
                                   {"secondaryText", 14, QFont::Normal, TextWrap::words}, parent);
        none->setObjectName(QStringLiteral("customerPickerEmpty"));
        none->setAlignment(Qt::AlignCenter);
        _rows->addWidget(none);
    }
    for (int i = 0; i < accounts.size(); ++i) {
        if (i > 0) _rows->addWidget(horizontalDivider(parent));
        // The chevron starts without a parent: accountRow takes it into the row, tappable takes
        // the row into the button, and the button belongs to the list.
        QLabel* chevron = glyphLabel(MaterialIcons::chevronRight, "secondaryText", 20, nullptr,
                                     Qt::AlignLeft | Qt::AlignVCenter);
        QPushButton* row = tappable(CustomerFormParts::accountRow(accounts[i], chevron, nullptr),
                                    QStringLiteral("customerPick_%1").arg(i), parent);
        // The click handler keeps its own copy, since the local list is gone by the time of the
        // tap and the controller's may have changed.
        const CrediarioCliente account = accounts[i];
        connect(row, &QPushButton::clicked, this, [this, account] {
            Navigation::closeView(this, QVariant::fromValue(account.toJson().dump()));
        });
        _rows->addWidget(row);
    }
    _rows->addStretch(1);
}

// The reload isn't awaited, so the sheet can open with the earlier list or the spinner and fill in
// later. A null controller gives nullopt without opening anything.
QCoro::Task<std::optional<CrediarioCliente>> CustomerAccountPickerSheet::pick(
    CrediarioController* crediario) {
    if (!crediario) co_return std::nullopt;
    runDetached(crediario->loadClientes(std::nullopt, true), QStringLiteral("clientes"));
    const ViewFactory factory = [crediario] { return new CustomerAccountPickerSheet(*crediario); };
    const QVariant chosen = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    if (!chosen.isValid()) co_return std::nullopt;
    // The account travels by its id: the tapped one is taken from the list as it is now.
    const std::optional<Json> record = json::parse(chosen.value<std::string>());
    if (!record) co_return std::nullopt;
    const std::optional<qint64> id = CrediarioCliente::fromJson(*record).id;
    for (const CrediarioCliente& account :
         crediario->clientes().value_or(QList<CrediarioCliente>()))
        if (account.id == id) co_return account;
    // No account in the present list has that id, for instance because a new search replaced it,
    // so the record sent by the tapped row is used.
    co_return CrediarioCliente::fromJson(*record);
}

// The buttons follow the order of saved, and the position is the answer: the second address closes
// the sheet with 1.
SavedAddressPickerSheet::SavedAddressPickerSheet(QList<CrediarioEndereco> saved, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("savedAddressPicker"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("savedAddressPickerPanel"));
    QVBoxLayout* column = sheetPanel.column;
    column->addWidget(themedLabel(QStringLiteral("Selecionar endereço de entrega"),
                                  {"bodyText", 17, QFont::Bold, TextWrap::words}, this));
    for (int i = 0; i < saved.size(); ++i) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(4, 6, 4, 6);
        row->addWidget(glyphLabel(MaterialIcons::locationOn, "accentIcon", 22, content,
                                  Qt::AlignLeft | Qt::AlignVCenter));
        auto* texts = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        head->addWidget(
            themedLabel(saved[i].apelido, {"bodyText", 15, QFont::Bold, TextWrap::words}, content));
        if (saved[i].isPadrao)
            head->addWidget(themedLabel(QStringLiteral("Padrão"),
                                        {"successText", 11, QFont::Bold, TextWrap::words},
                                        content));
        head->addStretch(1);
        texts->addLayout(head);
        QLabel* full = themedLabel(saved[i].endereco,
                                   {"secondaryText", 13, QFont::Normal, TextWrap::words}, content);
        // The cap keeps a long address from stretching its row.
        full->setMaximumHeight(36);
        texts->addWidget(full);
        row->addLayout(texts, 1);
        QPushButton* button = tappable(content, QStringLiteral("savedAddress_%1").arg(i), this);
        connect(button, &QPushButton::clicked, this, [this, i] { Navigation::closeView(this, i); });
        column->addWidget(button);
    }
}

SavedAddressPickerSheet::~SavedAddressPickerSheet() = default;

// saved lives in the coroutine while the sheet is open, so the index that comes back refers to the
// same list the sheet was built from.
QCoro::Task<std::optional<CrediarioEndereco>> SavedAddressPickerSheet::pick(
    QList<CrediarioEndereco> saved) {
    const ViewFactory factory = [saved] { return new SavedAddressPickerSheet(saved); };
    const QVariant chosen = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // The type is tested first because toInt on an invalid variant gives 0, which would pass for
    // the first address. With three addresses, 0 to 2 are accepted.
    if (chosen.typeId() != QMetaType::Int || chosen.toInt() < 0 || chosen.toInt() >= saved.size())
        co_return std::nullopt;
    co_return saved[chosen.toInt()];
}
