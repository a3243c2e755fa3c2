/*
 * Shows the print points as a list of cards, or as a choice of one point in selection mode, and
 * opens the form and the delete question. The list is redrawn from scratch by rebuild(), first in
 * the constructor and then whenever the followed printer or restaurant controller notifies.
 * Actions do not edit the cards: they go to the controller, whose notification brings the new
 * state back. The static coroutines take what they need by value, so they do not depend on the
 * page staying alive.
 */
#include "features/printer/screens/print_points_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/print_point_items.h"
#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

PrintPointsScreen::PrintPointsScreen(PrintPointScreenDeps deps, bool selectionMode,
                                     std::optional<QString> selectedPointId, QWidget* parent)
    : QWidget(parent),
      _deps(std::move(deps)),
      _selectionMode(selectionMode),
      _selectedPointId(std::move(selectedPointId)) {
    setObjectName(QStringLiteral("printPointsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The badge needs a signed-in employee without the right to change points; an unset isEmployee
    // callback means no badge.
    const bool viewOnly = _deps.isEmployee && _deps.isEmployee() && !mayChange();
    QWidget* badge = viewOnly ? new ViewOnlyBadgeWidget : nullptr;
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Pontos de Impressão"), true, {}, badge, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("printPointsBody"));
    _column = new QVBoxLayout(body);
    // The bottom margin lets the last card scroll clear of the floating button, which is 56 high
    // and sits 20 above the edge: 76 in all, leaving 14 of the 90 free.
    _column->setContentsMargins(16, 16, 16, 90);
    _column->setSpacing(12);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Decided once, at construction. Without the right, _add stays null, which resizeEvent()
    // checks. The button belongs to no layout, so resizeEvent() also gives it its position.
    if (mayChange()) {
        _add = new QPushButton(MaterialIcons::add, this);
        _add->setObjectName(QStringLiteral("printPointAddButton"));
        _add->setProperty("themeRole", QStringLiteral("fabButton"));
        _add->setFont(AppFonts::iconFont(26));
        _add->setFixedSize(56, 56);
        _add->setCursor(Qt::PointingHandCursor);
        connect(_add, &QPushButton::clicked, this, [this] {
            runDetached(showAddSheet(_deps), QStringLiteral("novo ponto de impressão"));
        });
    }
    // The restaurant controller is followed as well because the cards show product names, which
    // may arrive after the first drawing.
    new ControllerFollower(this, {_deps.printer.printers, _deps.restaurant}, [this] { rebuild(); });
    rebuild();
}

PrintPointsScreen::~PrintPointsScreen() = default;

// An unset callback means there is no restriction, so changes are allowed; showAddSheet() applies
// the same rule to the deps it is given.
bool PrintPointsScreen::mayChange() const {
    return !_deps.mayChangePoints || _deps.mayChangePoints();
}

QCoro::Task<> PrintPointsScreen::showAddSheet(PrintPointScreenDeps deps) {
    // The test again: the button may have stayed on screen after the permissions changed.
    if (deps.mayChangePoints && !deps.mayChangePoints()) co_return;
    if (!deps.printer.printers) co_return;
    // The deps are moved only now, after the last check that reads them.
    QCoro::Task<> shown = showForm(std::move(deps), std::nullopt);
    co_await std::move(shown);
}

QCoro::Task<> PrintPointsScreen::showForm(PrintPointScreenDeps deps,
                                          std::optional<PrintPointModel> point) {
    // The factory holds its own copies of the deps and the point, so it stays valid whenever the
    // navigator calls it. A point of nullopt makes the page create rather than edit.
    ViewFactory factory = [deps, point] { return new PrintPointFormScreen(deps, point); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::page, std::move(factory));
    // The page's result is dropped: a saved point reaches the list through the controller's
    // notification, not through this return.
    co_await std::move(shown);
}

// The point is taken by value because the list may be rebuilt while the question is open, and the
// name and id must outlive the card that asked.
QCoro::Task<> PrintPointsScreen::confirmDelete(PrintPointModel point,
                                               PrinterController* controller) {
    PrinterQuestionDialog::Options question{
        .objectName = "printPointDeleteDialog",
        .title = QStringLiteral("Remover ponto de impressão"),
        .body = QStringLiteral("Remover ponto de impressão \"") + point.printerName +
                QStringLiteral("\"?"),
        .cancelText = QStringLiteral("Cancelar"),
        .confirmText = QStringLiteral("Remover"),
        .destructive = true};
    QCoro::Task<bool> asked = PrinterQuestionDialog::ask(std::move(question));
    const bool yes = co_await std::move(asked);
    // Without a controller a yes has no effect. The removal is detached, so this coroutine ends
    // without waiting for it.
    if (yes && controller)
        runDetached(controller->deletePrintPoint(point.id),
                    QStringLiteral("remover ponto de impressão"));
}

void PrintPointsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_add) return;
    // Keeps the button 20 from the right and bottom edges: on a page of 400 by 600 the 56 square
    // lands at x 324, y 524. Raising it keeps it above the scroll area, its sibling.
    _add->move(width() - _add->width() - 20, height() - _add->height() - 20);
    _add->raise();
}

void PrintPointsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later show events, such as on returning to the page, do not repeat the requests.
    if (_shownOnce) return;
    _shownOnce = true;
    // After the first drawing: the list is up before the catalogue and the printers are asked.
    QPointer<PrintPointsScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->onFirstFrame();
    });
}

void PrintPointsScreen::onFirstFrame() {
    // The controller is passed as an argument and not captured: a coroutine keeps its parameters
    // in its own frame, while the captures of this temporary lambda would be gone once the
    // statement ends, before the request has finished. The names then appear through the follower,
    // so nothing is done here after the wait.
    if (_deps.restaurant && !_deps.restaurant->productList())
        runDetached(
            [](RestaurantController* restaurant) -> QCoro::Task<> {
                co_await restaurant->getProductList(QStringLiteral("1"), QStringLiteral("all"));
            }(_deps.restaurant),
            QStringLiteral("produtos dos pontos de impressão"));
    if (_deps.warnIfNeeded)
        runDetached(_deps.warnIfNeeded(), QStringLiteral("pontos indisponíveis"));
}

// Every widget in the column is replaced, so state that must survive a redraw cannot live in a
// card. That is why the expanded points are kept by id in _expanded.
void PrintPointsScreen::rebuild() {
    clearLayout(_column);
    const QList<PrintPointModel> points =
        _deps.printer.printers ? _deps.printer.printers->printPoints() : QList<PrintPointModel>{};
    // In selection mode an empty list still shows the row for no point, so the user has something
    // to choose; only the ordinary list gets the empty page. The stretches on both sides centre it
    // vertically.
    if (points.isEmpty() && !_selectionMode) {
        _column->addStretch(1);
        _column->addWidget(emptyState(), 0, Qt::AlignHCenter);
        _column->addStretch(1);
        return;
    }
    // While the catalogue is not loaded this gets nullopt; the follower runs rebuild() again once
    // the controller reports a change.
    const QHash<qint64, QString> names = PrintPointItems::productNames(
        _deps.restaurant ? _deps.restaurant->productList() : std::nullopt);
    if (_selectionMode) _column->addWidget(noneRow());
    for (const PrintPointModel& point : points) _column->addWidget(card(point, names));
    // Takes up the spare height, so a short list stays at the top instead of spreading over the
    // page.
    _column->addStretch(1);
}

QWidget* PrintPointsScreen::emptyState() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("printPointsEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    auto* icon = new QLabel(MaterialIcons::print, box);
    icon->setFont(AppFonts::iconFont(72));
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Nenhum ponto de impressão"), box);
    title->setObjectName(QStringLiteral("printPointsEmptyTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont f = title->font();
    f.setPixelSize(17);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Cadastre uma impressora e associe itens do cardápio\n"
                                           "para rotear a impressão automaticamente."),
                            box);
    hint->setObjectName(QStringLiteral("printPointsEmptyHint"));
    hint->setProperty("themeRole", QStringLiteral("hint"));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    // Asked on every rebuild, unlike the floating button, so this one follows a permission change
    // at the next redraw.
    if (mayChange()) {
        auto* add = new QPushButton(QStringLiteral("Adicionar ponto"), box);
        add->setObjectName(QStringLiteral("printPointsEmptyAdd"));
        add->setProperty("themeRole", QStringLiteral("primaryButton"));
        add->setCursor(Qt::PointingHandCursor);
        add->setMinimumHeight(42);
        auto* plus = new QLabel(MaterialIcons::add, add);
        plus->setFont(AppFonts::iconFont(18));
        plus->setProperty("themeRole", QStringLiteral("onPrimaryText"));
        // The icon label lies over the button and would otherwise receive the mouse itself; this
        // lets presses on it reach the button.
        plus->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* inner = new QHBoxLayout(add);
        inner->setContentsMargins(14, 0, 0, 0);
        inner->addWidget(plus);
        inner->addStretch(1);
        // A push button computes its size hint from its own text and not from the layout placed
        // inside it, so room for the icon is added by hand: a hint of 130 becomes a minimum of
        // 170.
        add->setMinimumWidth(add->sizeHint().width() + 40);
        connect(add, &QPushButton::clicked, this, [this] {
            runDetached(showAddSheet(_deps), QStringLiteral("novo ponto de impressão"));
        });
        column->addWidget(add, 0, Qt::AlignHCenter);
    }
    return box;
}

// The choice is not stored here: _selectedPointId keeps the value the page was opened with, and
// the answer travels only in the result given to closeView(). A point with id "7" leaves as the
// text "7".
void PrintPointsScreen::choose(std::optional<QString> pointId) {
    Navigation::closeView(this, SelecaoPontoImpressao{std::move(pointId)}.toVariant());
}
