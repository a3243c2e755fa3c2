/*
 * Asks a yes-or-no question in a dialog and returns the answer as a bool to the awaiting caller.
 * ask() hands the navigator a factory for the widget and waits; the two buttons close the view
 * with true or false, and that value comes back as the result. The confirm button paints itself,
 * so that its fill and label colour can follow the colour given in the options.
 */
#include "features/order/widgets/board_confirm_dialog_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

// A button filled with the colour of the status it leads to.
class BoardFilledButton final : public QPushButton {
public:
    // The colour's alpha byte counts: 0xFF2196F3 fills solidly, while 0x002196F3 would be fully
    // transparent.
    BoardFilledButton(const QString& text, QRgb color, QWidget* parent)
        : QPushButton(text, parent), _color(QColor::fromRgba(color)) {
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(110, 40);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        // darker(115) divides the brightness by 1.15 as press feedback, for example from 230 to
        // 200. The base class is not called, so this is the only sign of a press.
        painter.fillPath(path, isDown() ? _color.darker(115) : _color);
        QFont font = this->font();
        font.setPixelSize(14);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        // Status colours range from light (amber) to dark (indigo): the label takes what reads.
        painter.setPen(AppTheme::textOn(_color));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QColor _color;
};

}  // namespace

BoardConfirmDialogWidget::BoardConfirmDialogWidget(Options options, QWidget* parent)
    : QWidget(parent) {
    setProperty("themeRole", QStringLiteral("dialog"));
    // A plain QWidget subclass does not draw a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(10);
    auto* icon = new QLabel(options.icon, this);
    icon->setFont(AppFonts::iconFont(24));
    QPalette iconPalette = icon->palette();
    iconPalette.setColor(QPalette::WindowText, QColor::fromRgba(options.color));
    icon->setPalette(iconPalette);
    auto* title = new QLabel(options.title, this);
    title->setObjectName(QStringLiteral("boardConfirmTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto* text = new QLabel(options.text, this);
    text->setObjectName(QStringLiteral("boardConfirmText"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    // With the width fixed at 420 and side margins of 24, the text has 372 pixels, so a longer one
    // wraps and adds height.
    text->setWordWrap(true);
    // Characters such as angle brackets appear as typed instead of being read as rich text.
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    _cancel = new QPushButton(options.noText, this);
    _cancel->setProperty("themeRole", QStringLiteral("textButton"));
    _cancel->setCursor(Qt::PointingHandCursor);
    _confirm = new BoardFilledButton(options.yesText, options.color, this);
    buttons->addWidget(_cancel);
    buttons->addWidget(_confirm);
    layout->addLayout(buttons);

    // The value passed to closeView() is what ask() receives.
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this, false); });
    connect(_confirm, &QPushButton::clicked, this, [this] { Navigation::closeView(this, true); });
}

BoardConfirmDialogWidget::~BoardConfirmDialogWidget() = default;

QCoro::Task<bool> BoardConfirmDialogWidget::ask(Options options) {
    ViewFactory factory = [options] { return new BoardConfirmDialogWidget(options); };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // The type is checked first because toBool() also turns non-zero numbers and many strings into
    // true; an invalid variant gives false.
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}
