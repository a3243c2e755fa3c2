/*
 * Builds a snackbar from a request: an optional icon beside a column of optional title, message
 * and, in the extended layout, a row of buttons. Actions or a close button make the layout
 * extended, which also changes the message's colour role. Colours go through styleText and
 * styleButton, where a caller's colour goes into the control's palette and a missing one becomes a
 * theme role. Presses leave as signals, so what an action does is decided by whoever listens.
 */
#include "common/widgets/app_snackbar_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

QFont weighted(int pixelSize, QFont::Weight weight) {
    QFont f = robotoRegular(pixelSize);
    f.setWeight(weight);
    return f;
}

// A caller's text colour is the control's own; without one the control takes the role.
void styleText(QWidget* control, const std::optional<QColor>& callerColor, const QString& role) {
    // Role and palette colour exclude each other here: with a caller's colour no text role is set,
    // so the role's own colour cannot compete with it.
    if (!callerColor) {
        control->setProperty("themeRole", role);
        return;
    }
    QPalette palette = control->palette();
    // foregroundRole lets one function serve both kinds of control: labels draw their text with
    // WindowText, buttons with ButtonText.
    palette.setColor(control->foregroundRole(), *callerColor);
    control->setPalette(palette);
}

// Buttons are flat either way; their text colour is the caller's or the extended layout's.
void styleButton(QAbstractButton* button, const std::optional<QColor>& callerColor) {
    styleText(button, callerColor, QStringLiteral("appSnackbarExtendedText"));
    // styleText sets no role when the caller chose a colour, so the button gets one here to keep
    // its look; without a colour it already has the extended text role.
    if (callerColor) button->setProperty("themeRole", QStringLiteral("appSnackbarButton"));
}

}  // namespace

AppSnackbarWidget::AppSnackbarWidget(const AppSnackbarRequest& request, QWidget* parent)
    : SnackbarWidget(
          parent, request.backgroundColor,
          Placement{request.snackPosition == SnackPosition::top ? Edge::top : Edge::bottom,
                    /*right=*/24, /*vertical=*/24},
          /*swipeToDismiss=*/true),
      _actions(request.effectiveActions()) {
    setObjectName(QStringLiteral("appSnackbar"));
    // With a caller's background the role is left off; that colour has already gone to the base
    // class.
    if (!request.backgroundColor) setProperty("themeRole", QStringLiteral("appSnackbar"));

    // A close button alone is enough: a request without actions but with showCloseButton set gets
    // the button row and the extended text role.
    const bool extended = !_actions.isEmpty() || request.showCloseButton;
    // Title and plain message follow the service's default colour; the extended layout's message
    // and buttons have their own unless the caller chose a colour.
    const QString messageRole =
        extended ? QStringLiteral("appSnackbarExtendedText") : QStringLiteral("appSnackbarText");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);

    // Icon and title are skipped when empty, so they leave no gap; the message label is created
    // even for an empty text.
    if (!request.icon.isEmpty()) {
        auto* icon = new QLabel(request.icon, this);
        icon->setObjectName(QStringLiteral("snackbarIcon"));
        icon->setFont(AppFonts::iconFont(24));
        styleText(icon, request.colorText, messageRole);
        row->addWidget(icon, 0, Qt::AlignTop);
    }

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    row->addLayout(column, 1);

    if (!request.title.isEmpty()) {
        auto* title = new QLabel(request.title, this);
        title->setObjectName(QStringLiteral("snackbarTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(weighted(16, QFont::ExtraBold));
        styleText(title, request.colorText, QStringLiteral("appSnackbarText"));
        column->addWidget(title);
    }

    auto* message = new QLabel(request.message, this);
    message->setObjectName(QStringLiteral("snackbarMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setFont(weighted(14, QFont::Light));
    styleText(message, request.colorText, messageRole);
    column->addWidget(message);

    // The plain layout ends with the message, without an empty button row that would add spacing
    // below it.
    if (!extended) return;

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (int i = 0; i < _actions.size(); ++i) {
        auto* button = new QPushButton(_actions[i].actionLabel, this);
        button->setObjectName(QStringLiteral("snackbarAction%1").arg(i));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(robotoMedium(14));
        styleButton(button, request.colorText);
        // The index is captured by value, as the loop variable is gone by the time of a press. It
        // matches the position in actions(), which listeners can use to find the action, and the
        // number in the object name.
        connect(button, &QPushButton::clicked, this, [this, i] { Q_EMIT actionTriggered(i); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    if (request.showCloseButton) {
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("snackbarCloseButton"));
        close->setText(MaterialIcons::close);
        close->setFont(AppFonts::iconFont(18));
        close->setToolTip(QStringLiteral("Fechar"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        styleButton(close, request.colorText);
        // Goes through the base class's dismissRequested instead of closing the widget here.
        connect(close, &QToolButton::clicked, this, &SnackbarWidget::dismissRequested);
        buttons->addWidget(close);
    }
    column->addLayout(buttons);
}

AppSnackbarWidget::~AppSnackbarWidget() = default;
