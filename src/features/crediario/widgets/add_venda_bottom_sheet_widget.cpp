/*
 * Builds the credit sale form, checks what was entered and sends it. The constructor creates each
 * block in screen order, then follows the controller, whose notifications redraw the lists and the
 * save button. submit() reads the fields into a CrediarioVendaPedido and hands it to the detached
 * coroutine vendaRegistrar, which stores the sale first, books it in the cash register second and
 * closes the sheet last. From the press on, the coroutine works on its own copy of the data and
 * keeps only a guarded pointer to the sheet.
 */
#include "features/crediario/widgets/add_venda_bottom_sheet_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "features/crediario/widgets/save_control.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "platform/date_picker.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/money_input_formatter.h"

namespace {

// What one press of "Registrar Venda" sends, gathered before the first await.
struct CrediarioVendaPedido final {
    qint64 clienteId = 0;
    std::optional<QString> clienteNome;
    QString descricao;
    // Without interest, and 0 for a sale by products, where itens carry the amounts.
    double valor = 0;
    // Already in the form that is sent; empty when no due date was picked.
    std::optional<QString> vencimento;
    // Set only for a sale by products, so an empty optional marks a free value.
    std::optional<QList<CrediarioVendaItem>> itens;
    double juros = 0;
    bool porProdutos = false;
    // The amount with interest that the cash register gets; the controller is sent the value or
    // the items and the percentage instead.
    double totalFinal = 0;
};

// The credit sale is the customer's debt whatever the cash register says; recording it in the
// session is a second step that may fail (no session open, the server refusing), and the user
// is told when it did, since the drawer's report will not show the sale.
QCoro::Task<bool> vendaLancarNoCaixa(std::function<CaixaController*()> caixa, QString descricao,
                                     Json itens, Json pagamentos) {
    // The await stays inside the try, so an exception thrown while the register is working becomes
    // false as well. The sale is already stored by then, and an exception let out here would skip
    // closing the sheet and telling the user.
    try {
        // Two cases end in false here: no lookup function was given, or the lookup finds no
        // register.
        CaixaController* controller = caixa ? caixa() : nullptr;
        if (!controller) co_return false;
        const bool booked = co_await controller->registrarVendaExterna(
            std::move(descricao), std::move(itens), std::move(pagamentos));
        co_return booked;
    } catch (const std::exception&) {
        co_return false;
    }
}

// Every argument is taken by value or as a pointer, since the coroutine goes on after submit() has
// returned and a reference to a local there would dangle. The request and the lookup function live
// in the coroutine's own frame.
QCoro::Task<> vendaRegistrar(QPointer<AddVendaBottomSheetWidget> sheet,
                             CrediarioController* crediario,
                             std::function<CaixaController*()> caixa, CrediarioVendaPedido pedido) {
    const bool stored =
        co_await crediario->addVenda(pedido.clienteId, pedido.descricao, pedido.valor,
                                     pedido.vencimento, pedido.itens, pedido.juros);
    // The sheet stays open with everything the user typed, so the sale can be tried again, and
    // nothing is booked in the register for a sale that was not stored.
    if (!stored) {
        showCustomSnackBar(QStringLiteral("Erro ao registrar venda. Verifique a conexão."));
        co_return;
    }
    const QString descricaoCaixa =
        CrediarioRules::descricaoCaixa(pedido.porProdutos, pedido.clienteNome, pedido.descricao);
    // A free value has no items, so an empty list goes along and the line has to be made from the
    // description and the total.
    Json itensCaixa = CrediarioRules::itensCaixa(pedido.porProdutos, pedido.descricao,
                                                 pedido.itens.value_or(QList<CrediarioVendaItem>()),
                                                 pedido.totalFinal);
    Json pagamentos = CrediarioRules::pagamentosCaixa(pedido.totalFinal);
    // Kept in a named task before the await because the call takes a std::function argument, which
    // GCC 12 destroys twice when the call itself is awaited.
    QCoro::Task<bool> booking = vendaLancarNoCaixa(std::move(caixa), descricaoCaixa,
                                                   std::move(itensCaixa), std::move(pagamentos));
    const bool booked = co_await std::move(booking);
    // The user may have closed the sheet during the two awaits; the QPointer is null then and only
    // the message is left to show.
    if (sheet) Navigation::closeView(sheet);
    if (booked) {
        showCustomSnackBar(QStringLiteral("Venda registrada com sucesso!"), false);
    } else {
        showCustomSnackBar(
            QStringLiteral("Venda registrada no crediário, mas não lançada no caixa."));
    }
}

// Gives both mode buttons the same look and height. They are not checkable, so a click leaves no
// state in the button itself and the current mode is held in _porProdutos alone.
QPushButton* vendaModeButton(const QString& label, QWidget* parent, const char* objectName) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(QLatin1String(objectName));
    b->setProperty("themeRole", QStringLiteral("filterChip"));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    return b;
}

}  // namespace

