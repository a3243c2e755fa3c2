/*
 * Turns typed text into place suggestions and a picked suggestion into a position. Typing restarts
 * a timer whose timeout runs searchNow; the answer fills the list, and a pick resolves the place
 * and closes the dialog. The awaiting steps live in LocationSearchFlow, and show() wraps the whole
 * exchange for callers. The list's rows and _shown must stay in the same order, because a pick is
 * known only by its row.
 */
#include "features/location/widgets/location_search_dialog_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointF>
#include <QTimer>
#include <QVBoxLayout>

#include "features/location/controllers/location_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/messages.h"

// The coroutines hold the dialog through a QPointer, since it can be closed and destroyed while
// they are suspended. It must be alive when they start, as its members are read before the first
// co_await.
struct LocationSearchFlow final {
    static QCoro::Task<> search(QPointer<LocationSearchDialogWidget> dialog, QString text) {
        LocationController& controller = dialog->_controller;
        const QList<PredictionModel> found = co_await controller.searchLocation(text);
        // The dialog may have gone during the wait, in which case the suggestions are dropped.
        if (dialog) dialog->showSuggestions(found);
    }
    static QCoro::Task<> pick(QPointer<LocationSearchDialogWidget> dialog, QString placeId) {
        LocationController& controller = dialog->_controller;
        const MapPosition at =
            co_await controller.setSuggestedLocation(placeId, dialog->_mapController);
        // The position travels as a point with latitude in x and longitude in y, and show()
        // unpacks it in the same order: latitude 10 and longitude 20 go out as (10, 20).
        if (dialog) Navigation::closeView(dialog, QPointF(at.latitude, at.longitude));
    }
};

LocationSearchDialogWidget::LocationSearchDialogWidget(LocationController& controller,
                                                       QPointer<MapCamera> mapController,
                                                       QWidget* parent)
    : QWidget(parent), _controller(controller), _mapController(std::move(mapController)) {
    setObjectName(QStringLiteral("locationSearchDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("locationSearchField"));
    _field->setPlaceholderText(Messages::text(QStringLiteral("search_location")));
    _field->setProperty("themeRole", QStringLiteral("card"));
    _field->setFont(robotoRegular(16));
    _field->setMinimumHeight(45);
    _field->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; border-radius: 10px; padding: 0 10px; }"));
    column->addWidget(_field);
    _suggestions = new QListWidget(this);
    _suggestions->setObjectName(QStringLiteral("locationSearchSuggestions"));
    _suggestions->setFont(robotoRegular(14));
    _suggestions->setTextElideMode(Qt::ElideRight);
    _suggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _suggestions->setVisible(false);
    column->addWidget(_suggestions);
    _pause = new QTimer(this);
    _pause->setSingleShot(true);
    _pause->setInterval(searchPauseMs);
    connect(_pause, &QTimer::timeout, this, &LocationSearchDialogWidget::searchNow);
    // Starting a running timer restarts it, so a burst of keys gives one search: keys at 0, 300
    // and 600 ms search at 1000 ms. textEdited ignores text set by code.
    connect(_field, &QLineEdit::textEdited, _pause, qOverload<>(&QTimer::start));
    connect(_field, &QLineEdit::returnPressed, this, &LocationSearchDialogWidget::searchNow);
    connect(_suggestions, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pick(_suggestions->row(item)); });
    connect(_suggestions, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pick(_suggestions->row(item)); });
    // Focus is asked for on the next pass of the event loop, after construction has finished. With
    // the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _field, qOverload<>(&QWidget::setFocus));
}

LocationSearchDialogWidget::~LocationSearchDialogWidget() = default;

QCoro::Task<std::optional<MapPosition>> LocationSearchDialogWidget::show(
    LocationController* controller, QPointer<MapCamera> mapController) {
    LocationController* target = controller;
    // The builder dereferences the controller, so it must not be null and must outlive the dialog.
    QCoro::Task<QVariant> searching = Navigation::showView(
        ViewKind::dialog,
        [target, mapController] { return new LocationSearchDialogWidget(*target, mapController); });
    const QVariant answer = co_await std::move(searching);
    if (!answer.canConvert<QPointF>() || !answer.isValid()) co_return std::nullopt;
    const QPointF at = answer.toPointF();
    co_return MapPosition{at.x(), at.y()};
}

// Over a window 1000 pixels wide this gives 960, and without a parent 800. The base height of 65
// is the field's 45 plus margins of 10 above and below; a visible list adds 200 for its 190 and a
// gap.
QSize LocationSearchDialogWidget::sizeHint() const {
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const int width = over ? over->width() - 40 : 800;
    const int height = 65 + (_suggestions->isVisible() ? 200 : 0);
    return {width, height};
}

void LocationSearchDialogWidget::searchNow() {
    // Return can arrive while the pause is still running; stopping it prevents a second search for
    // the same text.
    _pause->stop();
    runDetached(LocationSearchFlow::search(this, _field->text()), QStringLiteral("place search"));
}

void LocationSearchDialogWidget::showSuggestions(const QList<PredictionModel>& found) {
    _shown = found;
    _suggestions->clear();
    for (const PredictionModel& prediction : found) {
        // A prediction without a description still gets an empty row, because skipping it would
        // shift the later rows against _shown.
        auto* item = new QListWidgetItem(prediction.description.value_or(QString()));
        _suggestions->addItem(item);
    }
    // Visibility is set before adjustSize, since sizeHint counts the list only while it is
    // visible.
    _suggestions->setVisible(!found.isEmpty());
    _suggestions->setFixedHeight(190);
    updateGeometry();
    adjustSize();
}

void LocationSearchDialogWidget::pick(int row) {
    // Guards against a row outside the current predictions, such as the -1 that QListWidget::row
    // gives for an item it does not hold.
    if (row < 0 || row >= _shown.size()) return;
    runDetached(LocationSearchFlow::pick(this, _shown[row].placeId.value_or(QString())),
                QStringLiteral("place pick"));
}
