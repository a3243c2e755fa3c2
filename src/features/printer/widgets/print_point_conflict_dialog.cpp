/*
 * Asks whether to go on although some items already belong to another print point, and hands the
 * answer to a waiting coroutine. ask() has the navigator show the dialog through a factory and
 * waits. The two buttons and Escape end it through Navigation::closeView with true or false, and
 * that value comes back as the QVariant ask() turns into a bool. The button row goes in the outer
 * column, not the scrolling body, so it stays in view while a long list scrolls.
 */
#include "features/printer/widgets/print_point_conflict_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/printer/widgets/printer_dialog_frame.h"
#include "helper/navigation/navigation.h"

PrintPointConflictDialog::PrintPointConflictDialog(const QStringList& lines, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = PrinterDialogFrame::setUp(this, "printPointConflictDialog");
    column->addWidget(PrinterDialogFrame::title(this, QStringLiteral("Itens já em outro ponto")));
    QVBoxLayout* body = PrinterDialogFrame::scrollingBody(this, column);
    body->addWidget(PrinterDialogFrame::paragraph(
        this, QStringLiteral("Os itens abaixo já estão associados a outro ponto de impressão:"),
        "conflictIntro"));
    body->addSpacing(8);
    // All lines share one wrapping paragraph, joined by line breaks; an empty list leaves it
    // blank.
    body->addWidget(
        PrinterDialogFrame::paragraph(this, lines.join(QLatin1Char('\n')), "conflictLines"));
    body->addSpacing(8);
    body->addWidget(PrinterDialogFrame::paragraph(
        this, QStringLiteral("Deseja continuar assim mesmo?"), "conflictQuestion"));
    body->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("dialogCancel"));
    cancel->setProperty("themeRole", QStringLiteral("textButton"));
    auto* go = new QPushButton(QStringLiteral("Continuar"), this);
    go->setObjectName(QStringLiteral("dialogConfirm"));
    go->setProperty("themeRole", QStringLiteral("primaryButton"));
    for (QPushButton* b : {cancel, go}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(38);
        actions->addWidget(b);
    }
    connect(cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this, false); });
    connect(go, &QPushButton::clicked, this, [this] { Navigation::closeView(this, true); });
    column->addLayout(actions);
}

PrintPointConflictDialog::~PrintPointConflictDialog() = default;

QSize PrintPointConflictDialog::sizeHint() const {
    // The wrapped height at 480 wide plus 40, capped at 520: 300 gives 340, while 600 would give
    // 640 and is cut to 520, leaving the body to scroll.
    return {480, std::min(520, layout()->totalHeightForWidth(480) + 40)};
}

QCoro::Task<bool> PrintPointConflictDialog::ask(QStringList lines) {
    // The factory holds its own copy of the lines, so it does not matter when the navigator calls
    // it.
    ViewFactory factory = [lines] { return new PrintPointConflictDialog(lines); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, std::move(factory));
    const QVariant answer = co_await std::move(shown);
    co_return answer.isValid() && answer.toBool();
}

void PrintPointConflictDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Navigation::closeView(this, false);
        return;
    }
    QWidget::keyPressEvent(event);
}
