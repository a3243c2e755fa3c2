#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/restaurant/domain/models/product.h"

class RestaurantServiceInterface;

struct RestaurantControllerOptions final {
    // How long a complete load of the whole catalogue is reused by loadAllProducts.
    qint64 fullLoadCacheAgeMs = 120'000;
};

// The restaurant's loaded products for the whole program (its product cache): the list every
// screen and controller reads, its pages, and the one loading flag that the catalogue's lists and
// the shared confirmation dialog show. The product commands, the product form and the store
// settings keep their own state beside it and report their work through that flag.
//
// Overlapping loads are settled by the load generation alone: every page-"1" load starts a new
// one, and answers of older generations are dropped without any change.
class RestaurantController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestaurantController)

public:
    // Pages of the paged screens and of the full load.
    static constexpr int defaultPageSize = 100;
    static constexpr int fullLoadPageSize = 500;

    explicit RestaurantController(RestaurantServiceInterface& service,
                                  RestaurantControllerOptions options = {},
                                  QObject* parent = nullptr);
    ~RestaurantController() override;

    // The values of type that the store's product view offers: "all", "veg", "non_veg".
    static const QStringList& productTypeList();

    // Absent while not loaded yet or being reloaded from page 1; else pages 1 to n of one type and
    // one generation, in the server's order.
    const std::optional<QList<Product>>& productList() const { return _productList; }
    // A page load or a command on the catalogue is running.
    bool isLoading() const { return _isLoading; }
    // The products the server reports for the current type.
    std::optional<qint64> totalSize() const { return _totalSize; }
    // Every page asked for in this generation, failed ones included.
    const QStringList& fetchedPages() const { return _fetchedPages; }
    // The current page, counted from 1.
    int offset() const { return _offset; }
    // The type of the loaded list; only a page-"1" load changes it.
    const QString& type() const { return _type; }
    int loadGeneration() const { return _loadGeneration; }
    // When loadAllProducts last completed the whole "all" list.
    const std::optional<QDateTime>& fullLoadTime() const { return _fullLoadTime; }

    // Set by the screens that page on, before they call; no rebuild.
    void setOffset(int value) { _offset = value; }

    // One page (page: "1", "2", ...). Page "1" starts a new generation and an empty list. Answers
    // the number of products in the page received; -1 when the page was already asked for in this
    // generation; none on failure or when a newer page-"1" load began meanwhile.
    QCoro::Task<std::optional<int>> getProductList(QString page, QString type,
                                                   int limit = defaultPageSize);
    // The whole "all" list in pages of 500, reused for the cache age after a complete load unless
    // forcar.
    QCoro::Task<> loadAllProducts(bool forcar = false);
    // The loading-more indicator, just before a paged screen asks for its next page.
    void showBottomLoader();
    // The loaded product with the code first, then the server (silently).
    QCoro::Task<std::optional<Product>> findProductByBarcode(QString code);

    // The flag of a command of the product commands, the product form or the store settings.
    void setLoading(bool value);
    // A command that changed the catalogue on the server shows it again this way, awaited or
    // started and not awaited: a list held whole is loaded whole again (page 1 alone would leave
    // the screens that show every product with its first page only), any other list from page
    // "1" of "all".
    QCoro::Task<> reloadAfterChange();
    void startReloadAfterChange();
    // The held list is the whole "all" catalogue.
    bool holdsWholeList() const;
    // The loaded products' places in the online catalogue: shown exactly those of the ids given.
    void setCatalogVisibility(const QList<qint64>& ids);

private:
    void clearLoading();

    RestaurantServiceInterface& _service;
    RestaurantControllerOptions _options;

    std::optional<QList<Product>> _productList;
    bool _isLoading = false;
    std::optional<qint64> _totalSize;
    QStringList _fetchedPages;
    // Pages of the current generation whose answer failed: still asked for, and asked again by the
    // next scroll, so a failed page never leaves a hole that only a reload can fill.
    QStringList _failedPages;
    int _offset = 1;
    QString _type = QStringLiteral("all");
    int _loadGeneration = 0;
    std::optional<QDateTime> _fullLoadTime;
};
