/*
 * Builds the inside of a cancellation dialog and switches what it shows. build lays out a head, a
 * stacked body with three pages, a button row and a hidden spinner, then returns plain pointers to
 * them; the widgets belong to the dialog through Qt parentage, so the struct must not be used
 * after the dialog is gone. The other methods work on those pointers and need build to have run:
 * showFace picks the page, showButtonSpinner swaps buttons and spinner, and clearRows empties the
 * list that the dialog fills.
 */
#include "features/order/widgets/cancellation_dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/dialog_frame.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

// The layout does the centring, so the box can be stretched to any size while the indicator stays
// in its middle.
QWidget* centredProgress(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new CircularProgressWidget(box), 0, Qt::AlignCenter);
    return box;
}

}  // namespace

CancellationDialogParts CancellationDialogParts::build(QWidget* dialog, const char* objectName,
                                                       const QString& headText,
                                                       std::function<void()> onCancel,
                                                       std::function<void()> onSubmit) {
    CancellationDialogParts parts;
    QVBoxLayout* column = DialogFrame::setUp(dialog, objectName);

    parts.head = new QLabel(headText, dialog);
    parts.head->setObjectName(QStringLiteral("cancellationHead"));
    parts.head->setProperty("themeRole", QStringLiteral("bodyText"));
    parts.head->setFont(robotoMedium(16));
    parts.head->setAlignment(Qt::AlignCenter);
    parts.head->setWordWrap(true);
    // Plain text keeps Qt from reading markup characters in the text as rich text.
    parts.head->setTextFormat(Qt::PlainText);
    column->addWidget(parts.head);
    column->addSpacing(16);

    parts.body = new QStackedWidget(dialog);
    parts.body->setObjectName(QStringLiteral("cancellationBody"));
    // The pages must be added in the order of BodyFace, progress 0, message 1, reasons 2, because
    // showFace and face convert between the enum and the page index.
    parts.body->addWidget(centredProgress(parts.body));
    parts.message = new QLabel(parts.body);
    parts.message->setObjectName(QStringLiteral("cancellationMessage"));
    parts.message->setProperty("themeRole", QStringLiteral("bodyText"));
    parts.message->setFont(robotoRegular(14));
    parts.message->setAlignment(Qt::AlignCenter);
    parts.message->setWordWrap(true);
    parts.message->setTextFormat(Qt::PlainText);
    parts.body->addWidget(parts.message);
    auto* scroll = new QScrollArea(parts.body);
    scroll->setObjectName(QStringLiteral("cancellationReasons"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    parts.rows = new QVBoxLayout(list);
    parts.rows->setContentsMargins(0, 0, 0, 0);
    parts.rows->setSpacing(0);
    // The trailing stretch pushes the rows to the top of a tall body. Rows have to be inserted
    // before it, and clearRows counts on it being the last item.
    parts.rows->addStretch(1);
    scroll->setWidget(list);
    // The dialog's own surface shows through; setWidget turns filling on.
    list->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    parts.body->addWidget(scroll);
    column->addWidget(parts.body, 1);
    column->addSpacing(16);

    parts.buttons = new QWidget(dialog);
    parts.buttons->setObjectName(QStringLiteral("cancellationButtons"));
    auto* row = new QHBoxLayout(parts.buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    parts.cancelButton = new QPushButton(Messages::text(QStringLiteral("cancel")), parts.buttons);
    parts.cancelButton->setObjectName(QStringLiteral("cancellationCancel"));
    parts.cancelButton->setProperty("themeRole", QStringLiteral("greyButton"));
    parts.cancelButton->setFont(robotoBold(14));
    parts.cancelButton->setFixedHeight(40);
    parts.cancelButton->setCursor(Qt::PointingHandCursor);
    QObject::connect(parts.cancelButton, &QPushButton::clicked, dialog,
                     [onCancel = std::move(onCancel)] { onCancel(); });
    CustomButtonWidget::Options filled;
    filled.width = 0;
    filled.height = 40;
    filled.radius = 5;
    parts.submitButton = new CustomButtonWidget(Messages::text(QStringLiteral("submit")),
                                                std::move(onSubmit), filled, parts.buttons);
    parts.submitButton->setObjectName(QStringLiteral("cancellationSubmit"));
    row->addWidget(parts.cancelButton, 1);
    row->addWidget(parts.submitButton, 1);
    column->addWidget(parts.buttons);

    parts.buttonSpinner = centredProgress(dialog);
    parts.buttonSpinner->setObjectName(QStringLiteral("cancellationSpinner"));
    // Starts hidden because the buttons are shown first; showButtonSpinner keeps the two exclusive
    // from then on.
    parts.buttonSpinner->hide();
    column->addWidget(parts.buttonSpinner);
    return parts;
}

void CancellationDialogParts::showFace(BodyFace face, const QString& text) {
    // The text matters to the message page alone; with another face it is ignored and the label
    // keeps what it had.
    if (face == BodyFace::message) message->setText(text);
    body->setCurrentIndex(int(face));
}

CancellationDialogParts::BodyFace CancellationDialogParts::face() const {
    return BodyFace(body->currentIndex());
}

void CancellationDialogParts::showButtonSpinner(bool busy) {
    buttons->setVisible(!busy);
    buttonSpinner->setVisible(busy);
}

void CancellationDialogParts::clearRows() {
    // The stretch at the end stays.
    while (rows->count() > 1) {
        // Taking item 0 moves the others down, so three rows and the stretch take three passes.
        // takeAt also hands over the layout item, which is deleted below.
        QLayoutItem* item = rows->takeAt(0);
        if (QWidget* w = item->widget()) {
            // The row may be the one whose tap is being handled, so its deletion waits for the
            // event loop. Until then it is still a child of the list and would be visible without
            // hide().
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QSize CancellationDialogParts::sizeFor(const QWidget* dialog) {
    const QWidget* area = dialog->parentWidget() ? dialog->parentWidget() : dialog->window();
    // A parent 900 high gives 540; one 300 high gives 180, which is raised to 200. A dialog
    // without a parent is its own window and gets 400.
    const int height = area && area != dialog ? int(area->height() * heightShare) : 400;
    return {dialogWidth, qMax(height, 200)};
}
