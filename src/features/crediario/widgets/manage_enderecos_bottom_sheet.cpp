/*
 * Shows the controller's address list as tiles and turns menu choices into controller calls. The
 * constructor builds the header and an empty list area, draws the current state and queues the
 * loading of the customer's addresses. A follower on the controller calls rebuild(), which throws
 * the tiles away and draws them anew, so the tiles hold no state that has to be kept in step.
 * Setting the default, removing and opening the form run as detached coroutines that get copies of
 * what they need, because a tile may be gone before they end.
 */
#include "features/crediario/widgets/manage_enderecos_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/menu_placement.h"
#include "common/widgets/text_question_dialog.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// These values link the menu to its actions: menuValues() lists them, buildTile() picks a caption
// for each and choose() compares against them. A new one needs a place in all three, as
// buildTile() labels any value it does not recognise "Remover".
const QString enderecoPadraoValue = QStringLiteral("padrao");
const QString enderecoEditValue = QStringLiteral("edit");
const QString enderecoDeleteValue = QStringLiteral("delete");

// The address is a copy, since the tile and the list it came from can be replaced while the
// question is open. The controller pointer must stay valid until the removal has finished.
QCoro::Task<> enderecoRemoverDepoisDeConfirmar(CrediarioController* crediario, qint64 clienteId,
                                               CrediarioEndereco endereco) {
    TextQuestion question;
    question.dialogName = QStringLiteral("removerEnderecoDialog");
    question.title = QStringLiteral("Remover endereço");
    question.titleSize = 18;
    question.text = QStringLiteral("Remover \"") + endereco.apelido + QStringLiteral("\"?");
    question.noText = QStringLiteral("Cancelar");
    question.yesText = QStringLiteral("Remover");
    question.noName = QStringLiteral("removerEnderecoCancelar");
    question.yesName = QStringLiteral("removerEnderecoConfirmar");
    QCoro::Task<bool> asked = askTextQuestion(question);
    const bool yes = co_await std::move(asked);
    // Declining ends here, as does an address without an id, which the removal call below could
    // not name.
    if (!yes || !endereco.id) co_return;
    co_await crediario->removerEndereco(clienteId, *endereco.id);
}

QLabel* enderecoPill(const QString& text, const char* role, int pixelSize, QWidget* parent,
                     const char* objectName) {
    QLabel* l = themedLabel(text, {role, pixelSize, QFont::Medium}, parent, objectName);
    l->setContentsMargins(8, 2, 8, 2);
    // The Maximum policy stops the pill from growing wider than its text, so its background hugs
    // the words while the stretch beside it takes the spare width.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

}  // namespace

ManageEnderecosBottomSheet::ManageEnderecosBottomSheet(CrediarioController& crediario,
                                                       CrediarioCliente cliente, QWidget* parent)
    : CrediarioSheet("manageEnderecosSheet", 15, parent, true),
      _crediario(crediario),
      _cliente(std::move(cliente)) {
    QVBoxLayout* column = content();
    auto* header = new QHBoxLayout;
    header->addWidget(
        themedLabel(QStringLiteral("Endereços de ") + _cliente.nome.value_or(QString()),
                    {"bodyText", 16, QFont::Medium}, this, "enderecosTitulo"),
        1);
    auto* novo = new QPushButton(QStringLiteral("+ Novo"), this);
    novo->setObjectName(QStringLiteral("enderecosNovo"));
    novo->setProperty("themeRole", QStringLiteral("textButton"));
    novo->setCursor(Qt::PointingHandCursor);
    connect(novo, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    header->addWidget(novo);
    column->addLayout(header);
    column->addWidget(horizontalDivider(this));
    auto* list = new QWidget(this);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _list = new QVBoxLayout(list);
    _list->setContentsMargins(0, 4, 0, 4);
    _list->setSpacing(10);
    column->addWidget(list);
    column->addStretch(1);
    // Every change the controller reports redraws the whole list, so the code that edits, removes
    // or sets a default never touches the tiles itself.
    auto* follower = new ControllerFollower(this, {&_crediario}, [this] { rebuild(); });
    Q_UNUSED(follower);
    rebuild();
    if (_cliente.id) {
        // The queued call puts the loading off until control is back in the event loop, after the
        // constructor has finished. With the sheet as its context object, Qt drops the call if the
        // sheet is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                runDetached(_crediario.loadEnderecos(*_cliente.id),
                            QStringLiteral("endereços do crediário"));
            },
            Qt::QueuedConnection);
    }
}

