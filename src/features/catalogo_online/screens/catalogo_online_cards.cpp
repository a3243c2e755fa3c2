// The three cards of the online catalogue's hub.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "common/widgets/form_section_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/catalogo_online/screens/catalogo_online_screen.h"
#include "features/catalogo_online/widgets/catalogue_hover_tint.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// A settings row is one tap area: the whole row opens its entry.
class CatalogueHubRow final : public QWidget {
public:
    // onTap is called without a check, so it must hold a function; calling an empty one throws.
    CatalogueHubRow(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {}

protected:
    // Clicks on the row's labels arrive here too, because a plain QLabel passes mouse events on to
    // its parent, with the position mapped to the row. A release outside the row, after dragging
    // off it, opens nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->pos())) _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Name and role are read as Latin-1, which suits plain ASCII identifiers; the visible text comes
// as a QString and may hold accents.
QLabel* hubLabel(const QString& text, const char* name, const char* role, const QFont& font,
                 QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    // By default QLabel guesses whether a text is rich text. This shows it as written, markup
    // characters included.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Makes an icon button whose visible text is one glyph, so the tooltip is where its purpose stands
// in words.
QToolButton* linkButton(const QString& icon, const QString& tip, const char* name,
                        QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("primaryIconButton"));
    button->setText(icon);
    // The icon is a character of the icon font; in a text font it would not come out as the
    // picture.
    button->setFont(AppFonts::iconFont(20));
    button->setToolTip(tip);
    button->setFixedSize(36, 36);
    CatalogueHoverTint::install(button);
    return button;
}

QFrame* rowDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    // Pins the line to one pixel, whatever height the frame would ask for.
    line->setFixedHeight(1);
    return line;
}

}  // namespace

// Builds the status card and keeps the dot, the word and the switch in members, so they can be
// reached after it is built. All three start in the active state; a change of status has to deal
// with them together, or they would contradict each other.
FormSectionWidget* CatalogoOnlineScreen::statusSection() {
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _dot = hubLabel(MaterialIcons::circle, "catalogoOnlineStatusDot", "successText",
                    AppFonts::iconFont(10), body);
    _word = hubLabel(QStringLiteral("Ativo"), "catalogoOnlineStatusWord", "successText",
                     robotoMedium(14), body);
    row->addWidget(_dot);
    row->addWidget(_word);
    // The stretch keeps the dot and the word together at the left edge.
    row->addStretch(1);
    _switch = new ToggleSwitch(true);
    _switch->setObjectName(QStringLiteral("catalogoOnlineSwitch"));
    _switch->setCursor(Qt::PointingHandCursor);
    // The handler only passes the click on; what the flip means is left to flipStatus().
    connect(_switch, &ToggleSwitch::clicked, this, [this] { flipStatus(); });
    auto* card = new FormSectionWidget(
        MaterialIcons::storefront, QStringLiteral("Status do catálogo"), body,
        QStringLiteral("Liga ou desliga o catálogo online da loja"), std::nullopt, _switch);
    card->setObjectName(QStringLiteral("catalogoOnlineStatusCard"));
    return card;
}

// Builds the link card with an empty address field, since no address is set here. The field and
// both buttons are kept in members for use after the card is built.
FormSectionWidget* CatalogoOnlineScreen::linkSection() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("catalogoOnlineLinkBox"));
    box->setProperty("themeRole", QStringLiteral("pickerRow"));
    auto* row = new QHBoxLayout(box);
    // The text gets 12 pixels on the left, while 4 on the other sides set the 36 pixel buttons
    // close to the border: 4 + 36 + 4 makes the box at least 44 high.
    row->setContentsMargins(12, 4, 4, 4);
    row->setSpacing(4);
    _linkText = new QLineEdit(box);
    _linkText->setObjectName(QStringLiteral("catalogoOnlineLink"));
    _linkText->setProperty("themeRole", QStringLiteral("bareField"));
    // Read-only and not disabled, so the address can still be selected and copied by hand.
    _linkText->setReadOnly(true);
    _linkText->setFrame(false);
    _linkText->setFont(robotoRegular(14));
    // The field takes the spare width, which holds the two buttons at the right edge.
    row->addWidget(_linkText, 1);
    _copy = linkButton(MaterialIcons::contentCopy, QStringLiteral("Copiar link"),
                       "catalogoOnlineCopy", box);
    _open = linkButton(MaterialIcons::openInNew, QStringLiteral("Abrir catálogo"),
                       "catalogoOnlineOpen", box);
    row->addWidget(_copy);
    row->addWidget(_open);
    CatalogueHoverTint::install(box);
    connect(_copy, &QToolButton::clicked, this, [this] { copyLink(); });
    connect(_open, &QToolButton::clicked, this, [this] { openLink(); });
    auto* card = new FormSectionWidget(
        MaterialIcons::link, QStringLiteral("Link do catálogo"), box,
        QStringLiteral("Compartilhe com os clientes no WhatsApp, Instagram ou onde quiser"));
    card->setObjectName(QStringLiteral("catalogoOnlineLinkCard"));
    return card;
}

