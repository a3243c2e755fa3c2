/*
 * Builds the stock feature's object chain over a scripted back end, so that a test drives real
 * controllers and sees what reaches the double. Requests run from a controller through the service
 * and the repository to the fixture's client, and the double's shared state is what they end at.
 * signIn() swaps the client and rebuilds the chain while the double and its state stay as they
 * were.
 */
#pragma once

#include <memory>

#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/domain/repositories/stock_repository.h"
#include "features/stock/domain/services/stock_service.h"
#include "features/stock/screens/stock_screen_deps.h"
#include "features/stock/stock_backend_double.h"
#include "support/api_fixture.h"
#include "support/manual_debounce_timer.h"

namespace StockTestSupport {

// The stock of one PC against one double: the real client, repository, service and controllers.
class StockHarness final {
public:
    explicit StockHarness(ApiClientOptions options = ApiFixture::fastOptions(),
                          StockRepositoryOptions repositoryOptions = {})
        : api(options), _repositoryOptions(repositoryOptions) {
        state = StockBackendDouble::install(api.backend());
        build();
    }
    // Lets outstanding calls finish while the controllers and the service they refer to are still
    // alive.
    ~StockHarness() { api.settle(); }

    // The screens' dependencies; the supplier search's waits are the last debounce made.
    StockScreenDeps deps() {
        StockScreenDeps d;
        d.stock = stock.get();
        d.entries = entries.get();
        d.manualEntries = manualEntries.get();
        // The lambda captures the harness, so the harness must outlive the returned dependencies.
        // Ownership of each timer goes to the caller; `debounce` only observes the newest one and
        // dangles once its owner destroys it.
        d.debounce = [this] {
            auto timer = std::make_unique<ManualDebounceTimer>();
            debounce = timer.get();
            return timer;
        };
        return d;
    }
    // The program started again signed in with `token`: a new client, repository, service and
    // controllers over the same double.
    void signIn(const QString& token) {
        api.storeToken(token);
        api.restartClient();
        build();
    }
    BackendDouble& backend() { return api.backend(); }
    bool settle() { return api.settle(); }

    // Declared first, hence destroyed last, after the chain built on its client.
    ApiFixture api;
    std::shared_ptr<StockBackendDouble::State> state;
    std::unique_ptr<StockRepository> repository;
    std::unique_ptr<StockService> service;
    std::unique_ptr<StockController> stock;
    std::unique_ptr<StockEntryController> entries;
    std::unique_ptr<ManualEntryController> manualEntries;
    ManualDebounceTimer* debounce = nullptr;

private:
    void build() {
        // Users go before what they refer to: controllers, then the service, and only then is the
        // old repository replaced.
        manualEntries.reset();
        entries.reset();
        stock.reset();
        service.reset();
        repository = std::make_unique<StockRepository>(api.client(), _repositoryOptions);
        service = std::make_unique<StockService>(*repository);
        stock = std::make_unique<StockController>(*service);
        entries = std::make_unique<StockEntryController>(*service);
        manualEntries = std::make_unique<ManualEntryController>(*service);
    }

    StockRepositoryOptions _repositoryOptions;
};

}  // namespace StockTestSupport
