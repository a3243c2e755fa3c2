/*
 * Builds the cards of the print points screen and the row that stands for choosing no point. A
 * card stacks a header, an items section and a test strip; in selection mode the strip, the switch
 * and the menu are left out and a tap anywhere on the card chooses the point. The small labels let
 * mouse events through, so a click lands on the button or card beneath them. Widgets show the
 * state at the time they are built, so opening the item list goes through rebuild. Controller work
 * begun by a click runs detached.
 */
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <functional>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/menu_placement.h"
#include "common/widgets/toggle_switch.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/helpers/print_point_items.h"
#include "features/printer/screens/print_points_screen.h"
#include "features/printer/widgets/test_print_face.h"
#include "features/printer/widgets/wrapping_row_layout.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

const QColor pointRemoveRed(0xEF, 0x53, 0x50);

// The icon is a character of the icon font, so the size is a font size. The role is left null when
// the caller colours the label with its own style sheet, as the red menu entry does.
QLabel* cardGlyph(const QString& icon, int size, QWidget* parent, const char* role = nullptr) {
    auto* l = new QLabel(icon, parent);
    l->setFont(AppFonts::iconFont(size));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (role) l->setProperty("themeRole", QLatin1String(role));
    return l;
}

// The name becomes the object name, not a text shown to the user.
QLabel* cardText(const QString& text, QWidget* parent, const char* name, int px = 12) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The 40 × 40 tile at the left of a card, its symbol centred.
QLabel* leadingTile(const QString& icon, const char* role, QWidget* parent) {
    auto* tile = new QLabel(parent);
    tile->setFixedSize(40, 40);
    tile->setProperty("themeRole", QStringLiteral("leadingTile"));
    // Lets a tap on the tile reach the widget behind it, which matters when the whole card is the
    // target.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* symbol = cardGlyph(icon, 22, tile, role);
    symbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol);
    return tile;
}

// The short name and colour of the connection, as the card's badge shows them.
std::pair<QString, QString> connectionBadge(PrinterConnectionType type) {
    // There is no default branch, so a compiler can warn when a connection type is added. The
    // windows case leaves the switch for the final return, which also gives every path a value.
    switch (type) {
        case PrinterConnectionType::usb:
            return {QStringLiteral("USB"), QStringLiteral("#607D8B")};
        case PrinterConnectionType::wifi:
            return {QStringLiteral("Rede"), QStringLiteral("#4CAF50")};
        case PrinterConnectionType::bluetooth:
            return {QStringLiteral("BT"), QStringLiteral("#2196F3")};
        case PrinterConnectionType::windows:
            break;
    }
    return {QStringLiteral("Win"), QStringLiteral("#9E9E9E")};
}