// Builds one settings row and ties its tap to openOption() with the given option. The row is
// returned without a parent, so the caller has to give it one. Its callback holds the screen's
// pointer, so the row must not outlive the screen.
QWidget* CatalogoOnlineScreen::optionRow(const QString& icon, const QString& title,
                                         const QString& subtitle, Option option) {
    auto* row = new CatalogueHubRow([this, option] { openOption(option); }, nullptr);
    // The rows share this name, so a search by it finds them all; their order tells them apart.
    row->setObjectName(QStringLiteral("catalogoOnlineOption"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 10, 8, 10);
    line->setSpacing(12);
    QLabel* tile =
        hubLabel(icon, "catalogoOnlineOptionIcon", "hubIconTile", AppFonts::iconFont(20), row);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    line->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        hubLabel(title, "catalogoOnlineOptionTitle", "bodyText", robotoMedium(15), row));
    // An empty subtitle gets no label at all, as an empty one would still take up a line and the
    // spacing of 2.
    if (!subtitle.isEmpty()) {
        QLabel* sub =
            hubLabel(subtitle, "catalogoOnlineOptionSubtitle", "hint", robotoRegular(12), row);
        // A long subtitle makes the row taller instead of forcing the card wider.
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    // The texts take the spare width between the icon tile and the chevron, which puts the
    // chevrons of all rows in one line at the right.
    line->addLayout(texts, 1);
    line->addWidget(hubLabel(MaterialIcons::chevronRight, "catalogoOnlineOptionChevron", "hint",
                             AppFonts::iconFont(22), row));
    CatalogueHoverTint::install(row);
    return row;
}

// Builds the rows from a table, so a new entry needs a line there and an Option that openOption()
// handles. The table's order is the order on the screen and in _rows. Meant to run once per
// screen: a second run would find _rows filled, start with a divider and append the rows again.
FormSectionWidget* CatalogoOnlineScreen::settingsSection() {
    struct Entry {
        QString icon;
        QString title;
        QString subtitle;
        Option option;
    };
    const QList<Entry> entries{
        {MaterialIcons::gridView, QStringLiteral("Produtos"),
         QStringLiteral("Quais produtos aparecem no catálogo"), Option::produtos},
        {MaterialIcons::schedule, QStringLiteral("Horário de atendimento"),
         QStringLiteral("Dias e horários de atendimento"), Option::horario},
        {MaterialIcons::attachMoney, QStringLiteral("Formas de pagamento"),
         QStringLiteral("Como o cliente pode pagar"), Option::pagamento},
        {MaterialIcons::localShipping, QStringLiteral("Opções de entrega"),
         QStringLiteral("Entrega, retirada e taxas"), Option::entrega},
        {MaterialIcons::tune, QStringLiteral("Opções de pedido"),
         QStringLiteral("Regras dos pedidos feitos pelo catálogo"), Option::pedido},
    };
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Entry& entry : entries) {
        // The test is false only for the first row, so dividers stand between rows and not above
        // the first: five entries get four.
        if (!_rows.isEmpty()) column->addWidget(rowDivider(body));
        QWidget* row = optionRow(entry.icon, entry.title, entry.subtitle, entry.option);
        // Gives the parentless row its owner, so that it is destroyed along with the body.
        row->setParent(body);
        column->addWidget(row);
        // Kept in table order, so index 0 is the products row and index 4 the order options row.
        _rows.append(row);
    }
    auto* card =
        new FormSectionWidget(MaterialIcons::settings, QStringLiteral("Configurações"), body,
                              QStringLiteral("O que aparece no catálogo e como ele funciona"));
    card->setObjectName(QStringLiteral("catalogoOnlineSettingsCard"));
    return card;
}
