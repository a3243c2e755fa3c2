/*
 * Builds the weekly opening-hours page: an app bar above either a progress ring or a scrolling
 * card with seven day rows. The rows are built up front and are all handed the same settings
 * store. A zero-delay timer has fillFromStore() load the current restaurant into that store, and
 * refresh(), run once at the start and again through the follower, swaps the ring for the card
 * once the store holds a schedule list.
 */
#include "features/catalogo_online/screens/catalogo_online_horario_screen.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/form_section_widget.h"
#include "features/catalogo_online/widgets/catalogo_online_daily_time_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "theme/material_icons.h"

CatalogoOnlineHorarioScreen::CatalogoOnlineHorarioScreen(CatalogoOnlineScreenDeps deps,
                                                         QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("catalogoOnlineHorarioScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Horário de atendimento"), true, {}, nullptr, this));
    _progress = new CircularProgressWidget(this);
    _progress->setObjectName(QStringLiteral("catalogoOnlineHorarioProgress"));
    // The ring and the scroll area both have stretch 1. A hidden widget takes no room in a box
    // layout, so whichever is visible gets all the height below the bar.
    page->addWidget(_progress, 1, Qt::AlignCenter);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(6);
    // Rows are appended in day order, so the index in _days equals the day number: 0 is Sunday and
    // 6 is Saturday.
    for (qint64 day = 0; day <= 6; ++day) {
        auto* row = new CatalogoOnlineDailyTimeWidget(day, *_d.store, _d.timePicker, rows);
        rowsLayout->addWidget(row);
        _days.append(row);
    }
    _card =
        new FormSectionWidget(MaterialIcons::schedule, QStringLiteral("Horários da semana"), rows,
                              QStringLiteral("Quando a loja recebe pedidos pelo catálogo "
                                             "online"));
    _card->setObjectName(QStringLiteral("catalogoOnlineHorarioCard"));
    column->addWidget(_card);
    column->addStretch(1);
    scroll->setWidget(holder);
    // This has to follow setWidget(), which turns on background filling for the widget it is
    // given. Cleared earlier, the holder would paint over the scaffold colour.
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    scroll->setObjectName(QStringLiteral("catalogoOnlineHorarioScroll"));
    page->addWidget(scroll, 1);
    _content = scroll;

    new ControllerFollower(this, {_d.store}, [this] { refresh(); });
    // Sets the first visibility by hand, so a store that already holds a schedule shows the rows
    // without waiting for a change.
    refresh();
    // After the first frame, as the page is up before the periods are copied.
    QTimer::singleShot(0, this, [this] { fillFromStore(); });
}

CatalogoOnlineHorarioScreen::~CatalogoOnlineHorarioScreen() = default;

// Without a profile controller or a current restaurant nothing is loaded, and the page stays as
// refresh() last left it.
void CatalogoOnlineHorarioScreen::fillFromStore() {
    const std::optional<Restaurant> store =
        _d.profile ? _d.profile->currentRestaurant() : std::nullopt;
    if (store) _d.store->initRestaurantData(*store);
}

// isHidden() reads the ring's own flag, so the answer is right even before the screen itself is
// shown, when isVisible() would still be false.
bool CatalogoOnlineHorarioScreen::showsProgress() const {
    return !_progress->isHidden();
}

void CatalogoOnlineHorarioScreen::refresh() {
    // Asks whether a list is there, not whether it has entries: a week without periods still shows
    // the rows.
    const bool filled = _d.store->scheduleList().has_value();
    _progress->setVisible(!filled);
    _content->setVisible(filled);
}
