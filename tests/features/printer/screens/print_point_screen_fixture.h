/*
 * Sets up what a print point screen test needs and hands it to the screen through deps(). The
 * constructor signs in, registers the features and scripts the catalogue routes; add() and
 * settle() then drive the controllers until their work is done. Tests steer it through the public
 * flags and read the counters afterwards.
 */
#pragma once

#include <QtTest>

#include <QUrlQuery>

#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/printer/screens/print_point_screen_deps.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "printer_screen_fixture.h"
#include "support/catalogue_fixture.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

// The print point screens over the real catalogue and category controllers (the wiring against
// one double, which serves the restaurant's 1,200 products and six categories) and the real
// printer controller (against its own double), in a real navigator's window.
struct PrintPointScreenFixture {
    // wiring and printer are member-initialised, so both exist before this body runs.
    explicit PrintPointScreenFixture(const QString& userType = QStringLiteral("vendor")) {
        wiring.signIn(QStringLiteral("token-da-maria"), userType);
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerCategory();
        // Kept as a pointer so the route below captures the shared list without copying it.
        const Json* products = &CatalogueFixture::sharedProducts();
        BackendDouble& backend = wiring.backend();
        // Runs at each request, so a test can switch failProducts between pages. The count goes up
        // before that check, so failed requests are included.
        backend.on("GET", QStringLiteral("/api/v1/vendor/get-products-list"),
                   [this, products](const RecordedRequest& r) {
                       ++productPages;
                       if (failProducts) return ScriptedResponse::json(500, Json::object());
                       const QUrlQuery q(r.query);
                       return ScriptedResponse::json(
                           200, CatalogueFixture::page(
                                    *products, q.queryItemValue(QStringLiteral("offset")).toInt(),
                                    q.queryItemValue(QStringLiteral("limit")).toInt(),
                                    QStringLiteral("all")));
                   });
        Json categories = Json::array();
        for (int c = 1; c <= 6; ++c)
            categories.push_back(Json{{"id", c}, {"name", "Categoria " + std::to_string(c)}});
        backend.respond("GET", QStringLiteral("/api/v1/vendor/category/list"),
                        ScriptedResponse::json(200, categories));
        // Category 1 has two children and category 2 an empty list, which covers both shapes.
        backend.respond(
            "GET", QStringLiteral("/api/v1/vendor/category/childes/1"),
            ScriptedResponse::json(200, Json::parse(R"([{"id": 100, "name": "Tradicionais"},
                                                                   {"id": 106, "name": "Especiais"}])")));
        backend.respond("GET", QStringLiteral("/api/v1/vendor/category/childes/2"),
                        ScriptedResponse::json(200, Json::array()));
    }
    ~PrintPointScreenFixture() {
        // The printer controller goes first, so that the wiring settles with nothing of it left.
        printer.reset();
        wiring.settle();
    }

    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }
    CategoryController& categories() { return Get::find<CategoryController>(); }
    PrinterController& controller() { return *printer->printers.controller; }

    // The callbacks capture this and the pointers lead to registered controllers, so the fixture
    // must outlive the screen. mayChange and employee are read at each call and can be changed
    // after the screen is built.
    PrintPointScreenDeps deps() {
        PrintPointScreenDeps d;
        d.printer = printer->deps();
        d.restaurant = &restaurant();
        d.categories = &categories();
        d.mayChangePoints = [this] { return mayChange; };
        d.isEmployee = [this] { return employee; };
        // Only counts the request and finishes at once, so no warning holds up the screen.
        d.warnIfNeeded = [this]() -> QCoro::Task<> {
            ++warnings;
            co_return;
        };
        return d;
    }
    // Adds a point through the controller, as a saved form would.
    void add(PrintPointModel point) {
        // A failed QVERIFY returns from add() alone; the calling test carries on.
        QVERIFY(awaitTask(ended(controller().addPrintPoint(std::move(point)))));
        printer->settle();
    }
    // There are two backends, one behind the wiring and one behind the printer, and each has to be
    // drained.
    void settle() {
        QVERIFY(wiring.settle());
        printer->settle();
    }

    WiringFixture wiring;
    std::unique_ptr<PrinterScreenFixture> printer = std::make_unique<PrinterScreenFixture>();
    bool mayChange = true;
    bool employee = false;
    bool failProducts = false;
    int warnings = 0;
    int productPages = 0;
};
