/*
 * Shows the restaurant's products under a type filter and asks for the next page when the page's
 * scroll bar reaches its end. The controller and the category directory are the source of what is
 * shown: a notification from either one runs rebuild(), which refills the model and replaces all
 * that surrounds the cards. The card list itself is made once and only hidden or shown. Scrolling
 * never adds rows directly; it starts a request, and the rows come with a later notification.
 */
#include "features/restaurant/widgets/product_view_widget.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/product_shimmer_widget.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/helpers/product_category_label.h"
#include "features/restaurant/widgets/product_card_delegate.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_widget.h"
#include "features/restaurant/widgets/veg_filter_widget.h"
#include "helper/runtime/detached_task.h"
#include "interface/category_directory.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

// The page's count is of no use here: the list is read from the controller when it notifies.
QCoro::Task<> productViewNextPage(RestaurantController* restaurant, QString page, QString type) {
    // The texts are taken by value because the coroutine may still be suspended after its caller
    // has returned. The controller is held by a bare pointer and must outlive the request.
    co_await restaurant->getProductList(std::move(page), std::move(type));
}

}  // namespace

ProductViewWidget::ProductViewWidget(QScrollBar* scrollBar, QString type,
                                     std::function<void(const QString&)> onType,
                                     RestaurantController& restaurant,
                                     CategoryDirectory& categories, ProductTileActions actions,
                                     QWidget* parent)
    : QWidget(parent),
      _scrollBar(scrollBar),
      _type(std::move(type)),
      _onType(std::move(onType)),
      _restaurant(restaurant),
      _categories(categories) {
    setObjectName(QStringLiteral("productView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The model and the picture source come first, as the delegate keeps references to both.
    _pictures = new ListPictureSource(this);
    _rows = new ProductListModel(this);
    EntityGridView::Options options;
    options.listSpacing = 10;
    options.growsWithContent = true;
    _list = new EntityGridView(_rows, std::make_unique<ProductCardDelegate>(*_rows, *_pictures),
                               options, this);
    _list->setObjectName(QStringLiteral("productViewList"));
    outer->addWidget(_list);
    connect(_list, &EntityGridView::triggered, this,
            [this, actions](int row, const QString& action, const QRect&) {
                // The row is checked against the model as it is now, since a reset may have left
                // fewer rows.
                if (row < 0 || row >= _rows->rowCount()) return;
                // A copy, because a reference into the model would dangle if the products were set
                // again while the action runs.
                const Product product = _rows->product(row);
                if (action == ProductCardDelegate::editAction)
                    ProductWidget::editarProduto(product, actions);
                else if (action == ProductCardDelegate::deleteAction)
                    ProductWidget::excluirProduto(product, actions);
                else
                    ProductWidget::openDetailsOf(product);
            });
    // Only what the directory does not hold yet is requested. The labels may be missing at first;
    // the directory's notification builds them again.
    if (!_categories.categories())
        runDetached(_categories.loadCategories(), QStringLiteral("categorias"));
    if (!_categories.flatCategories())
        runDetached(_categories.loadFlatCategories(), QStringLiteral("árvore de categorias"));
    if (_scrollBar) {
        connect(_scrollBar, &QScrollBar::valueChanged, this, &ProductViewWidget::scrolled);
        // A list drawn anew shrinks the range for a moment, which pulls the position to the end
        // without anybody scrolling; such a move asks for nothing.
        connect(_scrollBar, &QScrollBar::rangeChanged, this, [this](int, int max) {
            // Qt announces the new range before it moves the value into it, so the old value is
            // still readable here. At 900 with a new maximum of 400 the flag is set, and the move
            // to 400 that follows is the one scrolled() ignores.
            if (_scrollBar && _scrollBar->value() > max) _clamped = true;
        });
    }
    new ControllerFollower(this, {&_restaurant, &_categories.notifier()}, [this] { rebuild(); });
    rebuild();
}

ProductViewWidget::~ProductViewWidget() = default;

std::optional<QString> ProductViewWidget::categoryLabelFor(const Product& product) const {
    return rotuloCategoria(product, _categories.categories(), _categories.flatCategories());
}

// Runs at the end of the constructor and then on each notification, so it must cope with being
// called at any stage of loading.
void ProductViewWidget::rebuild() {
    if (_content) {
        // Out of the tree at once, as the tap that rebuilt it may still be running in it.
        _content->hide();
        _content->setParent(nullptr);
        _content->deleteLater();
    }
    _content = new QWidget(this);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* filter = new VegFilterWidget(_type, _onType, _content);
    column->addWidget(filter);
    if (VegFilterWidget::isOffered()) column->addSpacing(10);

    const std::optional<QList<Product>>& list = _restaurant.productList();
    // A list not loaded yet is set as an empty one, which clears old rows; whether it was loaded
    // is asked of the controller's value below.
    _rows->setProducts(list.value_or(QList<Product>()), _categories.categories(),
                       _categories.flatCategories());
    // No list means still loading and gives placeholders. A loaded list without rows gives the
    // message, also when it holds only products the model does not list.
    if (!list) {
        for (int i = 0; i < placeholderCount; ++i) {
            auto* shimmer = new ProductShimmerWidget(_content);
            shimmer->setObjectName(QStringLiteral("productViewPlaceholder"));
            column->addWidget(shimmer);
        }
    } else if (_rows->rowCount() == 0) {
        auto* none = new QLabel(Messages::text(QStringLiteral("no_food_available")), _content);
        none->setObjectName(QStringLiteral("noFoodAvailable"));
        none->setProperty("themeRole", QStringLiteral("bodyText"));
        none->setFont(robotoRegular(14));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(120);
        column->addWidget(none);
    }
    _list->setVisible(_rows->rowCount() > 0);
    // The filter and what stands instead of the cards above them, the loader under them.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // Position 0 puts the new content back above the cards; the spinner is appended and so lands
    // below them.
    outer->insertWidget(0, _content);
    if (_spinner) {
        _spinner->hide();
        _spinner->setParent(nullptr);
        _spinner->deleteLater();
        _spinner = nullptr;
    }
    if (_restaurant.isLoading()) {
        _spinner = new CircularProgressWidget(this);
        _spinner->setObjectName(QStringLiteral("productViewLoading"));
        outer->addWidget(_spinner, 0, Qt::AlignHCenter);
    }
    // The page around the view sizes it by its hint: a new content changes it.
    _content->show();
    // The layout is worked out now and not at the next event, so the size hint is already the new
    // one when the parent is told of the change.
    layout()->activate();
    updateGeometry();
}

// Asks for the next page, once the bar stands at its very end and no load is running.
void ProductViewWidget::scrolled(int value) {
    // The flag is read and cleared first, whatever the other tests say, so it swallows one move
    // and not a later real one.
    if (std::exchange(_clamped, false) || !_scrollBar || value != _scrollBar->maximum()) return;
    const std::optional<QList<Product>>& list = _restaurant.productList();
    if (!list || _restaurant.isLoading()) return;
    // The controller's own list is counted, not the model's rows, as the total is compared with
    // what was fetched. With 20 of 45 loaded a page is requested; an unknown total counts as 0 and
    // stops here.
    if (list->size() >= _restaurant.totalSize().value_or(0)) return;
    const int next = _restaurant.offset() + 1;
    // The offset moves before the request starts, so the next call counts on from this page: from
    // offset 1, page 2 is requested.
    _restaurant.setOffset(next);
    _restaurant.showBottomLoader();
    runDetached(productViewNextPage(&_restaurant, QString::number(next), _restaurant.type()),
                QStringLiteral("próxima página de produtos"));
}
