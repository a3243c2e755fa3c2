// The cards of the iFood link screen, one builder each, in the order the list shows them.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/ifood/controllers/ifood_controller.h"
#include "features/ifood/screens/ifood_connect_screen.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace {

// The frame shared by the cards. Its layout is a QVBoxLayout, and the builders rely on that when
// they cast card->layout() back; another layout here would break those casts. The card has no
// parent until buildPage adds it to the list, which then owns it. The object name is also what
// shownCards() reports.
QWidget* ifoodCard(const char* name) {
    auto* card = new QWidget;
    card->setObjectName(QLatin1String(name));
    card->setProperty("themeRole", QStringLiteral("card"));
    // Lets the style sheet paint the background of this bare widget.
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    return card;
}

// Text in a theme role, wrapped to the card's width. The role picks the look from the style sheet,
// while size and weight are set here as a font.
QLabel* ifoodLabel(const QString& text, const char* role, int size, QWidget* parent,
                   bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(bold ? robotoBold(size) : robotoRegular(size));
    label->setWordWrap(true);
    // Some of these labels show text from the server, such as the store's name; as plain text, a
    // name like "<b>X</b>" appears letter by letter and is not read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The glyph is a character of the icon font, so without that font the label would not show the
// icon. refreshStatus changes an icon by setting another character as the text.
QLabel* ifoodIcon(const QString& glyph, const char* role, int size, QWidget* parent) {
    auto* icon = new QLabel(glyph, parent);
    icon->setProperty("themeRole", QLatin1String(role));
    icon->setFont(AppFonts::iconFont(size));
    return icon;
}

// Icon and caption are one string with two spaces between, so changing the caption later means
// writing the glyph again. The role decides between the plain outlined look and the destructive
// one.
QPushButton* outlined(const QString& icon, const QString& text, const char* name, const char* role,
                      QWidget* parent) {
    auto* button = new QPushButton(icon + QStringLiteral("  ") + text, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QLatin1String(role));
    button->setMinimumHeight(42);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The numbered step of the how-to card, its number in a small circle of the marketplace's red.
QWidget* step(int number, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* circle = ifoodLabel(QString::number(number), "ifoodTile", 12, row, true);
    circle->setFixedSize(24, 24);
    circle->setAlignment(Qt::AlignCenter);
    // Top alignment keeps the number beside the first line when the text wraps; the stretch of 1
    // gives the text the rest of the width.
    layout->addWidget(circle, 0, Qt::AlignTop);
    layout->addWidget(ifoodLabel(text, "bodyText", 14, row), 1);
    return row;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    return line;
}

}  // namespace

// A warning box with an icon and an empty text. The label comes back through the pointer, which
// must not be null, so that the caller can fill it: at once for a fixed message, or on each
// refresh for the load error.
QWidget* IfoodConnectScreen::buildErrorCard(const char* name, QLabel** text) {
    QWidget* card = ifoodCard(name);
    // Replaces the "card" role set by ifoodCard. The card has not been shown yet, so the style
    // sheet need not be applied again as takeRole does.
    card->setProperty("themeRole", QStringLiteral("caixaWarningBox"));
    auto* row = new QHBoxLayout;
    row->addWidget(ifoodIcon(MaterialIcons::warning, "warningIcon", 22, card), 0, Qt::AlignTop);
    *text = ifoodLabel(QString(), "bodyText", 14, card);
    row->addWidget(*text, 1);
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
    return card;
}

// Builds the fixed parts of the status card: logo, headline, line, mark, an empty box for details
// and the unlink button. Texts, mark and visibility are left blank here and filled by
// refreshStatus, which must run before the card is first seen.
QWidget* IfoodConnectScreen::buildStatusCard() {
    QWidget* card = ifoodCard("ifoodStatusCard");
    auto* top = new QHBoxLayout;
    auto* logo = new QLabel(card);
    logo->setObjectName(QStringLiteral("ifoodLogoTile"));
    logo->setProperty("themeRole", QStringLiteral("ifoodTile"));
    logo->setFixedSize(48, 48);
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap picture(AppAssets::path(QStringLiteral("assets/image/ifood.png")));
    // When the picture cannot be loaded, the coloured tile stays without a logo. A loaded one is
    // fitted into 32 of the tile's 48 pixels, which leaves at least 8 on each side.
    if (!picture.isNull())
        logo->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    top->addWidget(logo);
    auto* texts = new QVBoxLayout;
    _statusHeadline = ifoodLabel(QString(), "bodyText", 16, card, true);
    _statusHeadline->setObjectName(QStringLiteral("ifoodStatusHeadline"));
    _statusLine = ifoodLabel(QString(), "secondaryText", 13, card);
    _statusLine->setObjectName(QStringLiteral("ifoodStatusLine"));
    texts->addWidget(_statusHeadline);
    texts->addWidget(_statusLine);
    // The stretch pushes the mark to the right edge.
    top->addLayout(texts, 1);
    _statusMark = ifoodIcon(QString(), "successText", 26, card);
    _statusMark->setObjectName(QStringLiteral("ifoodStatusMark"));
    top->addWidget(_statusMark);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addLayout(top);
    _statusDetails = new QWidget(card);
    _statusDetails->setObjectName(QStringLiteral("ifoodStatusDetails"));
    // The layout installs itself on the box through its constructor. refreshStatus casts it back
    // to QVBoxLayout and empties and refills it, so nothing lasting may be put in this box.
    new QVBoxLayout(_statusDetails);
    _statusDetails->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_statusDetails);
    _unlink = outlined(MaterialIcons::linkOff, QStringLiteral("Desconectar"), "ifoodUnlink",
                       "destructiveTextButton", card);
    column->addWidget(_unlink, 0, Qt::AlignRight);
    // The slot cannot wait for the dialog and the request, so the coroutine runs detached, with a
    // label naming the task. Having this as context object ends the connection with the screen.
    connect(_unlink, &QPushButton::clicked, this,
            [this] { runDetached(unlinkStore(), QStringLiteral("desconectar do iFood")); });
    return card;
}