// Makes a whole card a tap target while keeping it a plain card: the taps its own controls do
// not take reach the card.
class CardTap final : public QObject {
public:
    // The card is the parent, so this object is destroyed with it. That is why callers create one
    // with a bare new and keep no pointer.
    CardTap(QWidget* card, std::function<void()> onTap) : QObject(card), _onTap(std::move(onTap)) {
        card->installEventFilter(this);
        card->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* widget = static_cast<QWidget*>(watched);
            // Acts on the release and only inside the card, so a press that is dragged off before
            // letting go does nothing.
            if (widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                _onTap();
                // Ends the handling of this release here; other events, and releases outside, take
                // the normal path.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _onTap;
};

// A tappable area drawn as its children: the status mark, the "Nenhum" row, a selectable card.
class PointTapArea final : public QPushButton {
public:
    explicit PointTapArea(QWidget* parent) : QPushButton(parent) {
        setProperty("themeRole", QStringLiteral("listRow"));
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }
};

// The states are tried in order: a running check first, then whether this PC can reach the
// printer, then the last known status. A point that cannot be reached is therefore shown as
// unavailable even if an online status is stored for it.
QWidget* pointStatusMark(PrinterController* c, const QString& id, bool reachable, QWidget* parent) {
    auto* box = new PointTapArea(parent);
    box->setObjectName(QStringLiteral("printPointStatus"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    const bool checking = c && c->isCheckingPrinter(id);
    // Three states: online, offline, or none when nothing is known or there is no controller. The
    // text then stays "...".
    const std::optional<bool> status = c ? c->onlineStatus(id) : std::nullopt;
    QString text = QStringLiteral("...");
    QString color;
    if (checking) {
        auto* spin = new CircularProgressWidget(box);
        spin->setFixedSize(10, 10);
        row->addWidget(spin);
        text = QStringLiteral("verificando");
        // No click handler is connected during a check, so the hand cursor set by PointTapArea is
        // taken back.
        box->setCursor(Qt::ArrowCursor);
    } else {
        // The circle is filled only for a known online status; offline and unknown both get the
        // hollow one. The presence test comes first because an empty optional must not be
        // dereferenced.
        QLabel* dot = cardGlyph(
            status && *status ? MaterialIcons::circle : MaterialIcons::radioButtonUnchecked, 10,
            box);
        if (!reachable) {
            // Not a fault of the printer: this PC has no road to it.
            text = QStringLiteral("indisponível neste computador");
            dot->setProperty("themeRole", QStringLiteral("hint"));
        } else if (status) {
            text = *status ? QStringLiteral("online") : QStringLiteral("offline");
            color = *status ? QStringLiteral("#43A047") : QStringLiteral("#E53935");
            dot->setStyleSheet(QStringLiteral("color: %1;").arg(color));
        } else {
            dot->setProperty("themeRole", QStringLiteral("hint"));
        }
        row->addWidget(dot);
        // A click asks for a new check. The id is copied into the handler, since the reference
        // passed in need not outlive this call.
        QObject::connect(box, &QPushButton::clicked, box, [c, id] {
            if (c) runDetached(c->recheckPrintPointStatus(id), QStringLiteral("status do ponto"));
        });
    }
    QLabel* label = cardText(text, box, "printPointStatusText", 11);
    // An empty colour means neither online nor offline was decided, so the text takes the theme's
    // hint colour, as the dot does.
    if (color.isEmpty())
        label->setProperty("themeRole", QStringLiteral("hint"));
    else
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    row->addWidget(label);
    return box;
}

QWidget* pointTestStrip(PrinterController* c, const PrintPointModel& point, QWidget* parent) {
    // The id is compared as well, so while one point is being tested only its own strip shows the
    // progress and the others keep their usual text.
    const bool testing = c && c->isTesting() && c->testingPrinterId() == point.id;
    auto* strip = new QPushButton(parent);
    strip->setObjectName(QStringLiteral("printPointTestStrip"));
    strip->setProperty("themeRole", QStringLiteral("sheetEntry"));
    strip->setMinimumHeight(40);
    showTestPrintFace(
        strip, testing,
        testing ? QStringLiteral("Imprimindo...") : QStringLiteral("Testar impressão"),
        "printPointTestText", 16);
    // While the test runs the strip has no click handler, so tapping it again does not start a
    // second one.
    if (!testing) {
        // The point is copied into the handler because the click comes long after this reference
        // was passed in. The controller receives it converted to a saved printer.
        QObject::connect(strip, &QPushButton::clicked, strip, [c, point] {
            if (c)
                runDetached(c->testPrint(point.toSavedPrinter()), QStringLiteral("teste do ponto"));
        });
    }
    return strip;
}

// One entry of the card's menu, with its icon, in red for a removal.
QWidgetAction* pointMenuEntry(QMenu* menu, const QString& icon, const QString& text,
                              const char* value, bool red) {
    auto* action = new QWidgetAction(menu);
    // The value travels as the action's data, and the menu's triggered handler reads it to tell
    // the entries apart.
    action->setData(QLatin1String(value));
    auto* row = new PointTapArea(menu);
    row->setObjectName(QStringLiteral("menu_") + QLatin1String(value));
    // The button has no text of its own to give it a useful size, so a minimum is set for the icon
    // and label laid out inside it.
    row->setMinimumSize(150, 36);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 4, 16, 4);
    layout->setSpacing(10);
    QLabel* sign = cardGlyph(icon, 18, row, red ? nullptr : "bodyText");
    QLabel* label = cardText(text, row, "menuText", 14);
    if (red) {
        // name() gives the colour in hexadecimal form, here #ef5350, which the style sheet
        // accepts.
        const QString css = QStringLiteral("color: %1;").arg(pointRemoveRed.name());
        sign->setStyleSheet(css);
        label->setStyleSheet(css);
    } else {
        label->setProperty("themeRole", QStringLiteral("bodyText"));
    }
    layout->addWidget(sign);
    layout->addWidget(label, 1);
    // The row is a button and takes the click itself, so the menu has to be closed and the action
    // triggered by hand. The action is still there after close(): delete-on-close is deferred to
    // the event loop.
    QObject::connect(row, &QPushButton::clicked, menu, [menu, action] {
        menu->close();
        action->trigger();
    });
    // The action takes ownership of the row from here on.
    action->setDefaultWidget(row);
    menu->addAction(action);
    return action;
}

}  // namespace

QWidget* PrintPointsScreen::card(const PrintPointModel& point,
                                 const QHash<qint64, QString>& names) {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("printPointCard"));
    card->setProperty("pointId", point.id);
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    // The test strip ends the card in normal use and brings its own height, so 4 pixels are enough
    // below it. Without the strip the bottom margin matches the 12 at the top.
    column->setContentsMargins(14, 12, 14, _selectionMode ? 12 : 4);
    column->setSpacing(8);
    column->addWidget(cardHeader(point, card));
    column->addWidget(itemsSection(point, names, card));
    if (!_selectionMode) {
        auto* divider = new QFrame(card);
        divider->setProperty("themeRole", QStringLiteral("divider"));
        divider->setFixedHeight(1);
        column->addWidget(divider);
        column->addWidget(pointTestStrip(_deps.printer.printers, point, card));
    } else {
        // The id is copied because the tap comes after the reference to the point may have gone.
        new CardTap(card, [this, id = point.id] { choose(id); });
    }
    // The effect changes only the drawing. The controls of a disabled point still take clicks, so
    // its switch can turn it on again.
    if (!point.enabled) {
        auto* faded = new QGraphicsOpacityEffect(card);
        faded->setOpacity(0.5);
        card->setGraphicsEffect(faded);
    }
    return card;
}

// Builds the tile, the name with its badge, the item count and the status mark, then what the mode
// calls for: a radio mark when selecting, otherwise the switch and menu for a user who may change
// points.
QWidget* PrintPointsScreen::cardHeader(const PrintPointModel& point, QWidget* card) {
    PrinterController* c = _deps.printer.printers;
    auto* header = new QWidget(card);
    // Set on the header, this attribute would also keep mouse events from its children, among them
    // the status mark, the switch and the menu button.
    header->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(leadingTile(MaterialIcons::print, "primaryText", header), 0, Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    QLabel* name = cardText(QString(), header, "printPointName", 15);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    // Measured after the bold font is set, since bold letters are wider. A name is cut with an
    // ellipsis at 240 pixels, which leaves room for the badge and the controls.
    name->setText(name->fontMetrics().elidedText(point.printerName, Qt::ElideRight, 240));
    nameRow->addWidget(name);
    const auto [badgeText, badgeColor] = connectionBadge(point.connectionType);
    QLabel* badge = cardText(badgeText, header, "printPointBadge", 10);
    QFont badgeFont = badge->font();
    badgeFont.setBold(true);
    badge->setFont(badgeFont);
    badge->setStyleSheet(
        QStringLiteral("color: white; background-color: %1; border-radius: 4px; padding: 1px 5px;")
            .arg(badgeColor));
    nameRow->addWidget(badge);
    nameRow->addStretch(1);
    lines->addLayout(nameRow);
    // Counts the ids stored on the point, while the toggle in itemsSection counts the names that
    // PrintPointItems returns, so the two numbers need not agree.
    QLabel* count = cardText(
        QString::number(point.productIds.size()) + QStringLiteral(" item(ns) associado(s)"), header,
        "printPointCount");
    count->setProperty("themeRole", QStringLiteral("hint"));
    lines->addWidget(count);
    row->addLayout(lines, 1);
    // Reachability is decided from the connection type alone, without contacting the printer.
    row->addWidget(
        pointStatusMark(c, point.id, PrinterController::reachableFromThisPc(point.connectionType),
                        header),
        0, Qt::AlignVCenter);

    if (_selectionMode) {
        // An empty selection matches no card; noneRow shows its own mark as chosen in that case.
        const bool chosen = _selectedPointId && *_selectedPointId == point.id;
        QLabel* radio = cardGlyph(
            chosen ? MaterialIcons::radioButtonChecked : MaterialIcons::radioButtonUnchecked, 22,
            header, chosen ? "primaryText" : "disabledText");
        radio->setObjectName(QStringLiteral("printPointRadio"));
        radio->setProperty("checked", chosen);
        row->addWidget(radio);
        // Leaves before the switch and menu are made, so in selection mode a tap can choose a
        // point but not alter it.
        return header;
    }
    // Without the right to change points the header ends here; the status mark and the test strip
    // remain usable.
    if (!mayChange()) return header;
    auto* toggle = new ToggleSwitch(point.enabled, header);
    toggle->setObjectName(QStringLiteral("printPointEnabled"));
    // Fixed at four fifths of its normal size to suit the header row.
    toggle->setFixedSize(toggle->sizeHint() * 0.8);
    // Asks the controller to flip the stored state; the switch's own new position is not passed
    // along.
    connect(toggle, &ToggleSwitch::clicked, this, [c, id = point.id] {
        if (c) runDetached(c->togglePrintPointEnabled(id), QStringLiteral("ligar ponto"));
    });
    row->addWidget(toggle);
    auto* dots = new QToolButton(header);
    dots->setObjectName(QStringLiteral("printPointMenuButton"));
    dots->setText(MaterialIcons::moreVert);
    dots->setFont(AppFonts::iconFont(22));
    dots->setProperty("themeRole", QStringLiteral("iconButton"));
    dots->setCursor(Qt::PointingHandCursor);
    // The point is copied into the handler, and again into the menu's, because both run after this
    // function has returned.
    connect(dots, &QToolButton::clicked, this, [this, point, dots] {
        auto* menu = new QMenu(dots);
        menu->setObjectName(QStringLiteral("printPointMenu"));
        // A new menu is made at each click, so closing one also deletes it; otherwise they would
        // pile up under the button.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        pointMenuEntry(menu, MaterialIcons::edit, QStringLiteral("Editar"), "edit", false);
        pointMenuEntry(menu, MaterialIcons::bin, QStringLiteral("Remover"), "delete", true);
        connect(menu, &QMenu::triggered, this, [this, point](QAction* action) {
            // Anything other than "edit" is treated as a removal, which holds while the menu has
            // just these two entries. A third one needs its own branch here.
            if (action->data().toString() == QLatin1String("edit"))
                runDetached(showForm(_deps, point), QStringLiteral("editar ponto"));
            else
                runDetached(confirmDelete(point, _deps.printer.printers),
                            QStringLiteral("remover ponto"));
        });
        popupUnder(menu, dots);
    });
    row->addWidget(dots);
    return header;
}

QWidget* PrintPointsScreen::itemsSection(const PrintPointModel& point,
                                         const QHash<qint64, QString>& names, QWidget* card) {
    auto* section = new QWidget(card);
    section->setObjectName(QStringLiteral("printPointItems"));
    auto* column = new QVBoxLayout(section);
    // The indent is the tile's 40 pixels plus the header row's spacing of 12, so the section
    // starts under the point's name.
    column->setContentsMargins(52, 0, 0, 0);
    column->setSpacing(6);
    const QStringList items = PrintPointItems::itemNames(point, names);
    if (items.isEmpty()) {
        // A point without items gets no comanda of a new order; cancellations still reach it.
        QLabel* note = cardText(
            QStringLiteral(
                "Nenhum item do cardápio para mostrar; avisos de cancelamento chegam mesmo assim."),
            section, "printPointNoItems");
        note->setProperty("themeRole", QStringLiteral("hint"));
        column->addWidget(note);
        return section;
    }
    // Open sections are remembered on the screen by point id, not in the card, so they stay open
    // when the cards are built again.
    const bool open = _expanded.contains(point.id);
    auto* toggle = new QPushButton(section);
    toggle->setObjectName(QStringLiteral("printPointItemsToggle"));
    toggle->setProperty("themeRole", QStringLiteral("textButton"));
    toggle->setCursor(Qt::PointingHandCursor);
    auto* toggleRow = new QHBoxLayout(toggle);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->setSpacing(2);
    // A closed section with three names reads "Ver itens (3)".
    QLabel* toggleText = cardText(
        open ? QStringLiteral("Ocultar itens")
             : QStringLiteral("Ver itens (") + QString::number(items.size()) + QLatin1Char(')'),
        toggle, "printPointItemsToggleText", 13);
    toggleText->setProperty("themeRole", QStringLiteral("primaryText"));
    toggleRow->addWidget(toggleText);
    toggleRow->addWidget(cardGlyph(open ? MaterialIcons::expandLess : MaterialIcons::expandMore, 18,
                                   toggle, "primaryText"));
    // A push button works out its size from its own text, which is empty here, so the size is
    // taken from the inner row, with 8 pixels added in each direction.
    toggle->setFixedSize(toggleRow->sizeHint() + QSize(8, 8));
    connect(toggle, &QPushButton::clicked, this, [this, id = point.id] {
        // remove() returns true when the id was in the set, so an open section closes and a closed
        // one is inserted. The rebuild then makes the cards match the set.
        if (!_expanded.remove(id)) _expanded.insert(id);
        rebuild();
    });
    column->addWidget(toggle);
    // The chips are created only for an open section, which keeps a long list of closed cards
    // light.
    if (!open) return section;
    auto* chips = new QWidget(section);
    chips->setObjectName(QStringLiteral("printPointChips"));
    // Names of differing length flow onto further lines instead of widening the card.
    auto* wrap = new WrappingRowLayout(chips, 6);
    for (const QString& item : items) {
        QLabel* chip = cardText(item, chips, "printPointChip", 10);
        QFont medium = chip->font();
        medium.setWeight(QFont::Medium);
        chip->setFont(medium);
        chip->setProperty("themeRole", QStringLiteral("chip"));
        chip->setContentsMargins(8, 3, 8, 3);
        wrap->addWidget(chip);
    }
    column->addWidget(chips);
    return section;
}

// The counterpart of a card for choosing no point: the same margins, tile and radio mark, but no
// point behind it.
QWidget* PrintPointsScreen::noneRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("printPointNone"));
    row->setProperty("themeRole", QStringLiteral("card"));
    row->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(leadingTile(MaterialIcons::block, "disabledText", row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = cardText(QStringLiteral("Nenhum"), row, "printPointNoneTitle", 15);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    texts->addWidget(title);
    QLabel* sub = cardText(QStringLiteral("Não envia este item pra nenhum ponto de impressão"), row,
                           "printPointNoneSubtitle");
    sub->setProperty("themeRole", QStringLiteral("hint"));
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    // No stored id means this row is the current choice. The cards test for an id equal to their
    // own, so this row and a card are not marked at the same time.
    const bool chosen = !_selectedPointId.has_value();
    QLabel* radio =
        cardGlyph(chosen ? MaterialIcons::radioButtonChecked : MaterialIcons::radioButtonUnchecked,
                  22, row, chosen ? "primaryText" : "disabledText");
    radio->setObjectName(QStringLiteral("printPointRadio"));
    radio->setProperty("checked", chosen);
    layout->addWidget(radio);
    // Passes an empty optional where a card passes its id, so both kinds of tap go through choose.
    new CardTap(row, [this] { choose(std::nullopt); });
    return row;
}