ManageEnderecosBottomSheet::~ManageEnderecosBottomSheet() = default;

// The default address offers only edit and delete, as there is nothing to set; any other offers
// the default entry first and then those two.
QStringList ManageEnderecosBottomSheet::menuValues(const CrediarioEndereco& endereco) {
    QStringList values;
    if (!endereco.isPadrao) values << enderecoPadraoValue;
    values << enderecoEditValue << enderecoDeleteValue;
    return values;
}

void ManageEnderecosBottomSheet::choose(const CrediarioEndereco& endereco, const QString& value) {
    const qint64 clienteId = _cliente.id.value_or(0);
    if (value == enderecoPadraoValue && endereco.id) {
        // The lambda captures nothing and takes its values as parameters. Parameters are copied
        // into the coroutine's frame, whereas captures live in the lambda object, a temporary that
        // is gone once this statement ends while the coroutine may still be waiting.
        runDetached(
            [](CrediarioController* c, qint64 cliente, qint64 id) -> QCoro::Task<> {
                co_await c->definirEnderecoPadrao(cliente, id);
            }(&_crediario, clienteId, *endereco.id),
            QStringLiteral("endereço padrão do crediário"));
    } else if (value == enderecoEditValue) {
        openForm(endereco);
    } else if (value == enderecoDeleteValue) {
        runDetached(enderecoRemoverDepoisDeConfirmar(&_crediario, clienteId, endereco),
                    QStringLiteral("remover endereço do crediário"));
    }
}

