/*
 * Builds one printer's card and runs the tasks started from it: the form sheet, the delete
 * question and the controller's actions. buildPrinterCard reads the saved printer and the
 * controller's checking and testing state once, and puts the card together from small helpers for
 * tags, status, test strip and menu. The card connects to no controller notice, so a change
 * reaches the screen when the list builds its cards anew. Click handlers keep copies of the
 * printer or its id, and a raw controller pointer that must outlive the card.
 */
#include "features/printer/screens/printer_management_screen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/menu_placement.h"
#include "common/widgets/toggle_switch.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_form_sheet.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "features/printer/widgets/printer_text.h"
#include "features/printer/widgets/test_print_face.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// A small pill: the text in the given colour over the same colour at 10% opacity. Both go into the
// style sheet in the form with alpha, because a colour's plain name leaves the alpha out and the
// background would turn solid.
QLabel* cardTag(const QString& text, const QColor& color, QWidget* parent, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPixelSize(11);
    f.setBold(true);
    l->setFont(f);
    QColor tint = color;
    tint.setAlphaF(0.10F);
    l->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 6px; "
                                    "padding: 1px 6px;")
                         .arg(color.name(QColor::HexArgb), tint.name(QColor::HexArgb)));
    return l;
}

// An icon is a character of the icon font, so a plain label can show it and size is the font's.
QLabel* cardIcon(const QString& icon, int size, QWidget* parent) {
    auto* l = new QLabel(icon, parent);
    l->setFont(AppFonts::iconFont(size));
    return l;
}

// The card's frame: the default printer's accent border, any other's faint one.
class PrinterCard final : public QWidget {
public:
    PrinterCard(bool isDefault, QWidget* parent) : QWidget(parent), _isDefault(isDefault) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = palette().color(QPalette::Highlight);
        border.setAlphaF(_isDefault ? 0.5F : 0.0F);
        if (!_isDefault) {
            border = palette().color(QPalette::PlaceholderText);
            border.setAlphaF(0.3F);
        }
        const qreal w = _isDefault ? 2 : 1;
        p.setPen(QPen(border, w));
        p.setBrush(palette().color(QPalette::AlternateBase));
        // The pen is centred on the outline, so the rectangle is pulled in by half its width;
        // otherwise the outer half would be cut off at the widget's edge. The default printer's
        // 2-pixel border moves in by 1, the other's 1-pixel border by 0.5.
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 12, 12);
    }

private:
    bool _isDefault;
};

// Takes one of two shapes. While this printer is being checked it shows a spinner and a text, with
// no button to start another check; otherwise a dot, the result and the recheck button. The stored
// status has three values: unset shows "...", true the online text, false the offline one. The
// colour string stays empty in the neutral cases, and the dot and text then take the theme's hint
// role.
QWidget* cardStatusGroup(PrinterController* c, const SavedPrinter& printer, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("printerStatus"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const bool checking = c->isCheckingPrinter(printer.id);
    const std::optional<bool> status = c->onlineStatus(printer.id);
    QString text;
    QString color;
    if (checking) {
        auto* spin = new CircularProgressWidget(box);
        spin->setFixedSize(10, 10);
        row->addWidget(spin);
        text = printerText("checking");
    } else {
        // Filled only when the stored status is online; offline and not yet known both get the
        // hollow ring.
        QLabel* dot = cardIcon(
            status && *status ? MaterialIcons::circle : MaterialIcons::radioButtonUnchecked, 10,
            box);
        dot->setObjectName(QStringLiteral("printerStatusDot"));
        row->addWidget(dot);
        // Reachability wins over the stored status: a connection type this PC can't use gets the
        // unavailable text and the hint colour, whatever was last recorded.
        const bool reachable = PrinterController::reachableFromThisPc(printer.connectionType);
        // Not a fault of the printer: this PC has no road to it.
        text = !reachable ? QStringLiteral("Indisponível neste computador")
               : !status  ? QStringLiteral("...")
                          : printerText(*status ? "online" : "offline");
        if (status && reachable)
            color = *status ? QStringLiteral("#43A047") : QStringLiteral("#E53935");
        if (!color.isEmpty())
            dot->setStyleSheet(QStringLiteral("color: %1;").arg(color));
        else
            dot->setProperty("themeRole", QStringLiteral("hint"));
    }
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("printerStatusText"));
    QFont f = label->font();
    f.setPixelSize(11);
    label->setFont(f);
    if (color.isEmpty())
        label->setProperty("themeRole", QStringLiteral("hint"));
    else
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    row->addWidget(label);
    if (!checking) {
        auto* again = new QToolButton(box);
        again->setObjectName(QStringLiteral("printerRecheck"));
        again->setText(MaterialIcons::refresh);
        again->setFont(AppFonts::iconFont(14));
        again->setProperty("themeRole", QStringLiteral("iconButton"));
        again->setCursor(Qt::PointingHandCursor);
        // The row is the connection's context, so the handler goes away with it when the card is
        // rebuilt. The id is copied, as the printer reference belongs to the caller.
        QObject::connect(again, &QToolButton::clicked, box, [c, id = printer.id] {
            runDetached(c->recheckPrinterStatus(id), QStringLiteral("printer recheck"));
        });
        row->addWidget(again);
    }
    return box;
}

