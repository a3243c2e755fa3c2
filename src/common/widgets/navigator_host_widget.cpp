/*
 * Shows a stack of views as child widgets laid over one another. attach() appends an item, adds a
 * shade for dialogs and sheets, places the view, refreshes what is visible and may start a zoom
 * between two snapshots; detach() takes the item out by id and refreshes again. The order of
 * _items is the stacking order, except that overlays are raised above the rest. A press on a shade
 * does not remove the view directly: it goes to the view's own requestDismiss() or to the
 * navigator.
 */
#include "common/widgets/navigator_host_widget.h"

#include <QEasingCurve>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <functional>

#include "common/widgets/custom_app_bar_widget.h"
#include "util/free_memory.h"

namespace {

// The dim layer behind a dialog or a sheet; a press on it dismisses the view unless the view says
// otherwise (dynamic property "barrierDismissible" set to false).
class Shade final : public QWidget {
public:
    Shade(QWidget* parent, std::function<void()> onPress)
        : QWidget(parent), _onPress(std::move(onPress)) {
        setObjectName(QStringLiteral("navigatorShade"));
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // An alpha of 138 out of 255 is about 54 % black, so the views underneath stay visible but
        // darkened.
        p.fillRect(rect(), QColor(0, 0, 0, 138));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting the press keeps it from being passed on to the parent widget.
        event->accept();
        if (_onPress) _onPress();
    }

private:
    std::function<void()> _onPress;
};

// Draws the page that is leaving and the one that comes in, the new one growing from 85 % to full
// size as it fades in, then removes itself.
class ZoomTransition final : public QWidget {
public:
    ZoomTransition(QWidget* parent, QPixmap before, QPixmap after, int durationMs)
        : QWidget(parent), _before(std::move(before)), _after(std::move(after)) {
        setObjectName(QStringLiteral("routeTransition"));
        setGeometry(parent->rect());
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(durationMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _t = v.toDouble();
            update();
        });
        // Deferred, because the signal comes from the animation, which is a child of this widget
        // and would be destroyed while still emitting.
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        animation->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r = rect();
        auto drawScaled = [&](const QPixmap& pixmap, double scale, double opacity) {
            const QSizeF size = r.size() * scale;
            const QRectF target((r.width() - size.width()) / 2, (r.height() - size.height()) / 2,
                                size.width(), size.height());
            p.setOpacity(opacity);
            // The whole snapshot is mapped onto the target, so it still fills the widget after a
            // resize or at another pixel ratio.
            p.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        };
        // The old page stays opaque underneath while the new one fades in over it. At _t = 0.5 the
        // old is drawn at 1.025 and the new at 0.925 with half opacity.
        drawScaled(_before, 1.0 + 0.05 * _t, 1.0);
        drawScaled(_after, 0.85 + 0.15 * _t, _t);
    }

private:
    QPixmap _before;
    QPixmap _after;
    double _t = 0.0;
};

// What a route whose screen is not part of the program shows: the shared bar, whose arrow leads
// back to the page under it, over a short note, so no entry is a dead end.
QWidget* makeEmptyPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("emptyPage"));
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new CustomAppBarWidget(QString(), true, {}, nullptr, page);
    bar->setObjectName(QStringLiteral("emptyPageAppBar"));
    layout->addWidget(bar);
    auto* note = new QLabel(QStringLiteral("Esta tela ainda não está disponível."), page);
    note->setObjectName(QStringLiteral("emptyPageNote"));
    note->setProperty("themeRole", QStringLiteral("bodyText"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note, 1);
    return page;
}

}  // namespace

NavigatorHostWidget::NavigatorHostWidget(NavigatorHostOptions options, QWidget* parent)
    : QWidget(parent), _options(options) {
    setObjectName(QStringLiteral("navigatorHost"));
}

NavigatorHostWidget::~NavigatorHostWidget() = default;

void NavigatorHostWidget::attach(const NavEntry& entry) {
    const bool animate = entry.kind == ViewKind::page && _options.transitionMs > 0 && isVisible() &&
                         currentPage() != nullptr;
    // Taken before the new view becomes a child, so the snapshot holds only what was on screen
    // until now.
    const QPixmap before = animate ? grab() : QPixmap();

    Item item;
    item.id = entry.id;
    item.kind = entry.kind;
    item.view = entry.view ? entry.view : makeEmptyPage(this);
    // Changing the parent hides a widget; updateVisibility() below shows it again, after place()
    // has given it its geometry.
    item.view->setParent(this);
    if (entry.kind == ViewKind::dialog || entry.kind == ViewKind::bottomSheet) {
        // The shade can outlive the view, so its handler holds a guarded pointer and does nothing
        // once the view is gone.
        QPointer<QWidget> view = item.view;
        item.shade = new Shade(this, [this, view] {
            if (!view || !_navigator) return;
            // Only an explicit false blocks dismissal; a view that never set the property can be
            // dismissed.
            if (view->property("barrierDismissible").isValid() &&
                !view->property("barrierDismissible").toBool())
                return;
            // A view that guards its closing (unsaved changes) decides for itself.
            if (view->metaObject()->indexOfMethod("requestDismiss()") >= 0) {
                QMetaObject::invokeMethod(view, "requestDismiss");
                return;
            }
            _navigator->closeView(view);
        });
    }
    _items.append(item);
    place(item);
    updateVisibility();
    // Key presses go to the new view from here on, which lets a dialog react to Escape and Enter.
    item.view->setFocus();
    // Comes last because the second snapshot needs the view at its final size.
    if (animate) startTransition(item.view, before);
}