// Members are initialised in the order the header declares them, so _crediario is bound from the
// filled _deps and not from the moved parameter. deps.crediario must not be null, as it is
// dereferenced here, and the controller has to outlive the sheet.
AddVendaBottomSheetWidget::AddVendaBottomSheetWidget(CrediarioScreenDeps deps,
                                                     std::optional<CrediarioCliente> cliente,
                                                     QWidget* parent)
    : CrediarioSheet("addVendaSheet", 20, parent, true),
      _deps(std::move(deps)),
      _crediario(*_deps.crediario),
      _clienteFixo(cliente.has_value()),
      _cliente(std::move(cliente)) {
    QVBoxLayout* column = content();
    column->addWidget(themedLabel(QStringLiteral("Registrar Nova Venda"),
                                  {"bodyText", 18, QFont::Bold}, this, "vendaTitulo"));
    column->addWidget(CrediarioForm::label(QStringLiteral("Cliente *"), this));
    buildCustomerBlock(column);
    buildModes(column);
    buildValueSection(column);
    buildProductSection(column);
    buildDescriptionAndTerms(column);
    _resumo = new QWidget(this);
    // A fixed vertical policy holds the box to the height its content asks for; the spare height
    // of the tall sheet goes to the stretch at the end of the column.
    _resumo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _resumo->setObjectName(QStringLiteral("vendaResumo"));
    _resumo->setProperty("themeRole", QStringLiteral("tintedBox"));
    _resumo->setAttribute(Qt::WA_StyledBackground);
    _resumoColumn = new QVBoxLayout(_resumo);
    _resumoColumn->setContentsMargins(14, 10, 14, 10);
    column->addWidget(_resumo);
    column->addSpacing(8);
    _save = SaveControl::make(
        QStringLiteral("Registrar Venda"), [this] { submit(); }, std::nullopt, this,
        "vendaRegistrar");
    column->addWidget(_save.stack);
    column->addStretch(1);
    // This is how the results of detached loads reach the sheet: the loads return nothing to their
    // caller, and the lists are redrawn from the controller when it notifies. The save button
    // follows isSaving() the same way.
    auto* follower = new ControllerFollower(this, {&_crediario}, [this] {
        refreshCustomerList();
        refreshProducts();
        _save.show(_crediario.isSaving());
    });
    Q_UNUSED(follower);
    // Has to come after all the build methods, as the widget pointers are null until those have
    // run.
    refresh();
    // After the first frame, as the list starts from the first page for the kept search text.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The sheet is the context object of this queued call, so Qt drops the call if the
            // sheet is destroyed first and _crediario is not read through a dead object.
            runDetached(_crediario.loadClientes(std::nullopt, true),
                        QStringLiteral("clientes do crediário"));
        },
        Qt::QueuedConnection);
}

AddVendaBottomSheetWidget::~AddVendaBottomSheetWidget() = default;

// Only the current mode counts: text left in the value field is ignored in product mode, and
// picked items are ignored in free value mode.
double AddVendaBottomSheetWidget::baseValor() const {
    return _porProdutos ? CrediarioRules::subtotalItens(_itens)
                        : MoneyInputFormatter::parse(_valor->text());
}

double AddVendaBottomSheetWidget::jurosPercentual() const {
    return CrediarioRules::jurosPercentual(_juros->text());
}

// Computed afresh from the fields on each call, so there is no stored total that could fall behind
// an edit.
double AddVendaBottomSheetWidget::totalFinal() const {
    return CrediarioRules::totalFinal(baseValor(), jurosPercentual());
}

