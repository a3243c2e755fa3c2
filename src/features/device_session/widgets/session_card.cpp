/*
 * Draws one session as a row: a platform tile, a column with the name, the badge and the details
 * that are known, and a remove button. The constructor copies the session and lays everything out
 * once; there is no way to update a card, so a changed session needs a new one. A click on the
 * button starts a detached coroutine that asks first and then calls the controller. That coroutine
 * works on its own copy of the session, because the card may be deleted while the question is
 * open.
 */
#include "features/device_session/widgets/session_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "features/device_session/device_session_controller.h"
#include "features/device_session/device_session_texts.h"
#include "features/device_session/widgets/remove_device_dialog.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

QLabel* sessionCardLabel(const QString& text, const QString& role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", role);
    return label;
}

// A small icon and one line of text, cut with an ellipsis when it does not fit.
class SessionInfoRow final : public QWidget {
public:
    SessionInfoRow(const QString& icon, const QString& text, const QString& name, QWidget* parent)
        : QWidget(parent), _text(text) {
        setObjectName(name);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* glyph = sessionCardLabel(icon, QStringLiteral("secondaryText"), this);
        glyph->setFont(AppFonts::iconFont(14));
        row->addWidget(glyph);
        _label = sessionCardLabel(text, QStringLiteral("secondaryText"), this);
        _label->setObjectName(name + QStringLiteral("Text"));
        _label->setFont(robotoRegular(12));
        // The ignored size policy keeps the text's own length out of the layout: the label takes
        // the width that is left, but at least 20 pixels. Without it a long address would ask for
        // its full width and the ellipsis would not come into play.
        _label->setMinimumWidth(20);
        _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(_label, 1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Cut from the full text at each resize, not from what the label shows; otherwise the end
        // lost in a narrow row would not come back when the row widens.
        _label->setText(
            _label->fontMetrics().elidedText(_text, Qt::ElideRight, qMax(0, _label->width())));
    }

private:
    // The uncut text; the label holds only the part that fits.
    QString _text;
    QLabel* _label = nullptr;
};

}  // namespace

SessionCard::SessionCard(DeviceSessionModel session, DeviceSessionController& controller,
                         QDateTime now, QWidget* parent)
    : QWidget(parent), _session(std::move(session)), _controller(controller) {
    setObjectName(QStringLiteral("sessionCard"));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);

    // From here on the record is read from _session, since the parameter has been moved into it.
    auto* tile = sessionCardLabel(DeviceSessionTexts::platformIcon(_session.platform),
                                  QStringLiteral("leadingTile"), this);
    tile->setObjectName(QStringLiteral("sessionPlatform"));
    tile->setFont(AppFonts::iconFont(24));
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(44, 44);
    row->addWidget(tile, 0, Qt::AlignTop);

    // Made without a parent; row->addLayout below takes it over. The widgets put into it get the
    // card as their parent directly.
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* firstLine = new QHBoxLayout();
    firstLine->setSpacing(8);
    const QString name = DeviceSessionTexts::displayName(_session);
    auto* title = sessionCardLabel(name, QStringLiteral("bodyText"), this);
    title->setObjectName(QStringLiteral("sessionName"));
    title->setFont(robotoBold(15));
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    title->setMinimumWidth(40);
    // Cut once against a fixed 600 pixels, not the card's width. It has to come after setFont,
    // because the metrics are those of the label's current font.
    title->setText(title->fontMetrics().elidedText(name, Qt::ElideRight, 600));
    firstLine->addWidget(title, 0);
    // Text and role are chosen by the same test, so they agree; a session that is not an
    // employee's gets the owner badge.
    auto* badge = sessionCardLabel(
        _session.isEmployee() ? DeviceSessionTexts::employeeBadge : DeviceSessionTexts::ownerBadge,
        _session.isEmployee() ? QStringLiteral("employeeBadge") : QStringLiteral("ownerBadge"),
        this);
    badge->setObjectName(QStringLiteral("sessionBadge"));
    badge->setFont(robotoMedium(11));
    firstLine->addWidget(badge, 0);
    // Takes up the spare width, so the badge stays next to the name instead of moving to the right
    // edge.
    firstLine->addStretch(1);
    column->addLayout(firstLine);

    const auto addRow = [this, column](const QString& icon, const QString& text,
                                       const char* rowName) {
        // Rows appear in the order of the calls below. The name also gives the inner label its
        // own: "sessionUser" makes a label called "sessionUserText".
        column->addWidget(new SessionInfoRow(icon, text, QString::fromLatin1(rowName), this));
    };
    // None and an empty string are treated alike, here and for the mail: no row, rather than an
    // icon with nothing beside it.
    if (const QString user = _session.userName.value_or(QString()); !user.isEmpty())
        addRow(MaterialIcons::person, user, "sessionUser");
    if (const QString mail = _session.userEmail.value_or(QString()); !mail.isEmpty())
        addRow(MaterialIcons::email, mail, "sessionEmail");
    if (const std::optional<QString> device = DeviceSessionTexts::deviceLine(_session))
        addRow(MaterialIcons::smartphone, *device, "sessionDevice");
    if (_session.loginAt)
        addRow(MaterialIcons::login,
               QStringLiteral("Login: ") + DeviceSessionTexts::dateTime(*_session.loginAt),
               "sessionLogin");
    // The text is worked out once from the moment passed in, so it does not age while the card
    // stands. Last seen five minutes before that moment, it reads "Último acesso: há 5 min" until
    // a new card replaces this one.
    if (_session.lastSeenAt)
        addRow(MaterialIcons::accessTime,
               QStringLiteral("Último acesso: ") +
                   DeviceSessionTexts::relativeTime(*_session.lastSeenAt, now),
               "sessionLastSeen");
    row->addLayout(column, 1);

    _remove = new QToolButton(this);
    _remove->setObjectName(QStringLiteral("sessionRemove"));
    _remove->setProperty("themeRole", QStringLiteral("destructiveIconButton"));
    _remove->setText(MaterialIcons::deleteOutline);
    _remove->setFont(AppFonts::iconFont(22));
    _remove->setToolTip(QStringLiteral("Remover dispositivo"));
    _remove->setCursor(Qt::PointingHandCursor);
    connect(_remove, &QToolButton::clicked, this, &SessionCard::confirmRemoval);
    row->addWidget(_remove, 0, Qt::AlignVCenter);
}

SessionCard::~SessionCard() = default;

namespace {

// The parameters live in the coroutine's frame, so the session stays valid after the card is gone,
// and the controller comes as a plain pointer so that nothing is reached through the card.
QCoro::Task<> removeAfterConfirmation(QPointer<SessionCard> card, DeviceSessionModel session,
                                      DeviceSessionController* controller) {
    const bool confirmed = co_await confirmDeviceRemoval(session);
    // The controller outlives the card; the card may be gone by now and is not needed.
    if (confirmed) co_await controller->deleteSession(session.deviceUuid);
    Q_UNUSED(card);
}

}  // namespace

// Returns while the question is still open. The session is copied into the coroutine by this call,
// so a rebuild that deletes the card meanwhile does not stop the removal.
void SessionCard::confirmRemoval() {
    runDetached(removeAfterConfirmation(this, _session, &_controller),
                QStringLiteral("remove device session"));
}
