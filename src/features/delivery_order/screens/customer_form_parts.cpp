// The customer step's address card and its tie to the customer register: the saved addresses,
// the search sheet, the account suggestions and picker, the linked card and the save on going on.
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/form_section_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/widgets/manage_enderecos_bottom_sheet.h"
#include "features/delivery_order/helpers/customer_step_rules.h"
#include "features/delivery_order/screens/address_search_sheet.h"
#include "features/delivery_order/screens/customer_form_screen.h"
#include "features/delivery_order/screens/customer_form_sheets.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/brazil_phone_mask_formatter.h"
#include "util/debounce_timer.h"

namespace {

// The checked state is set from the address field when the row is rebuilt, so a chip is checkable
// without keeping a choice of its own. The glyph and the text share one label, hence the font that
// covers both.
QPushButton* chip(const QString& glyph, const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(glyph + QStringLiteral(" ") + text, parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("filterChip"));
    button->setCheckable(true);
    button->setFont(AppFonts::withIconMarks(button->font()));
    return button;
}

// The vertical layout made here is what the callers rely on: _addressCard casts it back to
// QVBoxLayout, and _refreshAddressExtras clears and refills the two chip boxes through it.
QWidget* emptyBox(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return box;
}

}  // namespace

// Builds the fixed skeleton once: a box for saved addresses, the field with its search button, and
// a box for reference points. Both boxes start empty; _refreshAddressExtras fills them, so it must
// not run before this method has set all the members it uses.
QWidget* CustomerFormScreen::_addressCard() {
    QWidget* box = emptyBox(this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    _novoEndereco = new QPushButton(MaterialIcons::locationOn + QStringLiteral(" Novo endereço"));
    _novoEndereco->setObjectName(QStringLiteral("customerNewAddress"));
    _novoEndereco->setProperty("themeRole", QStringLiteral("textButton"));
    _novoEndereco->setFont(AppFonts::withIconMarks(_novoEndereco->font()));
    connect(_novoEndereco, &QPushButton::clicked, this,
            [this] { runDetached(addNovoEndereco(), QStringLiteral("novo endereço")); });
    _savedChips = emptyBox(box);
    layout->addWidget(_savedChips);
    auto* row = new QHBoxLayout;
    _address = new QLineEdit(box);
    _address->setObjectName(QStringLiteral("customerAddress"));
    _address->setProperty("themeRole", QStringLiteral("fieldInput"));
    _address->setPlaceholderText(QStringLiteral("Endereço *"));
    _address->setMinimumHeight(40);
    // Each change of the text rebuilds the chips, so a saved address stops being marked as soon as
    // the field differs from it, and is marked again when the text matches.
    connect(_address, &QLineEdit::textChanged, this, &CustomerFormScreen::_refreshAddressExtras);
    row->addWidget(_address, 1);
    QToolButton* search =
        glyphToolButton(MaterialIcons::search, "iconButton", 22, box, "customerAddressSearch");
    search->setToolTip(QStringLiteral("Buscar endereço"));
    connect(search, &QToolButton::clicked, this,
            [this] { runDetached(searchAddressSheet(), QStringLiteral("buscar endereço")); });
    row->addWidget(search);
    layout->addLayout(row);
    _referenceChips = emptyBox(box);
    layout->addWidget(_referenceChips);
    // The card is kept as a member because _refresh hides it whole when the order type is not
    // delivery. The text in the hidden field stays.
    _addressCardBox =
        new FormSectionWidget(MaterialIcons::locationOn, QStringLiteral("Endereço de entrega *"),
                              box, std::nullopt, std::nullopt, _novoEndereco);
    return _addressCardBox;
}

// Redraws everything around the address field from _linked, _referencePoints and the field's text.
// It holds no state of its own and clears before it adds, so it can be called after any change and
// any number of times.
void CustomerFormScreen::_refreshAddressExtras() {
    _novoEndereco->setVisible(_linked.has_value());
    clearLayout(_savedChips->layout());
    if (_linked && !_linked->enderecos.isEmpty()) {
        _savedChips->layout()->addWidget(
            themedLabel(QStringLiteral("Endereços salvos:"),
                        {"secondaryText", 12, QFont::Normal, TextWrap::words}, _savedChips));
        auto* rowBox = new QWidget(_savedChips);
        auto* row = new QHBoxLayout(rowBox);
        row->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < _linked->enderecos.size(); ++i) {
            // Copied for the click handler below, so the chip still applies the address it was
            // drawn with if the linked account's list is replaced later.
            const CrediarioEndereco saved = _linked->enderecos[i];
            QPushButton* button =
                chip(saved.isPadrao ? MaterialIcons::star : MaterialIcons::locationOn,
                     saved.apelido, QStringLiteral("savedAddressChip_%1").arg(i), rowBox);
            button->setToolTip(saved.endereco);
            // The match is exact, so one changed letter or an extra space leaves the chip
            // unchecked. Two saved addresses with the same text are both marked.
            button->setChecked(_address->text() == saved.endereco);
            connect(button, &QPushButton::clicked, this, [this, saved] { applyEndereco(saved); });
            row->addWidget(button);
        }
        row->addStretch(1);
        _savedChips->layout()->addWidget(rowBox);
    }
    clearLayout(_referenceChips->layout());
    // The old rows are already cleared at this point, so removing the last point also removes the
    // heading.
    if (_referencePoints.isEmpty()) return;
    _referenceChips->layout()->addWidget(
        themedLabel(MaterialIcons::place + QStringLiteral(" Pontos de referência:"),
                    {"secondaryText", 12, QFont::Normal, TextWrap::words}, _referenceChips));
    for (int i = 0; i < _referencePoints.size(); ++i) {
        const QString point = _referencePoints[i];
        auto* rowBox = new QWidget(_referenceChips);
        auto* row = new QHBoxLayout(rowBox);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(themedLabel(MaterialIcons::place + QStringLiteral(" ") + point,
                                   {"bodyText", 13, QFont::Normal, TextWrap::words}, rowBox),
                       1);
        QToolButton* remove =
            glyphToolButton(MaterialIcons::close, "iconButton", 22, rowBox, "referenceRemove");
        connect(remove, &QToolButton::clicked, this, [this, point] {
            // The point is removed by its text, not by its position, so a handler needs no index
            // that earlier removals could shift. Of equal texts one goes per tap: from A, B, A
            // either A button leaves B, A.
            _referencePoints.removeOne(point);
            // Queued because the redraw clears the row that holds the very button whose click is
            // being handled; it runs once control is back in the event loop.
            QMetaObject::invokeMethod(this, &CustomerFormScreen::_refreshAddressExtras,
                                      Qt::QueuedConnection);
        });
        row->addWidget(remove);
        _referenceChips->layout()->addWidget(rowBox);
    }
}

