/*
 * Shows a confirmation dialog whose buttons hand true or false to Navigation::back, then awaits
 * the dialog's result and reduces it to a bool.
 */
#include "features/stock/widgets/stock_question.h"

#include "common/widgets/confirmation_dialog_widget.h"
#include "helper/navigation/navigation.h"

QCoro::Task<bool> askStockQuestion(QString title, QString text) {
    ConfirmationDialogWidget::Options question;
    question.icon = QStringLiteral("assets/image/warning.png");
    question.title = std::move(title);
    question.description = std::move(text);
    question.onYes = [] { Navigation::back(true); };
    question.onNo = [] { Navigation::back(false); };
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QVariant answer = co_await std::move(shown);
    // The type test comes first because toBool() would also turn other values, such as a non-zero
    // number, into true.
    co_return answer.metaType() == QMetaType::fromType<bool>() && answer.toBool();
}
