/*
 * Opens each credit sheet as a bottom sheet without making the caller wait. Every function wraps
 * the construction of its sheet in a factory, and abrirCrediarioSheet runs the navigation call as
 * a detached task.
 */
#include "features/crediario/widgets/crediario_sheets.h"

#include "features/crediario/widgets/add_pagamento_bottom_sheet_widget.h"
#include "features/crediario/widgets/add_venda_bottom_sheet_widget.h"
#include "features/crediario/widgets/manage_enderecos_bottom_sheet.h"
#include "features/crediario/widgets/set_limite_bottom_sheet_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"

namespace CrediarioSheets {

namespace {

void abrirCrediarioSheet(ViewFactory factory, const QString& what) {
    // The lambda captures nothing and takes the factory as a parameter, which is kept in the
    // coroutine's frame. A capture would die with the temporary lambda while the coroutine is
    // still suspended.
    runDetached(
        [](ViewFactory f) -> QCoro::Task<> {
            // Started before the await: GCC 12 destroys a std::function argument of an awaited
            // call twice.
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, std::move(f));
            co_await std::move(shown);
        }(std::move(factory)),
        what);
}

}  // namespace

void openVenda(const CrediarioScreenDeps& deps, std::optional<CrediarioCliente> cliente) {
    // Captured by copy, so the factory does not depend on the caller's references.
    abrirCrediarioSheet([deps, cliente] { return new AddVendaBottomSheetWidget(deps, cliente); },
                        QStringLiteral("venda do crediário"));
}

void openPagamento(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente) {
    // Only the pointer is kept from deps. The factory dereferences it, so it must not be null and
    // the controller has to be alive when the sheet is built.
    CrediarioController* crediario = deps.crediario;
    abrirCrediarioSheet(
        [crediario, cliente] { return new AddPagamentoBottomSheetWidget(*crediario, cliente); },
        QStringLiteral("pagamento do crediário"));
}

void openLimite(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente) {
    CrediarioController* crediario = deps.crediario;
    abrirCrediarioSheet(
        [crediario, cliente] { return new SetLimiteBottomSheetWidget(*crediario, cliente); },
        QStringLiteral("limite do crediário"));
}

void openEnderecos(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente) {
    CrediarioController* crediario = deps.crediario;
    abrirCrediarioSheet(
        [crediario, cliente] { return new ManageEnderecosBottomSheet(*crediario, cliente); },
        QStringLiteral("endereços do crediário"));
}

}  // namespace CrediarioSheets