// Puts a saved address into the form with its own reference points, which replace those shown
// before, even when the new list is empty.
void CustomerFormScreen::applyEndereco(const CrediarioEndereco& saved) {
    // The points go first: a changed text fires textChanged, which redraws the chips at once and
    // must already find the new points.
    _referencePoints = saved.pontosReferencia;
    _address->setText(saved.endereco);
    // Setting the same text again fires no textChanged, so without this call the points of an
    // address with equal text would not be drawn.
    _refreshAddressExtras();
}

// Only the text of the field is taken from the search; the reference points stay as they were.
// Closing the sheet without a choice changes nothing.
QCoro::Task<> CustomerFormScreen::searchAddressSheet() {
    // The screen may be destroyed while the sheet is open. The guarded pointer is then null, and
    // the coroutine must not touch a member after the wait without asking it.
    QPointer<CustomerFormScreen> self(this);
    std::unique_ptr<DebounceTimer> timer =
        _deps.timers ? _deps.timers() : std::make_unique<QtDebounceTimer>();
    const std::optional<QString> chosen =
        co_await AddressSearchSheet::pick(_deps.addressSearch, std::move(timer));
    if (self && chosen) self->_address->setText(*chosen);
}

// The list is taken by value so that the coroutine owns it: applyCustomer starts this detached and
// its account reference may be gone while the sheet is still open.
QCoro::Task<> CustomerFormScreen::_showAddressPickerSheet(QList<CrediarioEndereco> saved) {
    QPointer<CustomerFormScreen> self(this);
    const std::optional<CrediarioEndereco> chosen = co_await SavedAddressPickerSheet::pick(saved);
    if (self && chosen) self->applyEndereco(*chosen);
}

