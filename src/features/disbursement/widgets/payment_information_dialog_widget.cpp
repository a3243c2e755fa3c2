/*
 * Shows the details of a single payout in a dialog column set up by DialogFrame. The constructor
 * does all the work: it adds the completed note when it applies, creates the grid, then fills four
 * rows through addRow(), which needs that grid to exist. The payout is read only during
 * construction, so a changed record needs a new dialog. The size hint asks for a very large width
 * and leaves the height to the content.
 */
#include "features/disbursement/widgets/payment_information_dialog_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_label.h"
#include "features/disbursement/helpers/payout_report_texts.h"
#include "util/messages.h"

namespace {

// Wider than any real window, so the final width comes from the limits set around the dialog and
// not from its texts.
constexpr int paymentInfoRoomyWidth = 100'000;

// A completed payout shows this heading twice, over the note and over the details; the name passed
// in tells the two labels apart.
QLabel* paymentInfoHeading(QWidget* parent, const QString& name) {
    QLabel* label = themedLabel(Messages::text(QStringLiteral("payment_information")),
                                {"bodyText", 16, QFont::Bold}, parent, name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

PaymentInformationDialogWidget::PaymentInformationDialogWidget(Disbursements payout,
                                                               QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = DialogFrame::setUp(this, "paymentInformationDialog");
    column->setSpacing(12);
    setProperty("edgeMargin", 24);
    column->addWidget(DialogFrame::closeButton(this, "paymentInfoClose"), 0, Qt::AlignRight);
    if (payout.isCompleted()) {
        column->addWidget(paymentInfoHeading(this, QStringLiteral("paymentCompletedHeading")));
        // clang-format off
        QLabel* note = themedLabel(
            Messages::text(QStringLiteral("you_payment_has_been_completed_your_will_receive_the_amount_within_7_day_please_wait_till_then")),
            {"successText", 14, QFont::Normal, TextWrap::words}, this,
            QStringLiteral("paymentCompletedNote"));
        // clang-format on
        note->setAlignment(Qt::AlignCenter);
        column->addWidget(note);
    }
    column->addWidget(paymentInfoHeading(this, QStringLiteral("paymentInfoHeading")));
    _grid = new QGridLayout;
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(10);
    column->addLayout(_grid);

    // Makes the value label for the first three rows. It wraps, so a long method name grows
    // downwards; addRow() gives it its name and alignment.
    const auto bold = [this](const QString& text) {
        return themedLabel(text, {"bodyText", 14, QFont::Bold, TextWrap::words}, this);
    };
    addRow(0, Messages::text(QStringLiteral("payment_method")),
           bold(PayoutReportTexts::methodName(payout)));
    addRow(1, Messages::text(QStringLiteral("amount")),
           bold(PayoutReportTexts::amountText(payout)));
    // A payout without an id still gets its row, with an empty value, so the status stays at index
    // 3. An id of 42 shows as "42".
    addRow(2, Messages::text(QStringLiteral("disbursement_id")),
           bold(payout.id ? QString::number(*payout.id) : QString()));
    // The status is made apart from the other values because it has a text role of its own and
    // does not wrap.
    QLabel* status = themedLabel(PayoutReportTexts::statusText(payout),
                                 {"payoutChipDone", 13, QFont::Bold}, this);
    addRow(3, Messages::text(QStringLiteral("status")), status);
}

PaymentInformationDialogWidget::~PaymentInformationDialogWidget() = default;

// QWidget's own hint comes from the layout, so the height follows the rows and the optional note
// while the width is replaced.
QSize PaymentInformationDialogWidget::sizeHint() const {
    return {paymentInfoRoomyWidth, QWidget::sizeHint().height()};
}

// The index is both the grid row and the suffix of the two names: 2 gives "paymentInfoLabel_2" and
// "paymentInfoValue_2" in row 2. Each index must be used once, or two rows would lie over each
// other in the same cells.
void PaymentInformationDialogWidget::addRow(int index, const QString& label, QLabel* value) {
    value->setObjectName(QStringLiteral("paymentInfoValue_%1").arg(index));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _grid->addWidget(themedLabel(label, {"bodyText", 14}, this,
                                 QStringLiteral("paymentInfoLabel_%1").arg(index)),
                     index, 0);
    // The alignment here places the label at the right of its cell, while the one set on the label
    // itself places the text inside it, which shows once the value wraps.
    _grid->addWidget(value, index, 1, Qt::AlignRight);
}
