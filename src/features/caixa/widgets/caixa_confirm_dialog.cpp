/*
 * Asks a yes/no question in a dialog and reduces however it closes to a bool. ask() shows the
 * widget through the navigator and stays suspended until the view closes; the buttons close it
 * with false or true, and that value comes back as the variant ask() examines.
 */
#include "features/caixa/widgets/caixa_confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "helper/navigation/navigation.h"

CaixaConfirmDialog::CaixaConfirmDialog(const QString& title, const QString& text,
                                       const QString& confirmLabel, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = DialogFrame::setUp(this, "caixaConfirmDialog");
    QLabel* titleLabel = themedLabel(title, {"bodyText", 18, QFont::Bold, TextWrap::words}, this);
    titleLabel->setObjectName(QStringLiteral("caixaConfirmTitulo"));
    column->addWidget(titleLabel);
    QLabel* textLabel = themedLabel(text, {"bodyText", 14, QFont::Normal, TextWrap::words}, this);
    textLabel->setObjectName(QStringLiteral("caixaConfirmTexto"));
    column->addWidget(textLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("caixaConfirmCancelar"));
    cancelar->setProperty("themeRole", QStringLiteral("textButton"));
    connect(cancelar, &QPushButton::clicked, this, [this] { Navigation::closeView(this, false); });
    buttons->addWidget(cancelar);
    QPushButton* confirmar =
        themedButton(confirmLabel, "caixaDangerButton", this, "caixaConfirmOk");
    connect(confirmar, &QPushButton::clicked, this, [this] { Navigation::closeView(this, true); });
    buttons->addWidget(confirmar);
    column->addLayout(buttons);
}

CaixaConfirmDialog::~CaixaConfirmDialog() = default;

// The texts are taken by value so that the coroutine keeps its own copies while it is suspended; a
// reference to a caller's temporary could dangle by then.
QCoro::Task<bool> CaixaConfirmDialog::ask(QString title, QString text, QString confirmLabel) {
    const QVariant answer =
        co_await Navigation::showView(ViewKind::dialog, [title, text, confirmLabel] {
            return new CaixaConfirmDialog(title, text, confirmLabel);
        });
    // The type is checked first because toBool() also converts other types: a string such as "abc"
    // would read as true. An answer that is not a bool counts as no.
    co_return answer.metaType() == QMetaType::fromType<bool>() && answer.toBool();
}
