/*
 * Shows the payment methods held by the controller as a list of tiles that can be dragged,
 * switched and, for PIX, configured. User actions go straight to the controller, and its changed
 * signal brings them back through redraw(), which rebuilds all the tiles, so the tiles keep no
 * state that matters. A flag shared by redraw() and the move handler keeps a rebuild from being
 * taken for a drag. Saving and the PIX sheet run as detached coroutines that hold the controller
 * and not the screen.
 */
#include "features/payment/screens/payment_methods_screen.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/widgets/pix_key_sheet.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

const QColor disabledGrey(0x9E, 0x9E, 0x9E);
const QColor lightGrey(0xBD, 0xBD, 0xBD);

// Takes the opacity in percent and turns it into Qt's 0 to 255 alpha with integer division, which
// cuts the fraction: 35 gives 8925 / 100 = 89, and 12 gives 30. The colour's own alpha is dropped.
QColor faded(const QColor& c, int alphaPercent) {
    return QColor(c.red(), c.green(), c.blue(), alphaPercent * 255 / 100);
}

// `_MethodTile`.
QWidget* methodTile(const PaymentMethodModel& method, const std::function<void()>& onToggle,
                    const std::function<void()>& onConfigure, QWidget* parent) {
    const bool on = method.enabled;
    const QColor color = method.color();
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("methodTile_") + method.method_key);
    tile->setProperty("themeRole", QStringLiteral("card"));
    // The selector names this one frame because QLabel derives from QFrame: a bare QFrame rule
    // would also draw the border round the labels inside the tile. HexArgb is needed to keep the
    // faded alpha, which the default colour name leaves out.
    tile->setStyleSheet(
        QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 10px; }")
            .arg(tile->objectName(),
                 faded(on ? color : disabledGrey, on ? 35 : 20).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(12);
    QLabel* icon = glyphLabel(method.icon(), "accentIcon", 22, tile);
    icon->setFixedSize(40, 40);
    // An enabled method shows its own colour on a 12 percent tint of it; a disabled one shows
    // light grey on 8 percent grey.
    icon->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 8px;")
            .arg((on ? color : lightGrey).name(),
                 faded(on ? color : disabledGrey, on ? 12 : 8).name(QColor::HexArgb)));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    QLabel* name = themedLabel(method.method_name, {"bodyText", 14}, tile);
    name->setObjectName(QStringLiteral("methodName"));
    name->setFont(robotoMedium(14));
    if (!on) setLabelColour(name, disabledGrey);
    texts->addWidget(name);
    // This line of text hangs on the key alone, while the switch further down is locked by
    // isMandatory().
    if (method.method_key == QStringLiteral("dinheiro")) {
        QLabel* always = themedLabel(QStringLiteral("Sempre ativo"), {"bodyText", 10}, tile);
        always->setObjectName(QStringLiteral("methodAlwaysOn"));
        setLabelColour(always, color);
        texts->addWidget(always);
    }
    row->addLayout(texts, 1);
    // An empty function means the method has nothing to configure, and the tile then has no
    // button. redraw() passes a filled one only for PIX.
    if (onConfigure) {
        auto* configure = new QPushButton(QStringLiteral("Configurar"), tile);
        configure->setObjectName(QStringLiteral("methodConfigure"));
        configure->setCursor(Qt::PointingHandCursor);
        configure->setFlat(true);
        configure->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; font-weight: 500; }")
                .arg((on ? color : lightGrey).name()));
        QObject::connect(configure, &QPushButton::clicked, tile, onConfigure);
        row->addWidget(configure);
    }
    auto* toggle = new QCheckBox(tile);
    toggle->setObjectName(QStringLiteral("methodSwitch"));
    toggle->setChecked(on);
    // A mandatory method keeps its switch visible but locked, so it cannot send a toggle.
    toggle->setEnabled(!method.isMandatory());
    // The theme's tick box, ticked in the method's own colour with a white tick: a filled square
    // alone does not read as ticked.
    toggle->setProperty("themeRole", QStringLiteral("checkBox"));
    toggle->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background-color: %1; "
                                         "border-color: %1; border-radius: 3px; "
                                         "image: url(:/theme/marks/check_white.svg); }")
                              .arg(color.name()));
    // Uses clicked, which setChecked() does not emit, so setting the initial state above could
    // never call the controller. The new tick state is ignored: the controller is told only to
    // toggle, and the next redraw shows what it holds.
    QObject::connect(toggle, &QCheckBox::clicked, tile, [onToggle](bool) { onToggle(); });
    row->addWidget(toggle);
    // The handle is only a picture; dragging is done by the list itself, through its InternalMove
    // mode.
    row->addWidget(glyphLabel(MaterialIcons::dragIndicator, "disabledText", 22, tile));
    return tile;
}

}  // namespace