void AddVendaBottomSheetWidget::buildCustomerBlock(QVBoxLayout* column) {
    _buscaCliente = CrediarioForm::field(QStringLiteral("Buscar cliente do crediário..."), this,
                                         "vendaBuscaCliente");
    CrediarioForm::leadingIcon(_buscaCliente, MaterialIcons::search);
    // Sends the search field's events through eventFilter() of this sheet before the field handles
    // them.
    _buscaCliente->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText(), so filling or clearing the
    // field from code does not open the list.
    connect(_buscaCliente, &QLineEdit::textEdited, this, [this] {
        _listaAberta = true;
        refreshCustomerList();
    });
    column->addWidget(_buscaCliente);
    _clienteErro = CrediarioForm::fieldError(this, "vendaClienteErro");
    column->addWidget(_clienteErro);
    _clienteLista = new QWidget(this);
    _clienteLista->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _clienteLista->setObjectName(QStringLiteral("vendaClienteLista"));
    _clienteListaColumn = new QVBoxLayout(_clienteLista);
    _clienteListaColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_clienteLista);

    _clienteBox = new QWidget(this);
    _clienteBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _clienteBox->setObjectName(QStringLiteral("vendaClienteBox"));
    _clienteBox->setProperty("themeRole", QStringLiteral("tintedBox"));
    _clienteBox->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(_clienteBox);
    row->setContentsMargins(12, 10, 8, 10);
    auto* person = new QLabel(MaterialIcons::person, _clienteBox);
    person->setProperty("themeRole", QStringLiteral("accentIcon"));
    person->setFont(AppFonts::iconFont(22));
    row->addWidget(person);
    auto* who = new QVBoxLayout;
    _clienteNome =
        themedLabel(QString(), {"bodyText", 14, QFont::Medium}, _clienteBox, "vendaClienteNome");
    _clienteTelefone = themedLabel(QString(), {"hint", 12}, _clienteBox, "vendaClienteTelefone");
    who->addWidget(_clienteNome);
    who->addWidget(_clienteTelefone);
    row->addLayout(who, 1);
    // A sheet opened for a given customer gets no clear button, so that customer cannot be dropped
    // from here.
    if (!_clienteFixo) {
        QToolButton* close = glyphToolButton(MaterialIcons::close, "iconButton", 20, _clienteBox,
                                             "vendaClienteLimpar");
        connect(close, &QToolButton::clicked, this, [this] { limparCliente(); });
        row->addWidget(close);
    }
    column->addWidget(_clienteBox);
}

// A click calls setMode() even when that mode is already the current one, so setMode() has to cope
// with being given the same value again.
void AddVendaBottomSheetWidget::buildModes(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    _modoValor = vendaModeButton(QStringLiteral("Valor avulso"), this, "vendaModoValor");
    _modoProdutos = vendaModeButton(QStringLiteral("Por produtos"), this, "vendaModoProdutos");
    connect(_modoValor, &QPushButton::clicked, this, [this] { setMode(false); });
    connect(_modoProdutos, &QPushButton::clicked, this, [this] { setMode(true); });
    row->addWidget(_modoValor, 1);
    row->addWidget(_modoProdutos, 1);
    column->addSpacing(4);
    column->addLayout(row);
}

void AddVendaBottomSheetWidget::buildValueSection(QVBoxLayout* column) {
    // Label, field and error sit in one widget, so the whole section can be shown or hidden
    // together.
    _valorSection = new QWidget(this);
    _valorSection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* inner = new QVBoxLayout(_valorSection);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(CrediarioForm::label(QStringLiteral("Valor da Venda *"), _valorSection));
    _valor = CrediarioForm::moneyField(_valorSection, "vendaValor");
    // Unlike the customer search this listens to textChanged, which setText() also fires, so the
    // summary follows changes made by code too.
    connect(_valor, &QLineEdit::textChanged, this, [this] { refreshSummary(); });
    inner->addWidget(_valor);
    _valorErro = CrediarioForm::fieldError(_valorSection, "vendaValorErro");
    inner->addWidget(_valorErro);
    column->addWidget(_valorSection);
}

void AddVendaBottomSheetWidget::buildProductSection(QVBoxLayout* column) {
    _produtoSection = new QWidget(this);
    _produtoSection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* inner = new QVBoxLayout(_produtoSection);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(CrediarioForm::label(QStringLiteral("Buscar produto"), _produtoSection));
    _buscaProduto = CrediarioForm::field(QStringLiteral("Nome do produto..."), _produtoSection,
                                         "vendaBuscaProduto");
    // Each change of the text starts a load, and so does emptying the field. Nothing is awaited
    // here; the follower set up in the constructor redraws the products.
    connect(_buscaProduto, &QLineEdit::textChanged, this, [this](const QString& text) {
        runDetached(_crediario.loadProdutos(text), QStringLiteral("produtos do crediário"));
    });
    inner->addWidget(_buscaProduto);
    auto* produtos = new QWidget(_produtoSection);
    produtos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _produtosColumn = new QVBoxLayout(produtos);
    _produtosColumn->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(produtos);
    // The second column is separate from the search results, so either can be rebuilt without
    // touching the other.
    auto* linhas = new QWidget(_produtoSection);
    linhas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _linhasColumn = new QVBoxLayout(linhas);
    _linhasColumn->setContentsMargins(0, 0, 0, 0);
    _linhasColumn->setSpacing(6);
    inner->addWidget(linhas);
    column->addWidget(_produtoSection);
}

