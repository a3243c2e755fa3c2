/*
 * Warns which print points are not connected on this device and lets the user silence the warning.
 * The constructor stacks an intro, a paragraph for each point, the consequence and the check box
 * in the scrolling body, with OK below it in the outer column. OK and Escape both end in
 * closeDialog(), which hands the state of the check box to the navigator as the view's result.
 */
#include "features/printer/widgets/printer_availability_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/printer/widgets/printer_dialog_frame.h"
#include "helper/navigation/navigation.h"

PrinterAvailabilityDialog::PrinterAvailabilityDialog(const QStringList& pointLines, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = PrinterDialogFrame::setUp(this, "printerAvailabilityDialog");
    column->addWidget(
        PrinterDialogFrame::title(this, QStringLiteral("Pontos de impressão indisponíveis")));

    QVBoxLayout* body = PrinterDialogFrame::scrollingBody(this, column);
    body->setSpacing(8);
    body->addWidget(PrinterDialogFrame::paragraph(
        this,
        QStringLiteral("Os pontos de impressão abaixo não estão conectados neste dispositivo. "
                       "Pareie a impressora Bluetooth (Configurações → Bluetooth) ou conecte o "
                       "cabo USB:"),
        "availabilityIntro"));
    // An empty list adds no paragraph here, while the fixed texts around it still show.
    for (const QString& line : pointLines)
        body->addWidget(PrinterDialogFrame::paragraph(this, line, "availabilityPoint"));
    body->addWidget(PrinterDialogFrame::paragraph(
        this,
        QStringLiteral("Enquanto não estiverem conectados, esses pontos NÃO imprimirão pedidos, "
                       "testes ou comandas."),
        "availabilityConsequence"));
    _dontShowAgain = new QCheckBox(QStringLiteral("Não mostrar mais este aviso"), this);
    _dontShowAgain->setObjectName(QStringLiteral("availabilityDontShowAgain"));
    _dontShowAgain->setProperty("themeRole", QStringLiteral("checkBox"));
    body->addWidget(_dontShowAgain);
    body->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("availabilityOk"));
    ok->setProperty("themeRole", QStringLiteral("textButton"));
    ok->setCursor(Qt::PointingHandCursor);
    connect(ok, &QPushButton::clicked, this, &PrinterAvailabilityDialog::closeDialog);
    actions->addWidget(ok);
    column->addLayout(actions);
}

PrinterAvailabilityDialog::~PrinterAvailabilityDialog() = default;

QSize PrinterAvailabilityDialog::sizeHint() const {
    // The wrapped height at 480 wide plus 40, at most 460: 250 gives 290, while 450 would give 490
    // and is cut to 460.
    return {480, std::min(460, layout()->totalHeightForWidth(480) + 40)};
}

void PrinterAvailabilityDialog::keyPressEvent(QKeyEvent* event) {
    // Escape counts the same as OK, so a ticked box is still reported.
    if (event->key() == Qt::Key_Escape) return closeDialog();
    QWidget::keyPressEvent(event);
}

void PrinterAvailabilityDialog::closeDialog() {
    // True means that the box was ticked, not that the dialog was confirmed. The box is read only
    // on closing, so ticking and then unticking it gives false.
    Navigation::closeView(this, _dontShowAgain->isChecked());
}