// Opens the linked account's address sheet and then works out which address to put in the form by
// comparing the ids before and after. It does nothing without a linked account or a register
// controller.
QCoro::Task<> CustomerFormScreen::addNovoEndereco() {
    if (!_linked || !_deps.crediario) co_return;
    QPointer<CustomerFormScreen> self(this);
    // The ids are noted before the sheet opens, as the list is replaced afterwards. With 4 and 7
    // known, a returned list of 4, 7, 9 applies 9; if only 4 and 7 come back, the default one is
    // applied.
    QSet<qint64> known;
    for (const CrediarioEndereco& saved : _linked->enderecos)
        if (saved.id) known.insert(*saved.id);
    CrediarioController* crediario = _deps.crediario;
    const CrediarioCliente account = *_linked;
    // The factory captures copies of the controller pointer and the account rather than the
    // screen, so it does not depend on the screen's members.
    const ViewFactory factory = [crediario, account] {
        return new ManageEnderecosBottomSheet(*crediario, account);
    };
    co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // The account may have been unlinked during the wait, so _linked is asked again before it is
    // written to.
    if (!self || !self->_linked) co_return;
    const QList<CrediarioEndereco> list =
        crediario->enderecos().value_or(QList<CrediarioEndereco>());
    // A list that is absent or empty leaves the account's addresses and the form as they were.
    if (list.isEmpty()) co_return;
    self->_linked->enderecos = list;
    std::optional<CrediarioEndereco> apply;
    for (const CrediarioEndereco& saved : list)
        if (!saved.id || !known.contains(*saved.id)) {
            apply = saved;
            break;
        }
    if (!apply)
        for (const CrediarioEndereco& saved : list)
            if (saved.isPadrao) {
                apply = saved;
                break;
            }
    if (apply)
        self->applyEndereco(*apply);
    else
        self->_refreshAddressExtras();
}

// Rebuilds the list under the phone field from the accounts in memory; it starts no request. It
// offers something only while the phone field has the focus, which is why eventFilter calls it on
// both focus changes, besides typing and changes of the controller.
void CustomerFormScreen::_refreshSuggestions() {
    clearLayout(_suggestions->layout());
    const QList<CrediarioCliente> offered =
        _phone->hasFocus() && _deps.crediario
            ? CustomerStepRules::suggestions(
                  _deps.crediario->clientes().value_or(QList<CrediarioCliente>()), _phone->text(),
                  _linked.has_value())
            : QList<CrediarioCliente>();
    _suggestions->setVisible(!offered.isEmpty());
    for (int i = 0; i < offered.size(); ++i) {
        const CrediarioCliente account = offered[i];
        auto* row = new QPushButton(_suggestions);
        row->setObjectName(QStringLiteral("suggestion_%1").arg(i));
        // A tap must not take the focus from the phone field, which would drop the list first.
        row->setFocusPolicy(Qt::NoFocus);
        row->setProperty("themeRole", QStringLiteral("sheetEntry"));
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* content = CustomerFormParts::accountRow(account, nullptr, row);
        // The content covers the button, so without this attribute the labels would receive the
        // clicks and the row would never be pressed.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content);
        // A push button takes its size hint from its own text and icon, not from a layout placed
        // in it, so the height has to come from the content.
        row->setMinimumHeight(content->sizeHint().height());
        // applyCustomer ends in _refresh, which clears this list and with it the pressed row. The
        // queued call lets the click finish first and carries its own copy of the account.
        connect(row, &QPushButton::clicked, this, [this, account] {
            QMetaObject::invokeMethod(
                this, [this, account] { applyCustomer(account); }, Qt::QueuedConnection);
        });
        _suggestions->layout()->addWidget(row);
    }
}

void CustomerFormScreen::_refreshLinked() {
    clearLayout(_linkedCard->layout());
    _linkedCard->setVisible(_linked.has_value());
    // An empty card is hidden as well as cleared, so that it leaves no gap between the phone and
    // name cards.
    if (!_linked) return;
    QToolButton* unlinkButton =
        glyphToolButton(MaterialIcons::linkOff, "iconButton", 22, nullptr, "customerUnlink");
    unlinkButton->setProperty("themeRole", QStringLiteral("destructiveIcon"));
    unlinkButton->setToolTip(QStringLiteral("Desvincular"));
    connect(unlinkButton, &QToolButton::clicked, this, &CustomerFormScreen::unlink);
    QWidget* row = CustomerFormParts::accountRow(*_linked, unlinkButton, nullptr);
    _linkedCard->layout()->addWidget(
        new FormSectionWidget(MaterialIcons::person, QStringLiteral("Cliente vinculado"), row));
}

