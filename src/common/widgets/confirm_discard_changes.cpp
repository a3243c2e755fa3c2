#include "common/widgets/confirm_discard_changes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation.h"
#include "theme/app_theme.h"

namespace {

// The standard alert: title, text and two text buttons at the right.
class DiscardChangesDialog final : public QWidget {
public:
    DiscardChangesDialog() {
        setObjectName(QStringLiteral("discardChangesDialog"));
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(16);
        auto* title = new QLabel(QStringLiteral("Sair sem salvar?"), this);
        title->setObjectName(QStringLiteral("discardTitle"));
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoRegular(24));
        column->addWidget(title);
        auto* text = new QLabel(
            QStringLiteral("Você tem alterações não salvas. Se sair agora, elas serão perdidas."),
            this);
        text->setObjectName(QStringLiteral("discardText"));
        text->setProperty("themeRole", QStringLiteral("bodyText"));
        text->setFont(robotoRegular(14));
        text->setWordWrap(true);
        column->addWidget(text);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* keep = new QPushButton(QStringLiteral("Continuar editando"), this);
        keep->setObjectName(QStringLiteral("discardKeepEditing"));
        keep->setProperty("themeRole", QStringLiteral("textButton"));
        keep->setCursor(Qt::PointingHandCursor);
        connect(keep, &QPushButton::clicked, this, [this] { closeWith(false); });
        row->addWidget(keep);
        auto* leave = new QPushButton(QStringLiteral("Sair sem salvar"), this);
        leave->setObjectName(QStringLiteral("discardLeave"));
        leave->setProperty("themeRole", QStringLiteral("destructiveTextButton"));
        leave->setCursor(Qt::PointingHandCursor);
        connect(leave, &QPushButton::clicked, this, [this] { closeWith(true); });
        row->addWidget(leave);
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

QCoro::Task<bool> confirmDiscardChanges() {
    ViewFactory factory = []() -> QWidget* { return new DiscardChangesDialog; };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // Closed any other way (the shade, no navigator) counts as staying.
    co_return answer.isValid() && answer.toBool();
}
