/*
 * Draws a saved payout method as a card and passes its two actions on to callbacks. The
 * constructor decides between the default tag and the make-default button, and that choice is
 * fixed for the card's life. For a method that is not the default, setDefaultInProgress() swaps
 * the button's text for the spinner and back, and showsSpinner() reports which is showing. The
 * card sends no request and does not change the method itself.
 */
#include "features/disbursement/widgets/saved_method_card_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/themed_label.h"
#include "features/disbursement/helpers/withdraw_method_rules.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int makeDefaultSpinnerSide = 18;
constexpr int makeDefaultButtonHeight = 30;

// With the Ignored policy the layout disregards the text's width, so a long name or value is cut
// to the room there is and cannot widen the card. Such a label needs a stretch in its row, as it
// asks for no width of its own.
QLabel* elidedMethodLabel(QLabel* label) {
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

SavedMethodCardWidget::SavedMethodCardWidget(const Methods& method,
                                             std::function<void()> onMakeDefault,
                                             std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent) {
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(elidedMethodLabel(themedLabel(
                          Messages::text(QStringLiteral("payment_method")) + QStringLiteral(" : ") +
                              method.methodName.value_or(QString()),
                          {"bodyText", 14, QFont::Bold}, this, QStringLiteral("methodName"))),
                      1);
    // A default method gets the tag only, so _makeDefault and _spinner stay null;
    // makeDefaultButton() then returns null and the methods below test for it.
    if (method.isDefaultMethod()) {
        header->addWidget(themedLabel(Messages::text(QStringLiteral("default_method")),
                                      {"defaultMethodTag", 12, QFont::Medium}, this,
                                      QStringLiteral("defaultTag")));
    } else {
        _makeDefault = new QPushButton(Messages::text(QStringLiteral("make_default")), this);
        _makeDefault->setObjectName(QStringLiteral("makeDefaultButton"));
        _makeDefault->setProperty("themeRole", QStringLiteral("outlinedButton"));
        // Text and font must both be set before the width is measured below, because the size hint
        // is worked out from them.
        _makeDefault->setFont(robotoMedium(12));
        _makeDefault->setCursor(Qt::PointingHandCursor);
        _makeDefault->setFixedHeight(makeDefaultButtonHeight);
        // The spinner takes the label's place without the button changing its width.
        _makeDefault->setMinimumWidth(_makeDefault->sizeHint().width());
        // The lambda keeps its own copy of the callback, and passing this as the context ends the
        // connection with the card. An empty callback makes the click do nothing.
        connect(_makeDefault, &QPushButton::clicked, this, [onMakeDefault] {
            if (onMakeDefault) onMakeDefault();
        });
        // A layout on the button itself keeps the spinner centred whatever width the button gets.
        auto* inside = new QHBoxLayout(_makeDefault);
        inside->setContentsMargins(0, 0, 0, 0);
        _spinner = new CircularProgressWidget(_makeDefault);
        _spinner->setObjectName(QStringLiteral("makeDefaultSpinner"));
        _spinner->setFixedSize(makeDefaultSpinnerSide, makeDefaultSpinnerSide);
        // Hidden from the start, since the card opens with the label showing;
        // setDefaultInProgress(true) reveals it.
        _spinner->hide();
        inside->addWidget(_spinner, 0, Qt::AlignCenter);
        header->addWidget(_makeDefault);
    }
    column->addLayout(header);
    column->addWidget(horizontalDivider(this));

    auto* body = new QHBoxLayout;
    auto* values = new QVBoxLayout;
    values->setSpacing(4);
    // A method without fields is treated as an empty list, so the card then has no value lines but
    // keeps its delete mark.
    const QList<SavedMethod::MethodFields> fields =
        method.methodFields.value_or(QList<SavedMethod::MethodFields>());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addWidget(themedLabel(
            WithdrawMethodRules::userInputTitle(fields.at(i).userInput.value_or(QString())) +
                QStringLiteral(" :  "),
            {"disabledText", 13}, this));
        // The suffix counts from 0 in list order, so the third field's value is "methodValue_2".
        // Absent data leaves an empty value after the title.
        line->addWidget(elidedMethodLabel(themedLabel(fields.at(i).userData.value_or(QString()),
                                                      {"bodyText", 13, QFont::Bold}, this,
                                                      QStringLiteral("methodValue_%1").arg(i))),
                        1);
        values->addLayout(line);
    }
    body->addLayout(values, 1);
    _delete = new QToolButton(this);
    _delete->setObjectName(QStringLiteral("deleteMethodButton"));
    _delete->setProperty("themeRole", QStringLiteral("errorIconButton"));
    _delete->setText(MaterialIcons::bin);
    _delete->setFont(AppFonts::iconFont(22));
    _delete->setCursor(Qt::PointingHandCursor);
    connect(_delete, &QToolButton::clicked, this, [onDelete] {
        if (onDelete) onDelete();
    });
    // Bottom alignment keeps the mark level with the last value when there are several lines.
    body->addWidget(_delete, 0, Qt::AlignBottom);
    column->addLayout(body);
}

SavedMethodCardWidget::~SavedMethodCardWidget() = default;

void SavedMethodCardWidget::setDefaultInProgress(bool inProgress) {
    // The card of a default method has nothing to switch, so the call is ignored there. The
    // spinner is created together with the button, so this one test covers both.
    if (!_makeDefault) return;
    _makeDefault->setText(inProgress ? QString() : Messages::text(QStringLiteral("make_default")));
    _spinner->setVisible(inProgress);
}

// isHidden() tells whether the spinner itself was hidden, whereas isVisible() would also be false
// while the card or its window is not on screen yet.
bool SavedMethodCardWidget::showsSpinner() const {
    return _spinner && !_spinner->isHidden();
}