void AddVendaBottomSheetWidget::buildDescriptionAndTerms(QVBoxLayout* column) {
    column->addWidget(CrediarioForm::label(QStringLiteral("Descrição"), this));
    _descricao =
        CrediarioForm::multiLine(QStringLiteral("Ex: Almoço do dia..."), 2, this, "vendaDescricao");
    column->addWidget(_descricao);
    auto* row = new QHBoxLayout;
    auto* jurosColumn = new QVBoxLayout;
    jurosColumn->addWidget(CrediarioForm::label(QStringLiteral("Juros (%)"), this));
    _juros = CrediarioForm::field(QStringLiteral("0"), this, "vendaJuros");
    // Set before textChanged is connected below: the signal would call refreshSummary() while the
    // summary box, which the constructor creates later, is still null.
    _juros->setText(QStringLiteral("0"));
    // Lets through digits, dots and commas in any order, so "1,5" and "1.5" can both be typed, but
    // so can "1,,5" or nothing at all; making a number of it is left to
    // CrediarioRules::jurosPercentual. A minus sign cannot be typed.
    _juros->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), _juros));
    _juros->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(_juros, &QLineEdit::textChanged, this, [this] { refreshSummary(); });
    jurosColumn->addWidget(_juros);
    row->addLayout(jurosColumn, 2);
    auto* vencColumn = new QVBoxLayout;
    vencColumn->addWidget(CrediarioForm::label(QStringLiteral("Vencimento"), this));
    auto* box = new QPushButton(this);
    box->setObjectName(QStringLiteral("vendaVencimento"));
    box->setProperty("themeRole", QStringLiteral("fiscalField"));
    box->setCursor(Qt::PointingHandCursor);
    // A push button works out its size from its own text, which is empty here, and not from the
    // layout placed inside it, so the height is set by hand.
    box->setMinimumHeight(42);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 0, 10, 0);
    // Plain labels ignore mouse presses, which then pass to the button beneath, so the icon and
    // the date are part of the clickable area.
    auto* calendar = new QLabel(MaterialIcons::calendarToday, box);
    calendar->setProperty("themeRole", QStringLiteral("accentIcon"));
    calendar->setFont(AppFonts::iconFont(18));
    boxRow->addWidget(calendar);
    _vencimentoTexto = themedLabel(QString(), {"bodyText", 14}, box, "vendaVencimentoTexto");
    boxRow->addWidget(_vencimentoTexto, 1);
    connect(box, &QPushButton::clicked, this, [this] { selecionarDataVencimento(); });
    vencColumn->addWidget(box);
    // The stretches 2 and 3 share the row: of 500 px, interest gets about 200 and the due date
    // about 300.
    row->addLayout(vencColumn, 3);
    column->addLayout(row);
}

// The customer and value checks write under their fields and are both made before returning, so
// one press shows both messages. The checks after them report by snack bar, one at a time.
void AddVendaBottomSheetWidget::submit() {
    // A press during a running save sends nothing, so the sale is not stored twice.
    if (_crediario.isSaving()) return;
    bool valid = true;
    if (!_cliente) {
        _clienteErro->setText(QStringLiteral("Selecione um cliente"));
        valid = false;
    }
    // Set on every press, so a message from an earlier attempt disappears once a customer is
    // chosen.
    _clienteErro->setVisible(!_cliente);
    // The value field counts only in free value mode, and an amount of 0 is refused there.
    const bool valorInvalido = !_porProdutos && MoneyInputFormatter::parse(_valor->text()) <= 0;
    _valorErro->setText(QStringLiteral("Valor inválido"));
    _valorErro->setVisible(valorInvalido);
    if (valorInvalido || !valid) return;
    if (_porProdutos && _itens.isEmpty()) {
        showCustomSnackBar(QStringLiteral("Adicione pelo menos um produto."));
        return;
    }
    // A missing customer has already returned above, so what this still catches is a customer
    // without an id, which is dereferenced below.
    if (!_cliente || !_cliente->id) {
        showCustomSnackBar(QStringLiteral("Selecione um cliente."));
        return;
    }
    CrediarioVendaPedido pedido;
    pedido.clienteId = *_cliente->id;
    pedido.clienteNome = _cliente->nome;
    pedido.descricao = _descricao->toPlainText().trimmed();
    pedido.valor = _porProdutos ? 0 : MoneyInputFormatter::parse(_valor->text());
    if (_vencimento) pedido.vencimento = CrediarioRules::vencimentoEnvio(*_vencimento);
    if (_porProdutos) pedido.itens = _itens;
    pedido.juros = jurosPercentual();
    pedido.porProdutos = _porProdutos;
    // Worked out now, so edits made while the sale is being stored do not change what the register
    // is given.
    pedido.totalFinal = totalFinal();
    // submit() returns without waiting for the outcome; the coroutine reports it by snack bar.
    runDetached(vendaRegistrar(QPointer<AddVendaBottomSheetWidget>(this), &_crediario, _deps.caixa,
                               std::move(pedido)),
                QStringLiteral("venda do crediário"));
}
