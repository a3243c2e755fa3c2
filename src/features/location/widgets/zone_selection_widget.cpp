/*
 * Fills one vertical layout with either a centred message, when there are no items, or a framed
 * box holding a dropdown of the items. The constructor and setItems both store the list and run
 * rebuild, which replaces what the layout held, so a pointer taken from dropdown() must not be
 * kept across setItems. The items come from the controller by way of itemsOf, and a pick goes back
 * to it as an index into its zone list.
 */
#include "features/location/widgets/zone_selection_widget.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/location/controllers/location_controller.h"
#include "theme/app_theme.h"
#include "util/messages.h"

// The controller is kept as a reference and used on later picks, so it must outlive this widget.
ZoneSelectionWidget::ZoneSelectionWidget(LocationController& controller, QList<Item> items,
                                         QWidget* parent)
    : QWidget(parent), _controller(controller), _items(std::move(items)) {
    setObjectName(QStringLiteral("zoneSelection"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

ZoneSelectionWidget::~ZoneSelectionWidget() = default;

QList<ZoneSelectionWidget::Item> ZoneSelectionWidget::itemsOf(
    const LocationController& controller) {
    QList<Item> out;
    // Without a zone list or a set of ids the result is empty, which rebuild turns into the
    // message.
    if (!controller.zoneList() || !controller.zoneIds()) return out;
    const QList<ZoneModel>& zones = *controller.zoneList();
    // The index stored is the place in the full zone list, not among the matches: with zone ids 4,
    // 7, 9 and the ids 7 and 9 matched, the items carry 1 and 2.
    for (qsizetype i = 0; i < zones.size(); ++i)
        if (controller.zoneIds()->contains(zones[i].id))
            out.append({static_cast<int>(i), zones[i].name.value_or(QString())});
    return out;
}

void ZoneSelectionWidget::setItems(QList<Item> items) {
    _items = std::move(items);
    rebuild();
}

QString ZoneSelectionWidget::shownText() const {
    // rebuild sets either the message or the closed label, so the order of these tests never hides
    // one behind the other.
    if (_message) return _message->text();
    return _closedLabel ? _closedLabel->text() : QString();
}

void ZoneSelectionWidget::rebuild() {
    clearLayout(_layout);
    // Reset with the emptied layout, because each branch below sets just its own pointers and
    // shownText goes by which of them is set.
    _message = nullptr;
    _closedLabel = nullptr;
    _dropdown = nullptr;
    if (_items.isEmpty()) {
        _message =
            new QLabel(Messages::text(QStringLiteral("service_not_available_in_this_area")), this);
        _message->setObjectName(QStringLiteral("zoneSelectionMessage"));
        _message->setAlignment(Qt::AlignCenter);
        _message->setWordWrap(true);
        _message->setProperty("themeRole", QStringLiteral("bodyText"));
        _message->setFont(robotoMedium(14));
        _layout->addWidget(_message);
        // setItems can run while the widget is already on screen, and a child created then starts
        // hidden until it is shown.
        _message->show();
        return;
    }
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("zoneSelectionBox"));
    box->setProperty("themeRole", QStringLiteral("card"));
    box->setStyleSheet(QStringLiteral("#zoneSelectionBox { border-radius: 5px; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 0, 10, 0);
    // The closed picker names the chosen zone, also when that zone is not among the items.
    const std::optional<ZoneModel> chosen = _controller.selectedZone();
    _closedLabel = new QLabel(chosen ? chosen->name.value_or(QString()) : QString());
    _closedLabel->setObjectName(QStringLiteral("zoneSelectionChosen"));
    _closedLabel->setProperty("themeRole", QStringLiteral("bodyText"));
    QList<DropdownItem> entries;
    for (const Item& item : _items) entries.append(DropdownItem::text(item.index, item.label));
    // The entries carry the zone list index as their value, so the callback hands it to
    // setZoneIndex without mapping it back through _items.
    _dropdown = new CustomDropdownWidget(
        std::move(entries), _closedLabel,
        [this](int value, int) { _controller.setZoneIndex(value); }, {}, {}, std::nullopt, box);
    _dropdown->setObjectName(QStringLiteral("zoneSelectionDropdown"));
    boxLayout->addWidget(_dropdown);
    _layout->addWidget(box);
    box->show();
}
