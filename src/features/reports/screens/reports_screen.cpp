/*
 * Shows the reports hub as a column of cards and lets the user drag them into another order.
 * Changes to the mode, the order or the hub end in rebuild(), which derives the button, the hint
 * and the cards from _reordering, _order and the hub's state. Taps and drops come in through
 * connections made in the constructor, while the fiscal check waits for the first show.
 */
#include "features/reports/screens/reports_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/reports/controllers/reports_hub_controller.h"
#include "features/reports/widgets/report_card_column.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

ReportsScreen::ReportsScreen(ReportsHubController& hub, QWidget* parent)
    : QWidget(parent), _hub(hub), _defs(ReportsHubRules::definitions()), _order(hub.storedOrder()) {
    setObjectName(QStringLiteral("reportsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _modeButton = new QToolButton;
    _modeButton->setObjectName(QStringLiteral("reportsReorderButton"));
    _modeButton->setProperty("themeRole", QStringLiteral("iconButton"));
    _modeButton->setFont(AppFonts::iconFont(24));
    _modeButton->setCursor(Qt::PointingHandCursor);
    connect(_modeButton, &QToolButton::clicked, this, &ReportsScreen::toggleReordering);
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("reports")), true, {},
                                             _modeButton, this));

    _hint = new QLabel(
        QStringLiteral("Arraste os relatórios para mudar a ordem. Toque em ✓ para concluir."),
        this);
    _hint->setObjectName(QStringLiteral("reportsReorderHint"));
    _hint->setProperty("themeRole", QStringLiteral("reportsReorderHint"));
    _hint->setFont(robotoRegular(12));
    _hint->setWordWrap(true);
    column->addWidget(_hint);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reportsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _column = new ReportCardColumn(scroll);
    // A tap opens its report only outside reorder mode, so a press meant to drag a card does not
    // leave the hub.
    connect(_column, &ReportCardColumn::opened, this, [this](const QString& route) {
        if (!_reordering) Navigation::toNamed(route);
    });
    connect(_column, &ReportCardColumn::moved, this, &ReportsScreen::reorder);
    scroll->setWidget(_column);
    column->addWidget(scroll, 1);

    // The direct call draws the first state without waiting for a change in the hub. Both lines
    // must follow the widgets above, as rebuild() uses the button, the hint and the column
    // unchecked.
    new ControllerFollower(this, {&_hub}, [this] { rebuild(); });
    rebuild();
}

ReportsScreen::~ReportsScreen() = default;

void ReportsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_shownOnce) return;
    _shownOnce = true;
    // This tests whether the answer is known, not what it is: a known false is not asked again.
    if (!_hub.hasFiscalDocs())
        runDetached(_hub.checkFiscalDocs(), QStringLiteral("notas fiscais do hub de relatórios"));
}

QStringList ReportsScreen::visibleKeys() const {
    // While the fiscal answer is unknown it counts as false.
    return ReportsHubRules::visibleKeys(_order, _hub.hasFiscalDocs().value_or(false),
                                        _hub.isRestrictedViewer());
}

void ReportsScreen::toggleReordering() {
    _reordering = !_reordering;
    rebuild();
}

void ReportsScreen::reorder(int oldIndex, int newIndex) {
    _order = ReportsHubRules::reordered(visibleKeys(), oldIndex, newIndex);
    rebuild();
    _hub.saveOrder(_order);
}

void ReportsScreen::rebuild() {
    _modeButton->setText(_reordering ? MaterialIcons::check : MaterialIcons::swapVert);
    _modeButton->setToolTip(_reordering ? QStringLiteral("Concluir") : QStringLiteral("Reordenar"));
    _hint->setVisible(_reordering);
    QList<ReportDef> shown;
    // The outer loop runs over the keys, so the cards follow the user's order and not that of the
    // definitions. With keys B, A and definitions A, B the result is B, A; a key without a
    // definition adds no card.
    for (const QString& key : visibleKeys())
        for (const ReportDef& definition : std::as_const(_defs))
            if (definition.key == key) shown.append(definition);
    _column->setCards(shown, _reordering);
}
