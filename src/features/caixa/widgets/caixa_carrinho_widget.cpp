/*
 * Draws the cart from the controller's lines and turns presses into calls on that controller. Each
 * notification throws the cards away and builds new ones, so a handler keeps the line's id and not
 * the line or its card. A click on a card is caught by an event filter and opens the customisation
 * sheet, while the discount is asked in a dialog that a detached coroutine awaits. Both come back
 * to the controller with the id, and its next notification brings the change to the screen.
 */
#include "features/caixa/widgets/caixa_carrinho_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/caixa/helpers/caixa_pdv_rules.h"
#include "features/caixa/widgets/caixa_glyph_button.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace {

// Ties a card to its cart line: card() stores the line's id under this name and eventFilter()
// reads it back to know which line was clicked.
const char* lineIdProperty = "caixaLineId";

// Takes the weight as a plain number on Qt's scale, where 400 is normal and 700 is bold.
QLabel* wrapped(const QString& text, const char* role, int size, int weight, QWidget* parent) {
    QLabel* label = themedLabel(text, {role, size, QFont::Weight(weight), TextWrap::words}, parent);
    label->setWordWrap(true);
    return label;
}

// The discount dialog's own view: its field and its two buttons.
QWidget* discountDialog(const CarrinhoItem& line) {
    // Made without a parent, because it is handed to showView as the view to display. The same
    // pointer is what the buttons pass to closeView.
    auto* dialog = new QWidget;
    QVBoxLayout* column = DialogFrame::setUp(dialog, "caixaDescontoDialog");
    column->addWidget(themedLabel(QStringLiteral("Desconto — ") + line.nome,
                                  {"bodyText", 18, QFont::Bold, TextWrap::words}, dialog));
    column->addWidget(themedLabel(QStringLiteral("Desconto (%)"),
                                  {"hint", 12, QFont::Normal, TextWrap::words}, dialog));
    auto* row = new QHBoxLayout;
    auto* field = new QLineEdit(CaixaPdvRules::textoInicialDesconto(line.desconto), dialog);
    field->setObjectName(QStringLiteral("caixaDescontoCampo"));
    field->setProperty("themeRole", QStringLiteral("fiscalField"));
    field->setMinimumHeight(40);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Limits the characters, not the shape of the number: an empty text or "1,,5" also matches, so
    // making a value of the text is left to lerDesconto.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), field));
    row->addWidget(field, 1);
    row->addWidget(
        themedLabel(QStringLiteral("%"), {"bodyText", 16, QFont::Medium, TextWrap::words}, dialog));
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), dialog);
    cancelar->setObjectName(QStringLiteral("caixaDescontoCancelar"));
    cancelar->setProperty("themeRole", QStringLiteral("textButton"));
    // Closes without a value, so _dialogDesconto finds no double in the answer and leaves the
    // discount as it was.
    QObject::connect(cancelar, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog); });
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar"), dialog);
    aplicar->setObjectName(QStringLiteral("caixaDescontoAplicar"));
    aplicar->setProperty("themeRole", QStringLiteral("primaryButton"));
    // The value given to closeView becomes the answer that _dialogDesconto awaits. It has to
    // arrive there as a double, since an answer of another type is ignored.
    QObject::connect(aplicar, &QPushButton::clicked, dialog, [dialog, field] {
        Navigation::closeView(dialog, CaixaPdvRules::lerDesconto(field->text()));
    });
    // Enter goes through the button's click, so both ways of confirming share one handler.
    QObject::connect(field, &QLineEdit::returnPressed, aplicar, &QPushButton::click);
    buttons->addWidget(cancelar);
    buttons->addWidget(aplicar);
    column->addLayout(buttons);
    field->setFocus();
    return dialog;
}

}  // namespace

