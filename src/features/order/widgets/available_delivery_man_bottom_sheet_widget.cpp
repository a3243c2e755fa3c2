/*
 * Shows the free delivery men in a bottom sheet and assigns the chosen one to an order. The
 * constructor builds a loader and a content area, listens to the delivery man controller, starts
 * loading the list and calls rebuild(). From then on the controller's signals drive the view:
 * rebuild() swaps loader for content, makes the rows anew from the controller's list and lets
 * fitToWindow() adjust the height. A row's button calls assign(), which records the row and starts
 * the request; the resulting loading signal brings control back to rebuild(), which draws the
 * spinner in that row.
 */
#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/helpers/delivery_man_image.h"
#include "features/order/widgets/delivery_sheet_frame.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

const QColor assignedGreen(0x4C, 0xAF, 0x50);
const QColor assignBlue(0x21, 0x96, 0xF3);

QLabel* deliveryManText(const QString& text, const QFont& font, const char* role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setProperty("themeRole", QLatin1String(role));
    return label;
}

}  // namespace

namespace AvailableDeliveryManBottomSheet {

QCoro::Task<> show(OrderScreenDeps deps, qint64 orderId,
                   std::optional<qint64> currentDeliveryManId) {
    // The factory holds its own copies of the arguments, so building the sheet does not depend on
    // the caller's variables.
    const ViewFactory sheet = [deps, orderId, currentDeliveryManId] {
        return new AvailableDeliveryManBottomSheetWidget(deps, orderId, currentDeliveryManId);
    };
    co_await Navigation::showView(ViewKind::bottomSheet, sheet);
}

}  // namespace AvailableDeliveryManBottomSheet

