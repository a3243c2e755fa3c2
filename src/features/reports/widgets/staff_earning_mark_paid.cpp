/*
 * Runs one coroutine with two waits in a fixed order, first the dialog and then the report, so
 * nothing is marked before the answer is in. The outcome picks both the snackbar and the result.
 */
#include "features/reports/widgets/staff_earning_mark_paid.h"

#include "common/widgets/text_question_dialog.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/service_fee/controllers/staff_earning_report.h"
#include "helper/alerts/app_snackbar.h"
#include "theme/app_theme.h"

// The question, the id and the name come by value, so the coroutine keeps its own copies over both
// waits. `look` and `report` are plain pointers used after a wait, so they have to outlive it.
QCoro::Task<bool> confirmStaffEarningPaid(const StaffEarningLook* look, StaffEarningReport* report,
                                          StaffEarningTexts::Question question, qint64 employeeId,
                                          QString employeeName) {
    TextQuestion asked;
    asked.dialogName = QStringLiteral("markPaidDialog");
    asked.title = question.title;
    asked.titleSize = 20;
    asked.text = question.text;
    asked.noText = QStringLiteral("Cancelar");
    asked.yesText = QStringLiteral("Confirmar");
    asked.titleName = QStringLiteral("markPaidTitle");
    asked.textName = QStringLiteral("markPaidText");
    asked.noName = QStringLiteral("markPaidCancel");
    asked.yesName = QStringLiteral("markPaidConfirm");
    asked.yesRole = QStringLiteral("successButton");
    QCoro::Task<bool> answered = askTextQuestion(asked);
    // A no ends here without a snackbar, and the caller gets the same false as for a failed
    // update.
    if (!co_await std::move(answered)) co_return false;
    const bool done = co_await report->markPaidBulk(employeeId);
    // The snackbars' own colours, the same in both themes.
    const AppTheme theme;
    AppSnackbarRequest colours;
    colours.backgroundColor = done ? theme.successSnackbar : theme.errorSnackbar;
    colours.colorText = QColor(Qt::white);
    if (done)
        showAppSnackbar(QStringLiteral("Pago!"),
                        StaffEarningTexts::paidMessage(*look, employeeName), colours);
    else
        showAppSnackbar(QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível atualizar. Tente novamente."), colours);
    co_return done;
}