// Builds the fixed parts once: the empty notice, the scrolling list and the footer. The notice and
// the list have the same stretch in the column, and rebuild() shows one of them at a time, so
// whichever is visible fills the space above the footer.
CaixaCarrinhoWidget::CaixaCarrinhoWidget(CaixaPdvDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("caixaCarrinho"));
    setScaffoldBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _vazio = new QWidget(this);
    _vazio->setObjectName(QStringLiteral("caixaCarrinhoVazio"));
    auto* vazio = new QVBoxLayout(_vazio);
    vazio->setAlignment(Qt::AlignCenter);
    QLabel* icon = glyphLabel(MaterialIcons::shoppingCart, "hint", 56, _vazio);
    icon->setAlignment(Qt::AlignCenter);
    vazio->addWidget(icon);
    QLabel* text = themedLabel(QStringLiteral("Carrinho vazio"),
                               {"hint", 15, QFont::Medium, TextWrap::words}, _vazio);
    text->setAlignment(Qt::AlignCenter);
    vazio->addWidget(text);
    column->addWidget(_vazio, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("caixaCarrinhoLista"));
    // The holder follows the viewport's width. With the horizontal bar off, the cards have to fit
    // that width, which is why long texts wrap.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista = scroll;
    auto* holder = new QWidget(scroll);
    setScaffoldBackground(holder);
    _linhas = new QVBoxLayout(holder);
    _linhas->setContentsMargins(8, 8, 8, 8);
    _linhas->setSpacing(8);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    _rodape = new QWidget(this);
    auto* footer = new QHBoxLayout(_rodape);
    footer->setContentsMargins(8, 6, 8, 6);
    _limpar = caixaGlyphButton(QStringLiteral("Limpar"), "caixaDangerButton", MaterialIcons::bin,
                               _rodape, "caixaCarrinhoLimpar");
    _limpar->setFixedHeight(36);
    connect(_limpar, &QPushButton::clicked, this, [this] {
        if (_deps.caixa.caixa) _deps.caixa.caixa->limparCarrinho();
    });
    footer->addWidget(_limpar);
    footer->addStretch(1);
    _total = themedLabel(QString(), {"bodyText", 16, QFont::Bold, TextWrap::words}, _rodape);
    _total->setObjectName(QStringLiteral("caixaCarrinhoTotal"));
    footer->addWidget(_total);
    column->addWidget(horizontalDivider(this));
    column->addWidget(_rodape);

    // The follower redraws on later notifications only, so the direct call below is needed to show
    // a cart that already has lines.
    new ControllerFollower(this, {_deps.caixa.caixa}, [this] { rebuild(); });
    rebuild();
}

CaixaCarrinhoWidget::~CaixaCarrinhoWidget() = default;

// Builds the minus, count and plus of one line. The controller is used without a null test, which
// holds because rebuild() makes cards only when there is one.
QWidget* CaixaCarrinhoWidget::stepper(const CarrinhoItem& line, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("caixaCarrinhoStepper"));
    box->setProperty("themeRole", QStringLiteral("caixaCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    QToolButton* minus = glyphToolButton(MaterialIcons::remove, "iconButton", 22, box,
                                         "caixaCarrinhoMenos", QStringLiteral("Menos"));
    QToolButton* plus = glyphToolButton(MaterialIcons::add, "iconButton", 22, box,
                                        "caixaCarrinhoMais", QStringLiteral("Mais"));
    QLabel* count = themedLabel(QString::number(line.quantidade),
                                {"bodyText", 14, QFont::Bold, TextWrap::words}, box);
    count->setObjectName(QStringLiteral("caixaCarrinhoQuantidade"));
    count->setMinimumWidth(24);
    count->setAlignment(Qt::AlignCenter);
    CaixaController* caixa = _deps.caixa.caixa;
    const int id = line.id;
    // The count is fixed when the stepper is built: at 3, minus asks for 2 and plus for 4. This
    // stays right because a change redraws the cart with new steppers. At 1, minus asks for 0, and
    // what that means for the line is the controller's decision.
    const int quantidade = line.quantidade;
    connect(minus, &QToolButton::clicked, this,
            [caixa, id, quantidade] { caixa->alterarQuantidade(id, quantidade - 1); });
    connect(plus, &QToolButton::clicked, this,
            [caixa, id, quantidade] { caixa->alterarQuantidade(id, quantidade + 1); });
    // Compact, so a card fits the narrow cart panel beside the products.
    for (QToolButton* b : {minus, plus}) b->setFixedSize(28, 28);
    row->addWidget(minus);
    row->addWidget(count);
    row->addWidget(plus);
    return box;
}