AvailableDeliveryManBottomSheetWidget::AvailableDeliveryManBottomSheetWidget(
    OrderScreenDeps deps, qint64 orderId, std::optional<qint64> currentDeliveryManId,
    QWidget* parent)
    : QFrame(parent), _deps(deps), _orderId(orderId), _currentId(currentDeliveryManId) {
    // Folding 0 into none leaves rebuild() a single case to test; otherwise a man with id 0 would
    // be marked as the order's own.
    if (_currentId == 0) _currentId.reset();
    QVBoxLayout* column = DeliverySheetFrame::setUp(this, "availableDeliveryManSheet");

    auto* loader = new QWidget(this);
    auto* loaderColumn = new QVBoxLayout(loader);
    loaderColumn->addStretch();
    auto* spinner = new CircularProgressWidget(loader);
    spinner->setObjectName(QStringLiteral("deliveryManLoader"));
    loaderColumn->addWidget(spinner, 0, Qt::AlignCenter);
    loaderColumn->addStretch();
    _loader = loader;
    // Loader and content both take the column's stretch, which works because rebuild() shows one
    // and hides the other.
    column->addWidget(_loader, 1);

    _content = new QWidget(this);
    auto* content = new QVBoxLayout(_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(4);
    auto* title = deliveryManText(Messages::text(QStringLiteral("available_delivery_man")),
                                  robotoBold(16), "bodyText", _content);
    title->setObjectName(QStringLiteral("availableDeliveryManTitle"));
    content->addWidget(title);
    _count = deliveryManText(QString(), robotoRegular(12), "hint", _content);
    _count->setObjectName(QStringLiteral("deliveryManCount"));
    content->addWidget(_count);
    _empty = deliveryManText(Messages::text(QStringLiteral("no_deliveryman_available")),
                             robotoMedium(14), "bodyText", _content);
    _empty->setObjectName(QStringLiteral("noDeliveryManAvailable"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setContentsMargins(0, 30, 0, 30);
    content->addWidget(_empty);
    _scroll = new QScrollArea(_content);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->viewport()->setAutoFillBackground(false);
    content->addWidget(_scroll, 1);
    content->addStretch(0);
    column->addWidget(_content, 1);

    // The signals are connected before the request starts, so a change reported while it is
    // starting already reaches rebuild().
    if (_deps.deliveryMen) {
        connect(_deps.deliveryMen, &Controller::changed, this,
                &AvailableDeliveryManBottomSheetWidget::rebuild);
        connect(_deps.deliveryMen, &DeliveryManController::isLoadingChanged, this,
                &AvailableDeliveryManBottomSheetWidget::rebuild);
        runDetached(_deps.deliveryMen->getAvailableDeliveryManList(),
                    QStringLiteral("entregadores disponíveis"));
    }
    // Sets the first state from what the controller holds at this moment, without waiting for a
    // signal.
    rebuild();
}

AvailableDeliveryManBottomSheetWidget::~AvailableDeliveryManBottomSheetWidget() = default;

bool AvailableDeliveryManBottomSheetWidget::showsLoader() const {
    // Reads the explicit hidden flag rather than isVisible(), so the answer also holds before the
    // sheet itself is on screen.
    return !_loader->isHidden();
}

QString AvailableDeliveryManBottomSheetWidget::countText() const {
    return _count->text();
}

QSize AvailableDeliveryManBottomSheetWidget::sizeHint() const {
    // A scroll area's own hint does not stand for the full list, so it is exchanged for the height
    // of the rows. With a frame hint of 300, a scroll hint of 100 and rows of 900 the sheet asks
    // for 1100; a parent 1000 high caps that at 700. The minimum is applied last and wins over the
    // cap: a parent 200 high allows 140, yet the result is 200.
    int height = QFrame::sizeHint().height();
    if (_rows && _scroll->isVisibleTo(this))
        height += _rows->sizeHint().height() - _scroll->sizeHint().height();
    if (parentWidget()) height = qMin(height, int(parentWidget()->height() * maxWindowShare));
    return {QFrame::sizeHint().width(), qMax(height, minHeight)};
}

void AvailableDeliveryManBottomSheetWidget::fitToWindow() {
    // The sheet grows with the list that arrives after it opened, standing on the window's
    // bottom edge.
    QWidget* window = parentWidget();
    // QRect's bottom is y + height - 1, so a sheet at y 500 with height 300 in a window 800 high
    // has bottom 799 and counts as docked. A sheet not yet placed there, or without a parent,
    // keeps its geometry. If the docked sheet now needs 420, it moves to y 380.
    if (!window || geometry().bottom() != window->height() - 1) return;
    const int height = sizeHint().height();
    setGeometry(0, window->height() - height, window->width(), height);
}

void AvailableDeliveryManBottomSheetWidget::rebuild() {
    const std::optional<QList<DeliveryManListModel>>* list =
        _deps.deliveryMen ? &_deps.deliveryMen->availableDeliveryManList() : nullptr;
    // False without a controller as well as without a list, so the code after the early return can
    // use both without further checks. An empty list counts as loaded and shows the "none
    // available" text.
    const bool loaded = list && list->has_value();
    _loader->setVisible(!loaded);
    _content->setVisible(loaded);
    // The buttons belong to the rows being replaced, so rowButtons() must not go on listing them.
    _buttons.clear();
    if (_rows) {
        _rows->hide();
        _rows->deleteLater();
        _rows = nullptr;
    }
    if (!loaded) return;
    const QList<DeliveryManListModel>& men = **list;
    _count->setText(QString::number(men.size()) + QStringLiteral(" ") +
                    Messages::text(QStringLiteral("delivery_man_available")));
    _empty->setVisible(men.isEmpty());
    _scroll->setVisible(!men.isEmpty());

    _rows = new QWidget;
    auto* rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 6, 0, 6);
    rows->setSpacing(0);
    const bool assigning = _deps.deliveryMen->isLoading();
    for (int i = 0; i < men.size(); ++i) {
        const DeliveryManListModel& man = men[i];
        auto* row = new QWidget(_rows);
        row->setObjectName(QStringLiteral("deliveryManRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 8, 0, 8);
        line->setSpacing(10);
        auto* photo =
            new CustomImageWidget(DeliveryManImage::address(man.image), 50, 50, BoxFit::cover,
                                  CustomImageWidget::defaultPlaceholder, row);
        line->addWidget(photo);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            deliveryManText(man.name.value_or(QString()), robotoMedium(14), "bodyText", row));
        texts->addWidget(deliveryManText(Messages::text(QStringLiteral("active_order")) +
                                             QStringLiteral(" : ") +
                                             QString::number(man.currentOrders.value_or(0)),
                                         robotoRegular(12), "hint", row));
        texts->addWidget(deliveryManText(man.distance.value_or(QString()) + QStringLiteral(" ") +
                                             Messages::text(QStringLiteral("away_from_restaurant")),
                                         robotoRegular(12), "hint", row));
        line->addLayout(texts, 1);

        // The test on _currentId comes first because two empty optionals compare equal: without
        // it, men lacking an id would read "assigned" on an order that has no delivery man.
        const bool isCurrent = _currentId && man.id == _currentId;
        CustomButtonWidget::Options options;
        options.width = 100;
        options.height = 35;
        options.fontSize = 13;
        options.color = isCurrent ? assignedGreen : assignBlue;
        const bool busyRow = assigning && i == _selectedIndex;
        const qint64 id = man.id.value_or(0);
        // The handler captures the index and id by value, since man refers to an element of the
        // controller's list, which may change before the click. The busy row gets an empty label
        // to make room for the spinner.
        auto* button = new CustomButtonWidget(
            busyRow
                ? QString()
                : Messages::text(isCurrent ? QStringLiteral("assigned") : QStringLiteral("assign")),
            [this, i, id] { assign(i, id); }, options, row);
        button->setObjectName(QStringLiteral("assignDeliveryMan"));
        button->setFixedSize(100, 35);
        if (busyRow) {
            auto* small = new CircularProgressWidget(button);
            small->setObjectName(QStringLiteral("assigningSpinner"));
            small->setFixedSize(20, 20);
            small->setColor(Qt::white);
            // Centres the 20-pixel spinner in the 100 by 35 button by hand, at x 40 and y 7 (7.5
            // cut by integer division). The numbers must follow the button's fixed size.
            small->move((100 - 20) / 2, (35 - 20) / 2);
        }
        line->addWidget(button);
        _buttons.append(button);
        rows->addWidget(row);
        auto* divider = new QFrame(_rows);
        divider->setProperty("themeRole", QStringLiteral("divider"));
        divider->setFixedHeight(1);
        rows->addWidget(divider);
    }
    rows->addStretch();
    // The scroll area takes ownership of _rows, which was made without a parent. It also switches
    // on the widget's background filling, so the call that turns it off has to come after this
    // one.
    _scroll->setWidget(_rows);
    // The scroll area fills what it holds; the rows stand on the sheet's own ground.
    _rows->setAutoFillBackground(false);
    fitToWindow();
}

void AvailableDeliveryManBottomSheetWidget::assign(int index, qint64 deliveryManId) {
    // Clicks are ignored while the controller reports loading, whichever row they come from.
    if (!_deps.deliveryMen || _deps.deliveryMen->isLoading()) return;
    // Set before the request starts, because a loading signal sent during the start makes
    // rebuild() read it to place the spinner.
    _selectedIndex = index;
    // The values go in as parameters, not captures: a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda at the end of this statement. It
    // does not use the sheet either, which may close while the request runs.
    runDetached(
        [](DeliveryManController* men, qint64 manId, qint64 orderId) -> QCoro::Task<> {
            co_await men->assignDeliveryMan(manId, orderId);
        }(_deps.deliveryMen, deliveryManId, _orderId),
        QStringLiteral("atribuir entregador"));
}