QWidget* cardTestStrip(PrinterController* c, const SavedPrinter& printer, QWidget* parent) {
    // Both the running flag and the id must match, so a test shows on its own card alone: while
    // printer "A" is printing, the card of "B" still offers a test.
    const bool testing = c->isTesting() && c->testingPrinterId() == printer.id;
    auto* strip = new QPushButton(parent);
    strip->setObjectName(QStringLiteral("printerTestStrip"));
    strip->setProperty("themeRole", QStringLiteral("sheetEntry"));
    strip->setMinimumHeight(40);
    showTestPrintFace(strip, testing, printerText(testing ? "printing" : "test_print"),
                      "printerTestText", 16);
    // During a test the strip gets no click handler, so pressing it again can't start a second
    // print. The handler returns with the next build of the card that finds the test over.
    if (!testing) {
        QObject::connect(strip, &QPushButton::clicked, strip, [c, printer] {
            runDetached(c->testPrint(printer), QStringLiteral("printer test"));
        });
    }
    return strip;
}

// Each entry carries a short key in its data and a single handler reads it back, so the visible
// texts can change without touching the dispatch. The set-as-default entry is left out for a
// printer that already is the default. The menu belongs to the anchor button and deletes itself on
// closing, so opening it repeatedly leaves no old menus behind.
void openCardMenu(const PrinterScreenDeps& deps, const SavedPrinter& printer, QToolButton* anchor) {
    auto* menu = new QMenu(anchor);
    menu->setObjectName(QStringLiteral("printerMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PrinterController* c = deps.printers;
    if (!printer.isDefault) {
        QAction* star = menu->addAction(printerText("set_as_default"));
        star->setObjectName(QStringLiteral("menuDefault"));
        star->setData(QStringLiteral("default"));
    }
    menu->addAction(printerText("edit"))->setData(QStringLiteral("edit"));
    menu->addAction(printerText("delete"))->setData(QStringLiteral("delete"));
    // deps and printer are captured by value: the references belong to the caller and may be gone
    // when an entry is chosen.
    QObject::connect(menu, &QMenu::triggered, menu, [deps, printer, c](QAction* action) {
        const QString value = action->data().toString();
        if (value == QLatin1String("default")) c->setDefaultPrinter();
        if (value == QLatin1String("edit"))
            runDetached(PrinterManagementScreen::showPrinterFormSheet(deps, printer),
                        QStringLiteral("printer edit"));
        if (value == QLatin1String("delete"))
            runDetached(PrinterManagementScreen::confirmDelete(printer, c),
                        QStringLiteral("printer delete"));
    });
    popupUnder(menu, anchor);
}

}  // namespace

namespace PrinterManagementScreen {

// Completes together with the form's own task, so a caller that awaits it waits for the whole time
// the sheet is open.
QCoro::Task<> showAddPrinterSheet(PrinterScreenDeps deps) {
    QCoro::Task<> shown = showPrinterFormSheet(std::move(deps), std::nullopt);
    co_await std::move(shown);
}

// Both arguments are taken by value because a coroutine keeps its parameters in its frame; a
// reference could dangle after the first suspension.
QCoro::Task<> showPrinterFormSheet(PrinterScreenDeps deps, std::optional<SavedPrinter> printer) {
    // The navigator makes the sheet through this factory, which holds its own copies. The result
    // of the view is dropped, since the sheet hands its record to the controller itself.
    ViewFactory factory = [deps, printer] { return new PrinterFormSheet(deps, printer); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(shown);
}

// Lays out two bands with a divider between them: tile, text lines, switch and menu button above,
// the test strip below. deps.printers is used without a null check, so the controller must exist;
// PrinterListBody keeps to this, as without one its list is empty and it builds no card. The
// parent owns the returned card.
QWidget* buildPrinterCard(const PrinterScreenDeps& deps, const SavedPrinter& printer,
                          QWidget* parent) {
    PrinterController* c = deps.printers;
    auto* card = new PrinterCard(printer.isDefault, parent);
    card->setObjectName(QStringLiteral("printerCard"));
    card->setProperty("printerId", printer.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 4);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(12);
    const QColor typeColor = connectionTypeColor(printer.connectionType);
    auto* tile = new QLabel(card);
    tile->setFixedSize(46, 46);
    QColor tint = typeColor;
    tint.setAlphaF(0.10F);
    tile->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 10px;")
                            .arg(tint.name(QColor::HexArgb)));
    auto* tileLayout = new QVBoxLayout(tile);
    // The 46-pixel tile less 11 on each side leaves 46 - 22 = 24, exactly the icon's size.
    tileLayout->setContentsMargins(11, 11, 11, 11);
    tileLayout->addWidget(new ConnectionTypeIcon(printer.connectionType, typeColor, 24, tile));
    upper->addWidget(tile, 0, Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    auto* name = new QLabel(card);
    name->setObjectName(QStringLiteral("printerCardName"));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    name->setFont(bold);
    // QLabel cuts off long text without a mark, so the name is shortened here. It is measured
    // after the bold 15-pixel font is set, as the earlier font's metrics would give another width.
    // A name wider than 260 pixels ends in an ellipsis.
    name->setText(name->fontMetrics().elidedText(printer.name, Qt::ElideRight, 260));
    nameRow->addWidget(name);
    if (printer.isDefault) {
        auto* badge = new QLabel(printerText("default"), card);
        badge->setObjectName(QStringLiteral("printerDefaultTag"));
        badge->setProperty("themeRole", QStringLiteral("accentBadge"));
        badge->setContentsMargins(6, 1, 6, 1);
        nameRow->addWidget(badge);
    }
    nameRow->addStretch(1);
    lines->addLayout(nameRow);
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    tags->addWidget(
        cardTag(connectionTypeLabel(printer.connectionType), typeColor, card, "typeTag"));
    auto* paper = new QLabel(printer.paperSize, card);
    paper->setObjectName(QStringLiteral("paperTag"));
    paper->setProperty("themeRole", QStringLiteral("hint"));
    tags->addWidget(paper);
    // One mark stands for these six flags: a single one set is enough, and the card doesn't tell
    // which.
    if (printer.autoPrintConferencia || printer.autoPrintComprovanteCaixa ||
        printer.autoPrintComprovanteMesa || printer.autoPrintComprovanteDelivery ||
        printer.autoPrintComprovanteRetirada || printer.autoPrintFiscal) {
        QLabel* auto_ = cardIcon(MaterialIcons::autorenew, 14, card);
        auto_->setObjectName(QStringLiteral("autoPrintMark"));
        auto_->setProperty("themeRole", QStringLiteral("accentIcon"));
        tags->addWidget(auto_);
    }
    tags->addWidget(cardStatusGroup(c, printer, card));
    tags->addStretch(1);
    lines->addLayout(tags);
    auto* address = new QLabel(card);
    address->setObjectName(QStringLiteral("printerCardAddress"));
    address->setProperty("themeRole", QStringLiteral("hint"));
    // Address "kitchen" with port "9100" reads "kitchen:9100" for a wifi printer and plain
    // "kitchen" for the other types, where the port is left out.
    const QString where = printer.connectionType == PrinterConnectionType::wifi
                              ? printer.address + QLatin1Char(':') + printer.port
                              : printer.address;
    address->setText(address->fontMetrics().elidedText(where, Qt::ElideRight, 300));
    lines->addWidget(address);
    upper->addLayout(lines, 1);

    auto* toggle = new ToggleSwitch(printer.enabled, card);
    toggle->setObjectName(QStringLiteral("printerEnabled"));
    // Passes the id and not the wanted state, so working out the new state is left to the
    // controller.
    QObject::connect(toggle, &ToggleSwitch::clicked, card, [c, id = printer.id] {
        runDetached(c->togglePrinterEnabled(id), QStringLiteral("printer toggle"));
    });
    upper->addWidget(toggle, 0, Qt::AlignTop);
    auto* dots = new QToolButton(card);
    dots->setObjectName(QStringLiteral("printerMenuButton"));
    dots->setText(MaterialIcons::moreVert);
    dots->setFont(AppFonts::iconFont(22));
    dots->setProperty("themeRole", QStringLiteral("iconButton"));
    dots->setCursor(Qt::PointingHandCursor);
    // The button serves as the menu's anchor. It is a child of the card, which is also the
    // connection's context, so the captured pointer isn't used after the card is gone.
    QObject::connect(dots, &QToolButton::clicked, card,
                     [deps, printer, dots] { openCardMenu(deps, printer, dots); });
    upper->addWidget(dots, 0, Qt::AlignTop);
    column->addLayout(upper);
    auto* divider = new QFrame(card);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addWidget(cardTestStrip(c, printer, card));
    // The effect dims the whole card but blocks no input, so the switch can still turn the printer
    // on again.
    if (!printer.enabled) {
        auto* faded = new QGraphicsOpacityEffect(card);
        faded->setOpacity(0.5);
        card->setGraphicsEffect(faded);
    }
    return card;
}

// The printer is taken by value, so its name and id last through the question even if the list is
// rebuilt and the card that asked is gone. A refusal ends the task with nothing changed. A yes
// starts the deletion as a detached task, so this one finishes without waiting for it.
QCoro::Task<> confirmDelete(SavedPrinter printer, PrinterController* controller) {
    PrinterQuestionDialog::Options question{.objectName = "printerDeleteDialog",
                                            .title = printerText("delete_printer"),
                                            .body = printerText("confirm_delete_printer") +
                                                    QStringLiteral(" \"") + printer.name +
                                                    QStringLiteral("\"?"),
                                            .cancelText = printerText("cancel"),
                                            .confirmText = printerText("delete"),
                                            .destructive = true};
    QCoro::Task<bool> asked = PrinterQuestionDialog::ask(std::move(question));
    const bool yes = co_await std::move(asked);
    if (yes && controller)
        runDetached(controller->deletePrinter(printer.id), QStringLiteral("printer delete"));
}

}  // namespace PrinterManagementScreen