// Builds the card of one line. Like the stepper, it relies on rebuild() having found a controller.
QWidget* CaixaCarrinhoWidget::card(const CarrinhoItem& line, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("caixaCarrinhoLinha_") + QString::number(line.id));
    card->setProperty("themeRole", QStringLiteral("caixaCard"));
    card->setProperty(lineIdProperty, line.id);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setCursor(Qt::PointingHandCursor);
    // The card has no click signal of its own, so this widget watches its events. The labels let
    // mouse events pass up to the card, while the buttons keep theirs, so pressing the bin or a
    // stepper button doesn't also open the edit.
    card->installEventFilter(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 8, 8, 8);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    QLabel* nome = wrapped(line.nome, "bodyText", 14, 700, card);
    nome->setObjectName(QStringLiteral("caixaCarrinhoNome"));
    // Caps the name at two lines of its font plus 2 pixels: a line height of 17 gives 36. A longer
    // name is cut, so one product can't stretch the card.
    nome->setMaximumHeight(2 * nome->fontMetrics().height() + 2);
    top->addWidget(nome, 1);
    if (line.desconto > 0) {
        QLabel* badge = themedLabel(CaixaPdvRules::badgeDesconto(line.desconto),
                                    {"caixaBadgeOrange", 11, QFont::Bold, TextWrap::words}, card);
        badge->setObjectName(QStringLiteral("caixaCarrinhoDescontoBadge"));
        top->addWidget(badge, 0, Qt::AlignTop);
    }
    QToolButton* bin = glyphToolButton(MaterialIcons::bin, "caixaRedText", 22, card,
                                       "caixaCarrinhoRemover", QStringLiteral("Remover"));
    CaixaController* caixa = _deps.caixa.caixa;
    // Copied out because the line is a reference into the cart and may no longer exist when a
    // button is pressed.
    const int id = line.id;
    connect(bin, &QToolButton::clicked, this, [caixa, id] { caixa->removerDoCarrinho(id); });
    top->addWidget(bin, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(
        themedLabel(PriceConverter::convertPrice(line.precoUnitario) + QStringLiteral(" / un"),
                    {"hint", 12, QFont::Normal, TextWrap::words}, card));
    // A line without details gets no label at all, so its card is shorter.
    const QString detalhes = CaixaPdvRules::detalhesDaLinha(line);
    if (!detalhes.isEmpty()) {
        QLabel* details = wrapped(detalhes, "hint", 12, 400, card);
        details->setObjectName(QStringLiteral("caixaCarrinhoDetalhes"));
        details->setMaximumHeight(2 * details->fontMetrics().height() + 2);
        column->addWidget(details);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(stepper(line, card));
    QPushButton* desc = caixaGlyphButton(QStringLiteral("Desc."), "outlinedButton",
                                         MaterialIcons::percent, card, "caixaCarrinhoDesconto");
    desc->setFixedHeight(32);
    // A slot can't await, so the dialog's coroutine is started detached.
    connect(desc, &QPushButton::clicked, this,
            [this, id] { runDetached(_dialogDesconto(id), QStringLiteral("caixa discount")); });
    bottom->addWidget(desc);
    bottom->addStretch(1);
    QLabel* total = themedLabel(PriceConverter::convertPrice(line.subtotal()),
                                {"caixaGreenText", 15, QFont::Bold, TextWrap::words}, card);
    total->setObjectName(QStringLiteral("caixaCarrinhoSubtotal"));
    bottom->addWidget(total);
    column->addLayout(bottom);
    return card;
}

// Redraws everything from the controller's current lines. The old cards are cleared before the
// empty test, so a cart that has just been emptied leaves none behind. In that case the total
// keeps its old text, which isn't seen because the footer is hidden.
void CaixaCarrinhoWidget::rebuild() {
    const CaixaController* caixa = _deps.caixa.caixa;
    // A missing controller counts as an empty cart, and the early return below then keeps the rest
    // from using the null pointer.
    const bool empty = !caixa || caixa->carrinho().isEmpty();
    clearLayout(_linhas);
    _vazio->setVisible(empty);
    _lista->setVisible(!empty);
    _rodape->setVisible(!empty);
    _limpar->setEnabled(!empty);
    if (empty) return;
    // The scroll area's inner widget, on which the layout was installed; the new cards take it as
    // their parent.
    QWidget* holder = _linhas->parentWidget();
    for (const CarrinhoItem& line : caixa->carrinho()) _linhas->addWidget(card(line, holder));
    // Takes up the space left over, so a few cards stay together at the top.
    _linhas->addStretch(1);
    _total->setText(QStringLiteral("Total: ") +
                    PriceConverter::convertPrice(caixa->totalCarrinho()));
}

// Opens the edit when the left button is released over a card. A handled release returns true and
// goes no further; other events take the default path.
bool CaixaCarrinhoWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant id = watched->property(lineIdProperty);
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The position is relative to the card, so a press that is dragged off before the release
        // does nothing: on a card 90 pixels high, a release at y 120 is outside.
        if (id.isValid() && widget && mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            _editarItem(id.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing when the controller, the sheet, the line or its product can't be found. The line is
// looked up by id in the current cart.
void CaixaCarrinhoWidget::_editarItem(int lineId) {
    CaixaController* caixa = _deps.caixa.caixa;
    if (!caixa || !_deps.customization) return;
    for (const CarrinhoItem& line : caixa->carrinho()) {
        if (line.id != lineId) continue;
        // Without a restaurant controller the rule gets no product list and has only the line
        // itself to go by.
        const std::optional<Product> product = CaixaPdvRules::produtoDaLinha(
            line, _deps.restaurant ? _deps.restaurant->productList() : std::nullopt);
        if (!product) return;
        std::optional<CaixaCartModel> existing = line.cartModel;
        // Changes a copy, not the cart. The line's own count wins over the one in the stored
        // choices: a line at 3 whose choices say 1 opens the sheet at 3.
        if (existing) existing->quantity = line.quantidade;
        // The callback holds the controller and the id, not the line or this widget, because it
        // may run after the cart has been redrawn. Passing the id tells the controller which line
        // the choices belong to.
        _deps.customization->showProductCustomizationSheet(
            *product, existing, [caixa, lineId](CaixaCartModel model) {
                caixa->adicionarCartModelAoCarrinho(model, lineId);
            });
        // Ends the loop here, since the confirmed choices may change the cart being walked.
        return;
    }
}

// Finds the line, asks for the percentage and hands the answer to the controller. After the wait
// it uses only the controller and the id, not the widget's members.
QCoro::Task<> CaixaCarrinhoWidget::_dialogDesconto(int lineId) {
    CaixaController* caixa = _deps.caixa.caixa;
    if (!caixa) co_return;
    // Holds a copy of the line, because the cart may change while the dialog is open and a
    // reference into it would not last.
    std::optional<CarrinhoItem> found;
    for (const CarrinhoItem& line : caixa->carrinho())
        if (line.id == lineId) found = line;
    if (!found) co_return;
    const CarrinhoItem line = *found;
    // Made before it is awaited: GCC 12 destroys a temporary argument of an awaited call twice.
    QCoro::Task<QVariant> asking =
        Navigation::showView(ViewKind::dialog, [line] { return discountDialog(line); });
    const QVariant answer = co_await std::move(asking);
    // Tests the type and not the value, so an answer of 0 is still passed on, while a dialog
    // closed without an answer changes nothing.
    if (answer.metaType() == QMetaType::fromType<double>())
        caixa->setDesconto(lineId, answer.toDouble());
}