// Shown only while no store is linked: four numbered steps, then the field for the store's code
// and the button that sends it. The paste button, the Enter key and the connect button are wired
// here, and the saving state of the button is driven by refresh.
QWidget* IfoodConnectScreen::buildHowToCard() {
    QWidget* card = ifoodCard("ifoodHowToCard");
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addWidget(ifoodLabel(QStringLiteral("Como conectar"), "bodyText", 16, card, true));
    const QString steps[] = {
        QStringLiteral("Entre no Portal do Parceiro iFood com a conta da sua loja."),
        QStringLiteral("Abra a aba \"Aplicativos\" e procure por Quellix."),
        QStringLiteral("Clique em autorizar. É isso que libera o acesso aos seus pedidos."),
        QStringLiteral("Copie o código da sua loja no portal e cole abaixo.")};
    // The bound 4 must match the length of steps. The array counts from 0 and the shown numbers
    // from 1, so steps[0] becomes step 1 and steps[3] step 4.
    for (int i = 0; i < 4; ++i) column->addWidget(step(i + 1, steps[i], card));
    column->addWidget(divider(card));
    column->addWidget(
        ifoodLabel(QStringLiteral("Código da sua loja no iFood"), "bodyText", 14, card, true));
    column->addWidget(ifoodLabel(
        QStringLiteral("Pedimos o código em vez de mostrar uma lista porque é ele que prova que a "
                       "loja é sua — sem isso, outro restaurante poderia conectar a sua loja por "
                       "engano."),
        "secondaryText", 12, card));
    auto* codeRow = new QHBoxLayout;
    _code = new QLineEdit(card);
    _code->setObjectName(QStringLiteral("ifoodCode"));
    _code->setProperty("themeRole", QStringLiteral("searchField"));
    // Only a sample of the form; the field has no validator, and connectStore checks merely that
    // something was entered.
    _code->setPlaceholderText(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    _code->setMinimumHeight(44);
    _code->setTextMargins(10, 0, 10, 0);
    codeRow->addWidget(_code, 1);
    auto* paste = new QToolButton(card);
    paste->setObjectName(QStringLiteral("ifoodPaste"));
    paste->setProperty("themeRole", QStringLiteral("iconButton"));
    paste->setText(MaterialIcons::contentCopy);
    paste->setFont(AppFonts::iconFont(22));
    paste->setToolTip(QStringLiteral("Colar"));
    paste->setCursor(Qt::PointingHandCursor);
    codeRow->addWidget(paste);
    column->addLayout(codeRow);
    connect(paste, &QToolButton::clicked, this, &IfoodConnectScreen::pasteCode);
    // Enter takes the same way as the button. It still works while the button is disabled, so
    // connectStore itself checks for a save under way.
    connect(_code, &QLineEdit::returnPressed, this, &IfoodConnectScreen::connectStore);

    _connect = new QPushButton(QStringLiteral("Conectar minha loja"), card);
    _connect->setObjectName(QStringLiteral("ifoodConnect"));
    _connect->setProperty("themeRole", QStringLiteral("ifoodButton"));
    _connect->setMinimumHeight(46);
    _connect->setFont(robotoBold(15));
    _connect->setCursor(Qt::PointingHandCursor);
    // A layout on the button keeps the spinner in its middle at any width. refresh empties the
    // caption while the spinner shows, otherwise the two would overlap.
    auto* spinnerRow = new QHBoxLayout(_connect);
    _connectSpinner = new CircularProgressWidget(_connect);
    _connectSpinner->setObjectName(QStringLiteral("ifoodConnectSpinner"));
    _connectSpinner->setProperty("themeRole", QStringLiteral("ifoodSpinner"));
    _connectSpinner->setFixedSize(22, 22);
    spinnerRow->addWidget(_connectSpinner, 0, Qt::AlignCenter);
    column->addWidget(_connect);
    connect(_connect, &QPushButton::clicked, this, &IfoodConnectScreen::connectStore);
    return card;
}

// One switch with its explanation. It starts off and gets its real position from refresh, which
// reads the last status.
QWidget* IfoodConnectScreen::buildSettingsCard() {
    QWidget* card = ifoodCard("ifoodSettingsCard");
    auto* row = new QHBoxLayout;
    row->addWidget(
        ifoodLabel(QStringLiteral("Aceitar pedidos automaticamente"), "bodyText", 15, card, true),
        1);
    _autoAccept = new ToggleSwitch(false, card);
    _autoAccept->setObjectName(QStringLiteral("ifoodAutoAccept"));
    row->addWidget(_autoAccept);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addLayout(row);
    column->addWidget(ifoodLabel(
        QStringLiteral("O pedido do iFood já entra confirmado, sem alguém precisar aceitar na "
                       "tela. Se ficar desligado, é preciso confirmar rápido — o iFood cancela o "
                       "pedido sozinho depois de alguns minutos sem resposta."),
        "secondaryText", 12, card));
    // on is the position the user asks for, not yet the saved one. setAutoAccept puts the switch
    // back to the known value and sends on to the back end.
    connect(_autoAccept, &ToggleSwitch::clicked, this, [this](bool on) {
        runDetached(setAutoAccept(on), QStringLiteral("aceite automático do iFood"));
    });
    return card;
}

// Publishing switch, state badge, note and the two job buttons. All three controls end in
// runCatalogJob; refreshMenu sets their texts and decides which are enabled, from the published
// flag and the controller's busy state.
QWidget* IfoodConnectScreen::buildMenuCard() {
    QWidget* card = ifoodCard("ifoodMenuCard");
    auto* row = new QHBoxLayout;
    row->addWidget(ifoodLabel(QStringLiteral("Cardápio no iFood"), "bodyText", 15, card, true));
    _menuBadge = ifoodLabel(QString(), "badgeOff", 11, card, true);
    _menuBadge->setObjectName(QStringLiteral("ifoodMenuBadge"));
    _menuBadge->setContentsMargins(8, 2, 8, 2);
    // Undoes the wrapping set by ifoodLabel, so the badge stays on one line in a narrow row.
    _menuBadge->setWordWrap(false);
    row->addWidget(_menuBadge);
    // Keeps the badge next to the title and moves the switch to the far right.
    row->addStretch(1);
    _menu = new ToggleSwitch(false, card);
    _menu->setObjectName(QStringLiteral("ifoodMenuSwitch"));
    row->addWidget(_menu);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addLayout(row);
    _menuNote = ifoodLabel(QString(), "secondaryText", 12, card);
    _menuNote->setObjectName(QStringLiteral("ifoodMenuNote"));
    column->addWidget(_menuNote);
    column->addWidget(divider(card));
    _sync = outlined(MaterialIcons::sync, QStringLiteral("Sincronizar agora"), "ifoodSync",
                     "outlinedButton", card);
    _rebuild = outlined(MaterialIcons::cleaningServices,
                        QStringLiteral("Apagar catálogo e ressincronizar"), "ifoodRebuild",
                        "destructiveTextButton", card);
    column->addWidget(_sync);
    column->addWidget(_rebuild);
    column->addWidget(ifoodLabel(QStringLiteral("Use \"Apagar catálogo\" se o cardápio no iFood "
                                                "parecer errado ou desatualizado."),
                                 "secondaryText", 11, card));
    // Switching off asks for confirmation first and switching on does not; setMenuPublished
    // decides that from on.
    connect(_menu, &ToggleSwitch::clicked, this, [this](bool on) {
        runDetached(setMenuPublished(on), QStringLiteral("cardápio no iFood"));
    });
    connect(_sync, &QPushButton::clicked, this,
            [this] { runDetached(resyncMenu(), QStringLiteral("sincronizar o cardápio")); });
    connect(_rebuild, &QPushButton::clicked, this,
            [this] { runDetached(rebuildMenu(), QStringLiteral("apagar o catálogo")); });
    return card;
}

// A caption with the number of orders beside it. The label starts empty, and refresh writes the
// count, 0 when the answer held none.
QWidget* IfoodConnectScreen::buildOrdersCard() {
    QWidget* card = ifoodCard("ifoodOrdersCard");
    auto* row = new QHBoxLayout;
    row->addWidget(
        ifoodLabel(QStringLiteral("Pedidos recebidos pelo iFood"), "secondaryText", 14, card), 1);
    _ordersCount = ifoodLabel(QString(), "bodyText", 16, card, true);
    _ordersCount->setObjectName(QStringLiteral("ifoodOrdersCount"));
    row->addWidget(_ordersCount);
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
    return card;
}
