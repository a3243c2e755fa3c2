/*
 * Shows one pairing code in a modal view with a hint and a close button. present() wraps the code
 * in a view factory, hands it to Navigation and waits for that view's task, dropping its result.
 * The button and the Escape key both leave through Navigation::closeView, so closing takes the
 * same path either way.
 */
#include "features/print_job/screens/pairing_code_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/printer/widgets/printer_dialog_frame.h"
#include "helper/navigation/navigation.h"

PairingCodeDialog::PairingCodeDialog(const QString& code, QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = PrinterDialogFrame::setUp(this, "pairingCodeDialog");
    column->addWidget(PrinterDialogFrame::title(this, QStringLiteral("Código de pareamento")));
    auto* shown = new QLabel(code, this);
    shown->setObjectName(QStringLiteral("pairingCode"));
    shown->setProperty("themeRole", QStringLiteral("primaryText"));
    shown->setAlignment(Qt::AlignCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Starts from the label's own font, so the family is kept and only size, weight and spacing
    // change.
    QFont big = shown->font();
    big.setPixelSize(40);
    big.setBold(true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    shown->setFont(big);
    column->addWidget(shown);
    column->addWidget(PrinterDialogFrame::paragraph(
        this,
        QStringLiteral(
            "Válido por 10 minutos. Passe esse código pro parceiro digitar na tela dele."),
        "pairingCodeHint"));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("pairingCodeClose"));
    close->setProperty("themeRole", QStringLiteral("textButton"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    actions->addWidget(close);
    column->addLayout(actions);
}

PairingCodeDialog::~PairingCodeDialog() = default;

QCoro::Task<> PairingCodeDialog::present(QString code) {
    // The factory holds its own copy of the code, so it can run without reaching back into this
    // coroutine's parameter.
    ViewFactory factory = [code] { return new PairingCodeDialog(code); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, std::move(factory));
    co_await std::move(shown);
}

void PairingCodeDialog::keyPressEvent(QKeyEvent* event) {
    // Returning here leaves the event accepted; other keys go to QWidget, which ignores them so
    // that a parent can handle them.
    if (event->key() == Qt::Key_Escape) {
        Navigation::closeView(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
