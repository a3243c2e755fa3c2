#include "features/device_session/widgets/remove_device_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/device_session/device_session_model.h"
#include "features/device_session/device_session_texts.h"
#include "helper/navigation.h"
#include "theme/app_theme.h"

namespace {

class RemoveDeviceDialog final : public QWidget {
public:
    explicit RemoveDeviceDialog(const DeviceSessionModel& session) {
        setObjectName(QStringLiteral("removeDeviceDialog"));
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(16);
        auto* title = new QLabel(QStringLiteral("Remover dispositivo"), this);
        title->setObjectName(QStringLiteral("removeDeviceTitle"));
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoRegular(22));
        column->addWidget(title);
        auto* text = new QLabel(DeviceSessionTexts::removalQuestion(session), this);
        text->setObjectName(QStringLiteral("removeDeviceText"));
        text->setProperty("themeRole", QStringLiteral("bodyText"));
        text->setTextFormat(Qt::PlainText);
        text->setFont(robotoRegular(14));
        text->setWordWrap(true);
        column->addWidget(text);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
        cancel->setObjectName(QStringLiteral("removeDeviceCancel"));
        cancel->setProperty("themeRole", QStringLiteral("textButton"));
        cancel->setCursor(Qt::PointingHandCursor);
        connect(cancel, &QPushButton::clicked, this, [this] { closeWith(false); });
        row->addWidget(cancel);
        auto* remove = new QPushButton(QStringLiteral("Remover"), this);
        remove->setObjectName(QStringLiteral("removeDeviceConfirm"));
        remove->setProperty("themeRole", QStringLiteral("destructiveTextButton"));
        remove->setCursor(Qt::PointingHandCursor);
        connect(remove, &QPushButton::clicked, this, [this] { closeWith(true); });
        row->addWidget(remove);
        column->addLayout(row);
    }

    QSize sizeHint() const override { return {420, layout()->totalHeightForWidth(420)}; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return closeWith(false);
        QWidget::keyPressEvent(event);
    }

private:
    void closeWith(bool answer) {
        if (auto* navigator = Navigation::navigator()) navigator->closeView(this, answer);
    }
};

}  // namespace

QWidget* createRemoveDeviceDialog(const DeviceSessionModel& session) {
    return new RemoveDeviceDialog(session);
}

QCoro::Task<bool> confirmDeviceRemoval(DeviceSessionModel session) {
    ViewFactory factory = [session]() -> QWidget* { return createRemoveDeviceDialog(session); };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    co_return answer.isValid() && answer.toBool();
}
