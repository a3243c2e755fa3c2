/*
 * Shows which password rules the current password meets, as a grid of icon and text pairs. The
 * labels are made once; refresh() reads the controller's rules and recolours them. It is not
 * connected to the controller, so its owner calls it after the password changes.
 */
#include "features/auth/widgets/pass_view_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>

#include "features/auth/controllers/auth_controller.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The order must match that of rulesOf(), because refresh() pairs the two by index. A new rule
// needs an entry in both.
const char* const ruleKeys[] = {"8_or_more_character", "1_number", "1_upper_case", "1_lower_case",
                                "1_special_character"};

QList<bool> rulesOf(const PasswordRules& rules) {
    return {rules.hasEightCharacters, rules.hasNumber, rules.hasUpperCase, rules.hasLowerCase,
            rules.hasSpecialCharacter};
}

// Qt evaluates property selectors when a widget is polished. Without the unpolish and polish, a
// label already styled would keep the colours of its old role.
void polish(QLabel* label, const char* role) {
    label->setProperty("themeRole", QString::fromLatin1(role));
    label->style()->unpolish(label);
    label->style()->polish(label);
}

}  // namespace

PassViewWidget::PassViewWidget(const AuthController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("passView"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 5, 0, 5);
    grid->setHorizontalSpacing(5);
    int i = 0;
    for (const char* key : ruleKeys) {
        auto* icon = new QLabel(this);
        icon->setFont(AppFonts::iconFont(12));
        auto* text = new QLabel(Messages::text(QString::fromLatin1(key)), this);
        text->setObjectName(QStringLiteral("passRule_") + QString::fromLatin1(key));
        text->setFont(robotoRegular(12));
        // Three rules to a row, each taking two columns: rule 4 gets row 1, with its icon in
        // column 2 and its text in column 3.
        grid->addWidget(icon, i / 3, (i % 3) * 2);
        grid->addWidget(text, i / 3, (i % 3) * 2 + 1);
        _icons.append(icon);
        _texts.append(text);
        ++i;
    }
    // The rules fill columns 0 to 5; the empty column 6 takes the spare width and keeps them
    // together on the left.
    grid->setColumnStretch(6, 1);
    refresh();
}

PassViewWidget::~PassViewWidget() = default;

void PassViewWidget::refresh() {
    const QList<bool> done = rulesOf(_controller.passwordRules());
    for (qsizetype i = 0; i < done.size(); ++i) {
        _icons[i]->setText(done[i] ? MaterialIcons::check : MaterialIcons::close);
        polish(_icons[i], done[i] ? "successText" : "error");
        polish(_texts[i], done[i] ? "successText" : "error");
        // Kept on the label for shownDone(), which thus reports what is displayed rather than what
        // the controller holds by then.
        _texts[i]->setProperty("done", done[i]);
    }
}

QList<bool> PassViewWidget::shownDone() const {
    QList<bool> out;
    for (const QLabel* text : _texts) out.append(text->property("done").toBool());
    return out;
}
