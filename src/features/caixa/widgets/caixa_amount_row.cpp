/*
 * Builds one summary row as a plain widget with two themed labels side by side.
 */
#include "features/caixa/widgets/caixa_amount_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/widgets/themed_label.h"

QWidget* caixaAmountRow(const QString& text, const QString& amount, bool bold,
                        const char* amountRole, QWidget* parent, const QString& objectName) {
    auto* row = new QWidget(parent);
    // An empty name, the default, leaves the row unnamed.
    if (!objectName.isEmpty()) row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
    QLabel* left = themedLabel(text, {"bodyText", 14, weight, TextWrap::words}, row,
                               QStringLiteral("rowLabel"));
    QLabel* right = themedLabel(amount, {amountRole, 14, weight}, row, QStringLiteral("rowAmount"));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label takes the spare width and may wrap, while the amount keeps its own width at the
    // right edge.
    layout->addWidget(left, 1);
    layout->addWidget(right);
    return row;
}
