/*
 * Shows printing notices as views of the app's navigator and turns the user's choice into the next
 * step. A dialog is passed as a factory that captures its texts by value, and the coroutine waits
 * for the view's result before acting on it. The error log is started detached instead, from the
 * failure dialog or directly.
 */
#include "features/printer/screens/print_notice_presenter.h"

#include <QPointer>

#include "common/controllers/theme_controller.h"
#include "features/logger/screens/log_viewer_screen.h"
#include "features/printer/widgets/finalizacao_venda_dialog.h"
#include "features/printer/widgets/print_failure_dialog.h"
#include "features/printer/widgets/printer_availability_dialog.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"

namespace {

// Takes the factory by value, so the coroutine's own frame holds it, and discards the page's
// result.
QCoro::Task<> openPage(ViewFactory page) {
    co_await Navigation::showView(ViewKind::page, std::move(page));
}

}  // namespace

PrintNoticePresenter::PrintNoticePresenter(std::function<const ThemeController*()> theme,
                                           std::function<ShareSheet*()> shareSheet)
    : _theme(std::move(theme)), _shareSheet(std::move(shareSheet)) {}

QCoro::Task<> PrintNoticePresenter::showPrintFailure(bool isPrintPoint, QString name,
                                                     QString reason) {
    ViewFactory dialog = [isPrintPoint, name, reason]() -> QWidget* {
        return new PrintFailureDialog(isPrintPoint, name, reason);
    };
    const QVariant result = co_await Navigation::showView(ViewKind::dialog, std::move(dialog));
    switch (PrintFailureDialog::choiceOf(result)) {
        case PrintFailureChoice::dismissed:
            break;
        case PrintFailureChoice::seeLog:
            showPrintErrorLog();
            break;
        // A failure at a print point leads to the print points page, one at a printer to printer
        // management.
        case PrintFailureChoice::openSettings:
            Navigation::toNamed(isPrintPoint ? RouteHelper::printPoints
                                             : RouteHelper::printerManagement);
            break;
    }
}

QCoro::Task<bool> PrintNoticePresenter::showAvailabilityWarning(QStringList pointLines) {
    ViewFactory dialog = [pointLines]() -> QWidget* {
        return new PrinterAvailabilityDialog(pointLines);
    };
    const QVariant result = co_await Navigation::showView(ViewKind::dialog, std::move(dialog));
    // An invalid result, such as an empty QVariant, reads as false, so only an explicit true is
    // passed on.
    co_return result.isValid() && result.toBool();
}

void PrintNoticePresenter::showPrintErrorLog() {
    // The factory holds a guarded pointer, so a theme controller destroyed before the page is
    // built reads as null. A missing callback gives null as well.
    const QPointer<const ThemeController> theme(_theme ? _theme() : nullptr);
    ViewFactory log = [theme]() -> QWidget* {
        return new LogViewerScreen(theme.data(), LogCategory::print, LogLevel::error);
    };
    // The log stays open on its own; whoever asked for it is not held up by it.
    runDetached(openPage(std::move(log)), QStringLiteral("logs de impressão"));
}

// The leading :: selects the free function; a plain call would find this member of the same name
// instead. The share-sheet callback is copied because the presenter needs it for later dialogs,
// while the arguments are moved on.
void PrintNoticePresenter::showFinalizacaoVendaDialog(
    std::shared_ptr<FinalizacaoVendaController> controller, Reimpressao reimprimir, qint64 orderId,
    double total, XmlDoPedido xmlDoPedido) {
    ::showFinalizacaoVendaDialog(std::move(controller), std::move(reimprimir), orderId, total,
                                 FinalizacaoVendaShare({_shareSheet, std::move(xmlDoPedido)}));
}
