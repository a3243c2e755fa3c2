/*
 * Asks for a quantity in a dialog and completes with the number entered. The coroutine passes the
 * navigator a factory for the dialog and waits; the dialog's buttons close the view with or
 * without a value, and that value comes back as the answer.
 */
#include "features/pos/widgets/quantity_prompt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "features/pos/helpers/customization_state.h"
#include "helper/navigation/navigation.h"

namespace {

QWidget* quantityDialog(int current) {
    auto* dialog = new QWidget;
    QVBoxLayout* column = DialogFrame::setUp(dialog, "quantityPrompt");
    column->addWidget(DialogFrame::title(dialog, QStringLiteral("Quantidade")));
    auto* field = new QLineEdit(QString::number(current), dialog);
    field->setObjectName(QStringLiteral("quantityPromptField"));
    field->setAlignment(Qt::AlignCenter);
    // The pattern lets through digits and also an empty field, so Enter is accepted with nothing
    // typed and the conversion of "" is left to `quantityFromText`.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), dialog);
    cancel->setObjectName(QStringLiteral("quantityPromptCancel"));
    cancel->setProperty("themeRole", QStringLiteral("textButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("quantityPromptOk"));
    ok->setProperty("themeRole", QStringLiteral("primaryButton"));
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
    // Shared by the OK button and the Enter key, so both give the same answer.
    const auto accept = [dialog, field] {
        Navigation::closeView(dialog, CustomizationState::quantityFromText(field->text()));
    };
    QObject::connect(ok, &QPushButton::clicked, dialog, accept);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog); });
    field->setFocus();
    field->selectAll();
    return dialog;
}

}  // namespace

QCoro::Task<std::optional<int>> askQuantity(int current) {
    // Kept apart from the `co_await` so that the temporary lambda does not live across the
    // suspension.
    QCoro::Task<QVariant> shown =
        Navigation::showView(ViewKind::dialog, [current] { return quantityDialog(current); });
    const QVariant answer = co_await std::move(shown);
    // Cancel leaves no int in the answer and becomes none, while an entered 0 is returned as 0.
    if (answer.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return answer.toInt();
}
