/*
 * Tells the user that a print failed and asks what to do next. Every button, and Escape, goes
 * through closeWith, which closes the view with the choice as an int. Whoever awaits the view
 * passes the result to choiceOf, which turns it back into a choice and treats anything it does not
 * know as dismissed.
 */
#include "features/printer/widgets/print_failure_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/printer/widgets/printer_dialog_frame.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

PrintFailureDialog::PrintFailureDialog(bool isPrintPoint, const QString& name,
                                       const QString& reason, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = PrinterDialogFrame::setUp(this, "printFailureDialog");

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(PrinterDialogFrame::title(this, QStringLiteral("Falha na impressão")), 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("printFailureClose"));
    close->setProperty("themeRole", QStringLiteral("iconButton"));
    close->setFont(AppFonts::iconFont(22));
    close->setText(MaterialIcons::close);
    close->setToolTip(QStringLiteral("Fechar"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this,
            [this] { closeWith(PrintFailureChoice::dismissed); });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    QVBoxLayout* body = PrinterDialogFrame::scrollingBody(this, column);
    QLabel* nameLabel = PrinterDialogFrame::paragraph(this, name, "printFailureName");
    nameLabel->setFont(robotoBold(14));
    body->addWidget(nameLabel);
    body->addSpacing(8);
    body->addWidget(PrinterDialogFrame::paragraph(this, reason, "printFailureReason"));
    body->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    const auto addAction = [this, actions](const QString& text, const char* objectName,
                                           PrintFailureChoice choice) {
        // The button belongs to the dialog, and its handler copies choice, so it does not depend
        // on this local helper after the constructor ends.
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(objectName));
        button->setProperty("themeRole", QStringLiteral("textButton"));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, choice] { closeWith(choice); });
        actions->addWidget(button);
    };
    addAction(QStringLiteral("Ver mais"), "printFailureSeeLog", PrintFailureChoice::seeLog);
    // The flag changes only the wording. Both cases answer openSettings, so the caller has to
    // remember whether a printer or a print point failed.
    addAction(isPrintPoint ? QStringLiteral("Ir para ponto de impressão")
                           : QStringLiteral("Ir para impressora"),
              "printFailureOpenSettings", PrintFailureChoice::openSettings);
    column->addLayout(actions);
}

PrintFailureDialog::~PrintFailureDialog() = default;

QSize PrintFailureDialog::sizeHint() const {
    // The height follows the content at a width of 460, plus 40, up to 420: content of 300 gives
    // 340, while 400 would give 440 and is held at 420.
    return {460, std::min(420, layout()->totalHeightForWidth(460) + 40)};
}

// Reads 1 as seeLog and 2 as openSettings. A view closed without a result, a value that is no
// number (toInt gives 0) and an unknown number such as 7 all become dismissed, so a caller needs
// no check of its own.
PrintFailureChoice PrintFailureDialog::choiceOf(const QVariant& result) {
    if (!result.isValid()) return PrintFailureChoice::dismissed;
    const int value = result.toInt();
    if (value == static_cast<int>(PrintFailureChoice::seeLog)) return PrintFailureChoice::seeLog;
    if (value == static_cast<int>(PrintFailureChoice::openSettings))
        return PrintFailureChoice::openSettings;
    return PrintFailureChoice::dismissed;
}

void PrintFailureDialog::keyPressEvent(QKeyEvent* event) {
    // Gives a valid 0 where a view closed without a result gives an invalid QVariant; choiceOf
    // reads both as dismissed.
    if (event->key() == Qt::Key_Escape) return closeWith(PrintFailureChoice::dismissed);
    QWidget::keyPressEvent(event);
}

void PrintFailureDialog::closeWith(PrintFailureChoice choice) {
    Navigation::closeView(this, static_cast<int>(choice));
}