// Only the tie to the account is dropped. Name, phone, address and reference points stay in the
// form, and the next save may find or create an account from them.
void CustomerFormScreen::unlink() {
    _linked.reset();
    _refresh();
}

// Links the account and fills the form from it. A missing name empties the name field, while a
// missing phone or address leaves the present text standing.
void CustomerFormScreen::applyCustomer(const CrediarioCliente& account) {
    // Linked before any field is set, because setting the phone and address runs their change
    // handlers, which read _linked.
    _linked = account;
    _name->setText(account.nome.value_or(QString()));
    if (!account.telefone.value_or(QString()).isEmpty()) {
        // The change handler runs inside setText. The flag makes it accept a number that does not
        // have the masked form, and it must be down again before the user types.
        _settingPhone = true;
        _phone->setText(CustomerStepRules::phoneFromAccount(*account.telefone));
        _settingPhone = false;
    }
    // An account without an address list may still carry a single address with its own points;
    // that pair is used only then. Otherwise the rules choose one from the list.
    if (account.enderecos.isEmpty()) {
        if (!account.endereco.value_or(QString()).isEmpty()) {
            _referencePoints = account.pontosReferencia.value_or(QStringList());
            _address->setText(*account.endereco);
        }
    } else if (const auto first = CustomerStepRules::addressToApply(account)) {
        applyEndereco(*first);
    }
    _refresh();
    // One address is already applied at this point, so closing the picker without a choice keeps
    // it. The picker opens from two addresses up.
    if (account.enderecos.size() >= 2)
        runDetached(_showAddressPickerSheet(account.enderecos), QStringLiteral("endereços"));
}

QCoro::Task<> CustomerFormScreen::showCustomerPickerSheet() {
    QPointer<CustomerFormScreen> self(this);
    const std::optional<CrediarioCliente> chosen =
        co_await CustomerAccountPickerSheet::pick(_deps.crediario);
    if (self && chosen) self->applyCustomer(*chosen);
}

// Saves the form to the customer register before onNext hands over the data, and may link an
// account on the way. Errors derived from std::exception are logged and not passed on, so onNext
// still goes on with the order.
QCoro::Task<> CustomerFormScreen::_saveAccount() {
    QPointer<CustomerFormScreen> self(this);
    CrediarioController* crediario = _deps.crediario;
    if (!crediario) co_return;
    try {
        const QString digits = BrazilPhoneMaskFormatter::digitsOf(_phone->text());
        const QString name = _name->text().trimmed();
        const QString address = _address->text().trimmed();
        // An unlinked number is compared with the known accounts, so they are loaded first if no
        // list is there yet. An empty list that has been loaded does not cause another load.
        if (!_linked && digits.size() >= CustomerStepRules::lookupDigits && !crediario->clientes())
            co_await crediario->loadClientes(std::nullopt, true);
        if (!self) co_return;
        const CustomerStepRules::SavePlan plan = CustomerStepRules::savePlan(
            _linked, crediario->clientes().value_or(QList<CrediarioCliente>()), digits, name,
            address);
        // An account found by the plan becomes the linked one, so the update below has its id and
        // onNext passes it on with the order.
        if (plan.found) _linked = plan.found;
        const std::optional<QString> where =
            address.isEmpty() ? std::nullopt : std::optional<QString>(address);
        if (plan.kind == CustomerStepRules::SavePlan::Kind::update) {
            co_await crediario->saveCliente(name, digits, where, std::nullopt, _linked->id);
        } else if (plan.kind == CustomerStepRules::SavePlan::Kind::create) {
            const std::optional<CrediarioCliente> created =
                co_await crediario->saveCliente(name, digits, where);
            if (self && created) {
                // Linking the new account here, before onNext builds its data, is what puts the
                // account into this very order.
                self->_linked = created;
                self->_refresh();
                showCustomSnackBar(
                    QStringLiteral(
                        "Cliente cadastrado. Complete crediário e outros dados na aba Clientes."),
                    false);
            }
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << "Erro ao salvar cliente:" << e.what();
    }
}
