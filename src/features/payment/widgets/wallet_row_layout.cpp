/*
 * Turns a prepared row face into labels under the given widget, in two columns above a divider
 * line. The wording and the tone are settled beforehand by WalletRules; only placing and styling
 * happen here.
 */
#include "features/payment/widgets/wallet_row_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "common/widgets/themed_label.h"

void layOutWalletRow(QWidget* row, const WalletRules::RowFace& face, bool showDivider) {
    // The row must not have a layout yet, because Qt does not replace an existing one.
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(
        themedLabel(face.amount, {"bodyText", 16, QFont::Bold}, row, QStringLiteral("rowAmount")));
    left->addWidget(themedLabel(face.detail, {"disabledText", 13, QFont::Normal}, row,
                                QStringLiteral("rowDetail")));
    // The stretch gives spare width to the left column, which pushes the right one to the edge.
    line->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(
        themedLabel(face.time, {"bodyText", 13, QFont::Normal}, row, QStringLiteral("rowTime")), 0,
        Qt::AlignRight);
    QLabel* status = themedLabel(face.status, {WalletRules::toneRole(face.tone), 14, QFont::Medium},
                                 row, QStringLiteral("rowStatus"));
    // A hidden label takes no room in the layout, but can still be found by its name.
    status->setVisible(!face.status.isEmpty());
    right->addWidget(status, 0, Qt::AlignRight);
    line->addLayout(right);
    column->addLayout(line);
    auto* divider = new QFrame(row);
    divider->setObjectName(QStringLiteral("rowDivider"));
    // The pixel of height stays even when the divider is not drawn, so both kinds of row measure
    // the same.
    divider->setFixedHeight(1);
    divider->setProperty("themeRole", showDivider ? QStringLiteral("disabledDivider") : QString());
    divider->setProperty("drawn", showDivider);
    column->addWidget(divider);
}
