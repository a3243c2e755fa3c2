/*
 * Builds the question's widgets by hand and turns the way it closes into a bool. ask() hands
 * Navigation a factory that makes the dialog, then waits; the buttons and Escape end that wait
 * through Navigation::closeView with true or false. The dialog keeps no state of its own and emits
 * no signal, so closeView is its one way to answer.
 */
#include "features/printer/widgets/printer_question_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

PrinterQuestionDialog::PrinterQuestionDialog(Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(options.objectName));
    setProperty("themeRole", QStringLiteral("dialog"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("edgeMargin", 30);
    setMinimumWidth(380);
    setMaximumWidth(480);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* head = new QHBoxLayout;
    if (options.warning) {
        auto* sign = new QLabel(MaterialIcons::warning, this);
        sign->setObjectName(QStringLiteral("questionWarning"));
        sign->setFont(AppFonts::iconFont(24));
        sign->setStyleSheet(QStringLiteral("color: #FF9800;"));
        head->addWidget(sign);
    }
    auto* title = new QLabel(options.title, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont big = title->font();
    big.setPixelSize(19);
    big.setBold(true);
    title->setFont(big);
    title->setWordWrap(true);
    head->addWidget(title, 1);
    column->addLayout(head);
    auto* body = new QLabel(options.body, this);
    body->setObjectName(QStringLiteral("dialogBody"));
    body->setProperty("themeRole", QStringLiteral("bodyText"));
    // Plain text shows characters such as "<" in the body as they are instead of reading them as
    // markup.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    column->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(options.cancelText, this);
    cancel->setObjectName(QStringLiteral("dialogCancel"));
    cancel->setProperty("themeRole", QStringLiteral("textButton"));
    auto* confirm = new QPushButton(options.confirmText, this);
    confirm->setObjectName(QStringLiteral("dialogConfirm"));
    // Changes the look alone; the answer is true for either role.
    confirm->setProperty("themeRole", options.destructive ? QStringLiteral("outlinedButton")
                                                          : QStringLiteral("primaryButton"));
    for (QPushButton* b : {cancel, confirm}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(38);
        buttons->addWidget(b);
    }
    connect(cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this, false); });
    connect(confirm, &QPushButton::clicked, this, [this] { Navigation::closeView(this, true); });
    column->addLayout(buttons);
}

PrinterQuestionDialog::~PrinterQuestionDialog() = default;

QCoro::Task<bool> PrinterQuestionDialog::ask(Options options) {
    // Options are captured by copy because the factory may run after this call's own copy is out
    // of reach. Only the pointer objectName is copied, so its text has to live until the dialog is
    // built, as a string literal does.
    ViewFactory factory = [options] { return new PrinterQuestionDialog(options); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, std::move(factory));
    const QVariant answer = co_await std::move(shown);
    // An invalid answer counts as a refusal, so only an explicit true confirms.
    co_return answer.isValid() && answer.toBool();
}

// Escape is answered here and goes no further; other keys take QWidget's default handling.
void PrinterQuestionDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Navigation::closeView(this, false);
        return;
    }
    QWidget::keyPressEvent(event);
}
