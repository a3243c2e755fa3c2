/*
 * Builds the small label, hint and row widgets that the form's sections are put together from.
 * Each widget comes back without a parent, so the caller holds it until a layout or parent takes
 * it over. Margins and spacing are set here, while colours are left to the "themeRole" property.
 */
#include "features/product_form/screens/product_form_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "util/messages.h"

namespace ProductFormLayout {

QString text(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

QLabel* note(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    note->setProperty("themeRole", QStringLiteral("hint"));
    return note;
}

QWidget* fieldLabel(const QString& text, bool isRequired) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(text);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    layout->addWidget(label);
    if (isRequired) {
        auto* mark = new QLabel(QStringLiteral("*"));
        mark->setProperty("themeRole", QStringLiteral("accentIcon"));
        layout->addWidget(mark);
    }
    // The stretch takes up the spare width, so the label and its mark stay together at the left
    // edge.
    layout->addStretch(1);
    return row;
}

QWidget* pairRow(QWidget* left, QWidget* right) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Equal stretch factors: a 212 px row less the 12 px gap gives each side 100 px, minimum
    // widths permitting.
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

QWidget* labelled(const QString& label, QWidget* control, bool required) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(fieldLabel(label, required));
    layout->addWidget(control);
    return box;
}

}  // namespace ProductFormLayout