void NavigatorHostWidget::detach(const NavEntry& entry) {
    for (qsizetype i = 0; i < _items.size(); ++i) {
        if (_items[i].id != entry.id) continue;
        // Out of the list first, so that updateVisibility() no longer touches a view that is about
        // to be deleted. An unknown id removes nothing.
        Item item = _items.takeAt(i);
        // Later, not now: the view may be the one whose button asked to close it.
        if (item.view) {
            item.view->hide();
            item.view->deleteLater();
        }
        if (item.shade) item.shade->deleteLater();
        // A page gives back what it held, its models and pictures, once it has gone.
        if (item.kind == ViewKind::page) returnClosedPageMemorySoon();
        break;
    }
    updateVisibility();
}

QList<QWidget*> NavigatorHostWidget::views() const {
    QList<QWidget*> out;
    for (const auto& item : _items)
        if (item.view) out.append(item.view);
    return out;
}

QWidget* NavigatorHostWidget::topView() const {
    // This is the view attached last, which can be an overlay and not what looks topmost among
    // pages and dialogs.
    return _items.isEmpty() ? nullptr : _items.last().view.data();
}

QWidget* NavigatorHostWidget::currentPage() const {
    for (qsizetype i = _items.size() - 1; i >= 0; --i)
        if (_items[i].kind == ViewKind::page) return _items[i].view;
    return nullptr;
}

void NavigatorHostWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const auto& item : _items) place(item);
    // Transitions are not kept in a member; a running one is found by its object name and resized
    // with the host.
    for (auto* child :
         findChildren<QWidget*>(QStringLiteral("routeTransition"), Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
}

void NavigatorHostWidget::place(const Item& item) {
    if (!item.view) return;
    const QRect area = rect();
    if (item.shade) item.shade->setGeometry(area);
    switch (item.kind) {
        case ViewKind::page:
        case ViewKind::overlay:
            item.view->setGeometry(area);
            break;
        case ViewKind::dialog: {
            const QSize hint = item.view->sizeHint()
                                   .expandedTo(item.view->minimumSizeHint())
                                   .expandedTo(item.view->minimumSize());
            // A dialog may ask to stay further from the window's edges than the usual 24.
            const QVariant asked = item.view->property("edgeMargin");
            const int margin = asked.isValid() ? asked.toInt() : 24;
            // In a 400 x 300 host with margin 24, a hint of 500 x 200 is cut to 352 x 200. The
            // lower limit of 1 x 1 keeps the size valid when the margins exceed the host.
            const QSize size =
                hint.boundedTo(area.size() - QSize(2 * margin, 2 * margin)).expandedTo(QSize(1, 1));
            QRect r(QPoint(0, 0), size);
            r.moveCenter(area.center());
            item.view->setGeometry(r);
            break;
        }
        case ViewKind::bottomSheet: {
            int height = qMax(item.view->sizeHint().height(), item.view->minimumHeight());
            // A sheet that reports no height of its own gets half the host.
            if (height <= 0) height = area.height() / 2;
            // A sheet may ask to leave more of the page above it uncovered.
            const QVariant fraction = item.view->property("maxHeightFraction");
            const double most = fraction.isValid() ? fraction.toDouble() : 0.9;
            // With a host 600 high and the default 0.9, a sheet asking for 800 gets 540 and starts
            // at y = 60.
            height = qMin(height, int(area.height() * most));
            item.view->setGeometry(0, area.height() - height, area.width(), height);
            break;
        }
    }
}

void NavigatorHostWidget::updateVisibility() {
    // Everything from the topmost page upwards is shown and what lies below it is hidden: for
    // page, dialog, page, sheet this ends at 2. Without any page it stays 0 and all items show.
    qsizetype firstShown = 0;
    for (qsizetype i = _items.size() - 1; i >= 0; --i) {
        if (_items[i].kind == ViewKind::page) {
            firstShown = i;
            break;
        }
    }
    for (qsizetype i = 0; i < _items.size(); ++i) {
        const auto& item = _items[i];
        if (item.kind == ViewKind::overlay) continue;
        const bool shown = i >= firstShown;
        if (item.shade) item.shade->setVisible(shown);
        if (item.view) item.view->setVisible(shown);
        if (shown) {
            // Raising in list order, each shade just before its view, puts every pair above the
            // items attached earlier.
            if (item.shade) item.shade->raise();
            if (item.view) item.view->raise();
        }
    }
    // Overlays float above every screen, whatever was opened after them.
    for (const auto& item : _items) {
        if (item.kind != ViewKind::overlay || !item.view) continue;
        item.view->setVisible(true);
        item.view->raise();
    }
    // Raised last, so a running transition also covers the overlays and the live page beneath it.
    for (auto* child :
         findChildren<QWidget*>(QStringLiteral("routeTransition"), Qt::FindDirectChildrenOnly))
        child->raise();
}

void NavigatorHostWidget::startTransition(QWidget* page, const QPixmap& before) {
    // The page is already in place and visible under the transition, which only paints snapshots
    // and reveals the real page when it deletes itself.
    const QPixmap after = page->grab();
    auto* transition = new ZoomTransition(this, before, after, _options.transitionMs);
    transition->show();
    transition->raise();
}
