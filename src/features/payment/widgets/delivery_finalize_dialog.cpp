/*
 * Asks a yes or no question and hands the answer back to an awaiting caller. ask() shows the
 * dialog through Navigation and suspends; each button closes the view with a bool, Escape closes
 * it with no value, and ask() turns that result into its own. The dialog keeps no answer itself.
 */
#include "features/payment/widgets/delivery_finalize_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/filled_colour_button.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "helper/navigation/navigation.h"
#include "theme/material_icons.h"

namespace {

// The value is read as 0xAARRGGBB, and this constructor ignores the alpha byte: an opaque red 46,
// green 125, blue 50. The icon and the confirm button share it.
const QColor finishGreen(0xFF2E7D32);

}  // namespace

DeliveryFinalizeDialog::DeliveryFinalizeDialog(const QString& text, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("deliveryFinalizeDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    auto* head = new QHBoxLayout;
    QLabel* icon = glyphLabel(MaterialIcons::checkCircle, "accentIcon", 26, this);
    // The glyph is created with the accent role, so its colour is replaced afterwards.
    setLabelColour(icon, finishGreen);
    head->addWidget(icon);
    head->addWidget(themedLabel(QStringLiteral("Finalizar pedido?"), {"bodyText", 18, QFont::Bold},
                                this, QStringLiteral("deliveryFinalizeTitle")),
                    1);
    column->addLayout(head);
    QLabel* body = themedLabel(text, {"bodyText", 15, QFont::Normal, TextWrap::words}, this,
                               QStringLiteral("deliveryFinalizeText"));
    column->addWidget(body);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    QPushButton* cancel = themedButton(QStringLiteral("Cancelar"), "textButton", this,
                                       QStringLiteral("deliveryFinalizeCancel"), 38);
    connect(cancel, &QPushButton::clicked, this,
            [this] { Navigation::closeView(this, QVariant(false)); });
    actions->addWidget(cancel);
    QPushButton* yes = filledColourButton(QStringLiteral("Finalizar"), finishGreen, this);
    yes->setObjectName(QStringLiteral("deliveryFinalizeConfirm"));
    yes->setMinimumHeight(38);
    connect(yes, &QPushButton::clicked, this,
            [this] { Navigation::closeView(this, QVariant(true)); });
    actions->addWidget(yes);
    column->addLayout(actions);
}

DeliveryFinalizeDialog::~DeliveryFinalizeDialog() = default;

QSize DeliveryFinalizeDialog::sizeHint() const {
    // The body text wraps, so the height depends on the width. It is worked out for the same 440
    // that is returned; the side margins of 24 leave 392 for the text.
    return {440, layout()->totalHeightForWidth(440)};
}

void DeliveryFinalizeDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here and not passed on, since the base class would ignore the event and
    // let it travel to the parent widget.
    if (event->key() == Qt::Key_Escape) return void(Navigation::closeView(this));
    QWidget::keyPressEvent(event);
}

QCoro::Task<bool> DeliveryFinalizeDialog::ask(QString text) {
    // The factory holds its own copy of the text and creates the dialog without a parent when it
    // is called.
    const ViewFactory factory = [text]() -> QWidget* { return new DeliveryFinalizeDialog(text); };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // "Finalizar" gives true and "Cancelar" false; a close without a value gives an invalid
    // variant, which also counts as false.
    co_return answer.isValid() && answer.toBool();
}
