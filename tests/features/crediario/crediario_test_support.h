/*
 * Builds the credit feature on top of a CaixaHarness, so that both share one back-end double and
 * one API client. The constructor works from the bottom up: it installs the credit routes and
 * their state, then makes the repository, the service and the controller, each on the one before
 * it. Tests get screen dependencies from deps() and read the double's data through state.
 */
#pragma once

#include <QDate>

#include <memory>
#include <optional>

#include "features/caixa/caixa_test_support.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/domain/repositories/crediario_repository.h"
#include "features/crediario/domain/services/crediario_service.h"
#include "features/crediario/widgets/crediario_screen_deps.h"
#include "support/fake_date_picker.h"

namespace CrediarioTestSupport {

// The house accounts and the cash register of one PC against one double: the real clients,
// repositories, services and controllers.
class CrediarioHarness final {
public:
    CrediarioHarness() {
        state = CrediarioBackendDouble::install(caixa.backend());
        repository = std::make_unique<CrediarioRepository>(caixa.api.client());
        service = std::make_unique<CrediarioService>(*repository);
        controller = std::make_unique<CrediarioController>(*service);
    }
    // Runs before the members are destroyed, so outstanding work settles while the controller,
    // service and repository still exist.
    ~CrediarioHarness() { caixa.api.settle(); }

    CrediarioScreenDeps deps() {
        CrediarioScreenDeps d;
        d.crediario = controller.get();
        // Both lambdas capture this, so the returned deps must not be used after the harness is
        // gone.
        d.caixa = [this] { return caixa.controller.get(); };
        d.datePicker = [this] { return &datePicker; };
        return d;
    }
    BackendDouble& backend() { return caixa.backend(); }
    bool settle() { return caixa.api.settle(); }

    // A customer of the double, as the list gives it.
    CrediarioCliente cliente(qint64 id) const {
        for (const Json& c : state->clientes)
            if (c["id"] == Json(id)) return CrediarioCliente::fromJson(c);
        // An unknown id gives a default-constructed customer, not a failure.
        return {};
    }

    CaixaTestSupport::CaixaHarness caixa;
    std::shared_ptr<CrediarioBackendDouble::State> state;
    std::unique_ptr<CrediarioRepository> repository;
    std::unique_ptr<CrediarioService> service;
    std::unique_ptr<CrediarioController> controller;
    FakeDatePicker datePicker;
};

}  // namespace CrediarioTestSupport