// Draws one of three states: a spinner while loading, a notice when there is no address, or one
// tile per address. Clearing comes first because each state starts from an empty column, and the
// early returns keep the states from mixing.
void ManageEnderecosBottomSheet::rebuild() {
    clearLayout(_list, ClearedWidgets::takenOutAtOnce);
    QWidget* parent = _list->parentWidget();
    if (_crediario.isLoadingEnderecos()) {
        auto* spinner = new CircularProgressWidget(parent);
        spinner->setObjectName(QStringLiteral("enderecosCarregando"));
        spinner->setFixedSize(32, 32);
        _list->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    // A list that is absent and one that is present but empty are treated alike, and both show the
    // notice below.
    const QList<CrediarioEndereco> enderecos =
        _crediario.enderecos().value_or(QList<CrediarioEndereco>());
    if (enderecos.isEmpty()) {
        auto* icon = new QLabel(MaterialIcons::locationOff, parent);
        icon->setProperty("themeRole", QStringLiteral("hint"));
        icon->setFont(AppFonts::iconFont(48));
        icon->setAlignment(Qt::AlignCenter);
        _list->addWidget(icon);
        QLabel* none = themedLabel(QStringLiteral("Nenhum endereço cadastrado"), {"hint", 14},
                                   parent, "enderecosNenhum");
        none->setAlignment(Qt::AlignCenter);
        _list->addWidget(none);
        return;
    }
    for (const CrediarioEndereco& endereco : enderecos)
        _list->addWidget(buildTile(endereco, parent));
}

QWidget* ManageEnderecosBottomSheet::buildTile(const CrediarioEndereco& endereco, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tile->setObjectName(QStringLiteral("enderecoTile"));
    // An address without an id gets an invalid QVariant, so it cannot be mistaken for one whose id
    // is 0.
    tile->setProperty("enderecoId", endereco.id ? QVariant(*endereco.id) : QVariant());
    tile->setProperty("themeRole",
                      endereco.isPadrao ? QStringLiteral("tintedBox") : QStringLiteral("card"));
    tile->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 4, 10);
    auto* icon = new QLabel(MaterialIcons::locationOn, tile);
    icon->setProperty("themeRole",
                      endereco.isPadrao ? QStringLiteral("accentIcon") : QStringLiteral("hint"));
    icon->setFont(AppFonts::iconFont(22));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    auto* pills = new QHBoxLayout;
    pills->addWidget(enderecoPill(endereco.apelido, "chip", 12, tile, "enderecoApelido"));
    if (endereco.isPadrao) {
        QLabel* padrao =
            enderecoPill(QStringLiteral("Padrão"), "caixaBadgeGreen", 10, tile, "enderecoPadrao");
        pills->addWidget(padrao);
    }
    pills->addStretch(1);
    text->addLayout(pills);
    QLabel* address = themedLabel(endereco.endereco, {"bodyText", 12}, tile, "enderecoTexto");
    address->setWordWrap(true);
    text->addWidget(address);
    if (!endereco.pontosReferencia.isEmpty()) {
        const QString refs =
            QStringLiteral("Ref: ") + endereco.pontosReferencia.join(QStringLiteral(", "));
        // The label is created empty because its own font is needed to measure the text. The line
        // is then cut to 480 px with an ellipsis at the end, and the tooltip keeps the full list
        // of landmarks.
        QLabel* ref = themedLabel(QString(), {"hint", 10}, tile, "enderecoRef");
        ref->setText(ref->fontMetrics().elidedText(refs, Qt::ElideRight, 480));
        ref->setToolTip(refs);
        text->addWidget(ref);
    }
    row->addLayout(text, 1);
    QToolButton* more =
        glyphToolButton(MaterialIcons::moreVert, "iconButton", 20, tile, "enderecoMenu");
    // The address is captured by value: the parameter refers to an element of a list local to
    // rebuild(), which no longer exists when the button is clicked.
    connect(more, &QToolButton::clicked, this, [this, endereco, more] {
        auto* menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("enderecoMenuPopup"));
        menu->setProperty("themeRole", QStringLiteral("popupMenu"));
        // Each click makes a new menu, so it must delete itself on closing or old ones would pile
        // up under the button until the tile goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QStringList values = menuValues(endereco);
        for (const QString& value : values) {
            const QString label = value == enderecoPadraoValue
                                      ? QStringLiteral("Definir como padrão")
                                  : value == enderecoEditValue ? QStringLiteral("Editar")
                                                               : QStringLiteral("Remover");
            QAction* action = menu->addAction(label);
            action->setData(value);
            // The handler holds its own copies of the address and the value and has the sheet as
            // its context, so it needs nothing from the menu or the tile.
            connect(action, &QAction::triggered, this,
                    [this, endereco, value] { choose(endereco, value); });
        }
        popupUnder(menu, more);
    });
    row->addWidget(more, 0, Qt::AlignTop);
    return tile;
}

// Without an address the form opens for a new one, otherwise for editing the one given.
void ManageEnderecosBottomSheet::openForm(std::optional<CrediarioEndereco> endereco) {
    CrediarioController* crediario = &_crediario;
    const CrediarioCliente cliente = _cliente;
    // The factory captures the controller pointer and copies of the customer and address instead
    // of this sheet, so it can be run after this method has returned without relying on the
    // sheet's members.
    ViewFactory factory = [crediario, cliente, endereco] {
        return new EnderecoFormSheet(*crediario, cliente, endereco);
    };
    // As in choose(), the factory is passed as a parameter so that it lives in the coroutine's
    // frame while the form is shown. The form's result is not used; the list follows the
    // controller instead.
    runDetached(
        [](ViewFactory f) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, std::move(f));
            co_await std::move(shown);
        }(std::move(factory)),
        QStringLiteral("formulário de endereço"));
}