PaymentMethodsScreen::PaymentMethodsScreen(PaymentMethodController& methods, PixController& pix,
                                           QWidget* parent)
    : QWidget(parent), _methods(methods), _pix(pix) {
    setObjectName(QStringLiteral("paymentMethodsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(
        QStringLiteral("Formas de Pagamento"), true, [this] { Navigation::closeView(this); },
        nullptr, this));
    auto* holder = new QWidget(this);
    // Only one of the two pages is visible at a time: the spinner while the controller loads, else
    // the list with the save bar.
    _stack = new QStackedLayout(holder);
    _busy = new QWidget(holder);
    auto* busyLayout = new QVBoxLayout(_busy);
    auto* ring = new CircularProgressWidget(_busy);
    ring->setObjectName(QStringLiteral("paymentMethodsBusy"));
    busyLayout->addWidget(ring, 0, Qt::AlignCenter);
    _stack->addWidget(_busy);
    _content = new QWidget(holder);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _list = new QListWidget(_content);
    _list->setObjectName(QStringLiteral("paymentMethodsList"));
    _list->setDragDropMode(QAbstractItemView::InternalMove);
    _list->setDefaultDropAction(Qt::MoveAction);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setSpacing(5);
    _list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; padding: 10px; }"));
    // The list reports the new place counted before the removal, as the controller takes it.
    connect(_list->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // Moves reported while redraw() refills the list are not the user's and must not
                // change the controller's order. For a real drag of the first of three rows to the
                // end, start is 0 and row is 3, not the final index 2.
                if (_rebuilding) return;
                _methods.reorder(start, row);
            });
    column->addWidget(_list, 1);
    column->addWidget(_buildSaveButton());
    _stack->addWidget(_content);
    page->addWidget(holder, 1);
    // Connected before the first redraw, so a change from then on is followed; the direct call
    // draws the state the controller already has.
    connect(&_methods, &PaymentMethodController::changed, this, &PaymentMethodsScreen::redraw);
    redraw();
}

void PaymentMethodsScreen::redraw() {
    // While loading, the list is left as it was and only hidden behind the spinner; it is rebuilt
    // when a change arrives with loading over.
    if (_methods.isLoading()) {
        _stack->setCurrentWidget(_busy);
        return;
    }
    _stack->setCurrentWidget(_content);
    // The flag must enclose both the clearing and the refilling, and be reset at the end, or later
    // drags would be ignored.
    _rebuilding = true;
    _list->clear();
    for (const PaymentMethodModel& method : _methods.methods()) {
        auto* item = new QListWidgetItem(_list);
        item->setData(Qt::UserRole, method.method_key);
        // The key is copied because the toggle callback outlives this loop, while method is a
        // reference into the controller's data.
        const QString key = method.method_key;
        std::function<void()> configure;
        if (method.isPix()) configure = [this] { _showPixConfigSheet(); };
        QWidget* tile = methodTile(
            method, [this, key] { _methods.toggleMethod(key); }, configure, _list);
        // A widget set on an item does not give the row its size, so the height of 64 comes from
        // this hint.
        item->setSizeHint(QSize(0, 64));
        // The list owns the tile from here on, so nothing else may delete it.
        _list->setItemWidget(item, tile);
    }
    _rebuilding = false;
}

// The bar sits below the list and not in it, so it stays in view while the methods scroll.
QWidget* PaymentMethodsScreen::_buildSaveButton() {
    auto* bar = new QFrame(_content);
    bar->setObjectName(QStringLiteral("paymentMethodsSaveBar"));
    bar->setProperty("themeRole", QStringLiteral("appBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 12);
    auto* save = new QPushButton(QStringLiteral("Salvar"), bar);
    save->setObjectName(QStringLiteral("paymentMethodsSave"));
    save->setProperty("themeRole", QStringLiteral("primaryButton"));
    save->setMinimumHeight(46);
    save->setFont(robotoBold(15));
    connect(save, &QPushButton::clicked, this, &PaymentMethodsScreen::save);
    row->addWidget(save);
    return bar;
}

void PaymentMethodsScreen::save() {
    // The controller is passed as a parameter and not captured: the lambda object is a temporary
    // that is gone after this statement, while a coroutine keeps its parameters in its own frame
    // across co_await. As the coroutine does not use the screen, the page may close before the
    // answer comes and the message is still shown. The controller has to outlive the save.
    runDetached(
        [](PaymentMethodController* methods) -> QCoro::Task<> {
            const bool ok = co_await methods->save();
            AppSnackbarRequest request;
            request.colorText = QColor(Qt::white);
            // Only the result of save() picks the message; on failure the screen changes nothing,
            // so the user's choices stay in the controller for another try.
            if (ok) {
                request.backgroundColor = QGuiApplication::palette().color(QPalette::Highlight);
                showAppSnackbar(QStringLiteral("Salvo!"),
                                QStringLiteral("Formas de pagamento atualizadas."), request);
            } else {
                request.backgroundColor = QColor(0xF4, 0x43, 0x36);
                showAppSnackbar(QStringLiteral("Erro"),
                                QStringLiteral("Não foi possível salvar. Verifique sua conexão."),
                                request);
            }
        }(&_methods),
        QStringLiteral("formas de pagamento"));
}

void PaymentMethodsScreen::_showPixConfigSheet() {
    // Takes the controller as a parameter for the same reason as in save(): a capture would not
    // survive the first suspension.
    runDetached(
        [](PixController* pix) -> QCoro::Task<> {
            ViewFactory factory = [pix] { return new PixKeySheet(*pix); };
            co_await Navigation::showView(ViewKind::bottomSheet, std::move(factory));
        }(&_pix),
        QStringLiteral("folha da chave PIX"));
}
