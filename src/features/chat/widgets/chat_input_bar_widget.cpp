/*
 * Lets the user write a message, pick images for it and send it. The picked images, the send-ready
 * flag and the loading flag are read from the controller in refresh, which the constructor runs
 * once all child widgets exist. Typing goes the other way: textChanged holds the text to the limit
 * and flips the controller's flag when it no longer fits the text. The image button and the clear
 * marks call the controller, while the send button calls the callback given at construction. No
 * signal of the controller is connected here, so a change of its state shows at the next refresh.
 */
#include "features/chat/widgets/chat_input_bar_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/helpers/chat_input_rules.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

// Sizes the thumbnails and places their clear marks, and the strip's fixed height is derived from
// it too.
constexpr int stripImageSize = 64;
constexpr int barControlSize = 40;

// The asset drawn in one colour: the send icon follows the send-ready flag.
QIcon tintedAsset(const QString& asset, const QColor& colour) {
    // SourceIn keeps the asset's alpha and replaces its colour, so the shape stays and the fill
    // takes the given colour. An asset that cannot be loaded gives an empty icon.
    QImage image(AppAssets::path(asset));
    if (image.isNull()) return {};
    // The composition needs an alpha channel, and QPainter cannot paint on indexed formats, so the
    // image is converted whatever the asset was stored as.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// A file that cannot be read gives a null pixmap, and its place in the strip stays, so the clear
// marks keep matching the images' indexes.
QPixmap stripThumbnail(const QString& file) {
    QImageReader reader(file);
    // Applies the orientation stored in the file; without it a photo taken with a turned camera
    // would lie on its side.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    // The shorter side is scaled to 64 and the overflow is cut from the right or the bottom: a
    // 200x100 picture becomes 128x64, and its left 64 columns are kept.
    return QPixmap::fromImage(image
                                  .scaled(stripImageSize, stripImageSize,
                                          Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                  .copy(0, 0, stripImageSize, stripImageSize));
}

}  // namespace

ChatInputBarWidget::ChatInputBarWidget(ChatController* chat, std::function<void()> onSend,
                                       QWidget* parent)
    : QWidget(parent), _chat(chat) {
    setObjectName(QStringLiteral("chatInputBar"));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);

    _strip = new QScrollArea(this);
    _strip->setObjectName(QStringLiteral("chatImageStrip"));
    _strip->setFrameShape(QFrame::NoFrame);
    _strip->setWidgetResizable(true);
    _strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _strip->setFixedHeight(stripImageSize + 16);
    _stripItems = new QWidget();
    _stripLayout = new QHBoxLayout(_stripItems);
    _stripLayout->setContentsMargins(0, 0, 0, 0);
    _stripLayout->setSpacing(8);
    _strip->setWidget(_stripItems);
    _strip->hide();
    column->addWidget(_strip);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    _imageButton = new QToolButton(this);
    _imageButton->setObjectName(QStringLiteral("chatImageButton"));
    _imageButton->setProperty("themeRole", QStringLiteral("iconButton"));
    _imageButton->setIcon(QIcon(AppAssets::path(QStringLiteral("assets/image/image.png"))));
    _imageButton->setIconSize(QSize(26, 26));
    _imageButton->setFixedSize(barControlSize, barControlSize);
    _imageButton->setCursor(Qt::PointingHandCursor);
    // A click handler cannot await, so the picking task is handed to runDetached.
    connect(_imageButton, &QToolButton::clicked, this, [this] {
        if (_chat) runDetached(_chat->pickImage(), QStringLiteral("imagens da conversa"));
    });
    row->addWidget(_imageButton, 0, Qt::AlignBottom);
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("verticalDivider"));
    divider->setFixedHeight(28);
    row->addWidget(divider, 0, Qt::AlignBottom);

    _field = new QPlainTextEdit(this);
    _field->setObjectName(QStringLiteral("chatMessageField"));
    _field->setProperty("themeRole", QStringLiteral("compactInput"));
    _field->setPlaceholderText(Messages::text(QStringLiteral("type_here")));
    _field->setFont(robotoRegular(14));
    // Tab moves the focus on instead of putting a tab character into the message.
    _field->setTabChangesFocus(true);
    _field->setFixedHeight(64);
    connect(_field, &QPlainTextEdit::textChanged, this, &ChatInputBarWidget::textChanged);
    row->addWidget(_field, 1);

    _send = new QToolButton(this);
    _send->setObjectName(QStringLiteral("chatSendButton"));
    _send->setProperty("themeRole", QStringLiteral("iconButton"));
    _send->setIconSize(QSize(26, 26));
    _send->setFixedSize(barControlSize, barControlSize);
    _send->setCursor(Qt::PointingHandCursor);
    // The spinner lies on the button, which keeps taking the taps.
    _spinner = new CircularProgressWidget(_send);
    _spinner->setObjectName(QStringLiteral("chatSendSpinner"));
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    _spinner->setFixedSize(22, 22);
    // Centres the spinner by hand, since the button has no layout: (40 - 22) / 2 puts it 9 pixels
    // from the left and the top.
    _spinner->move((barControlSize - 22) / 2, (barControlSize - 22) / 2);
    _spinner->hide();
    // Calling an empty std::function throws, so a bar built without a callback ignores the click.
    connect(_send, &QToolButton::clicked, this, [send = std::move(onSend)] {
        if (send) send();
    });
    row->addWidget(_send, 0, Qt::AlignBottom);
    column->addLayout(row);
    // Must stay last: it uses the strip, the spinner and the send button created above.
    refresh();
}

ChatInputBarWidget::~ChatInputBarWidget() = default;

bool ChatInputBarWidget::showsSendSpinner() const {
    // isHidden tells the spinner's own state, so the answer holds even while the bar itself is not
    // on screen.
    return !_spinner->isHidden();
}

void ChatInputBarWidget::textChanged() {
    const QString text = _field->toPlainText();
    QString kept = ChatInputRules::cutToLimit(text);
    if (kept != text) {
        // A field already full keeps what it held, as a key pressed at the limit does nothing;
        // a longer paste is cut.
        const bool wasFull = _keptText.size() == ChatInputRules::maxMessageLength;
        if (wasFull) kept = _keptText;
        // setPlainText would emit textChanged and enter this method again before the kept text is
        // updated.
        const QSignalBlocker quiet(_field);
        _field->setPlainText(kept);
        QTextCursor cursor = _field->textCursor();
        // setPlainText puts the cursor at the start, so it is set again. With a full field whose
        // cursor stood at 100, a further key restores the old text and position 100; after a cut
        // paste the cursor goes to the end.
        cursor.setPosition(wasFull ? qMin(_keptCursor, int(kept.size())) : int(kept.size()));
        _field->setTextCursor(cursor);
    }
    // Stored after any cut, so the next change is compared with text that was within the limit.
    _keptText = kept;
    _keptCursor = _field->textCursor().position();
    // The flag is changed by a toggle, not set to a value, so it may be called only when flag and
    // text disagree; a call on every key would flip it back and forth.
    if (_chat && ChatInputRules::sendReadyNeedsToggle(kept, _chat->isSendButtonActive()))
        _chat->toggleSendButtonActivity();
}

void ChatInputBarWidget::refresh() {
    refreshStrip();
    refreshSend();
}

void ChatInputBarWidget::refreshStrip() {
    const QStringList images = _chat ? _chat->chatImages() : QStringList();
    _strip->setVisible(!images.isEmpty());
    // An unchanged list keeps its widgets, which saves reading the image files again at each
    // refresh.
    if (images == _shownImages) return;
    _shownImages = images;
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // The trailing stretch has no widget, and deleting null does nothing. Each clear button goes
    // with the label that is its parent, which is why the list of buttons is emptied next.
    while (QLayoutItem* item = _stripLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _clears.clear();
    for (int i = 0; i < images.size(); ++i) {
        auto* picture = new QLabel(_stripItems);
        picture->setObjectName(QStringLiteral("chatPickedImage"));
        picture->setFixedSize(stripImageSize, stripImageSize);
        picture->setPixmap(stripThumbnail(images[i]));
        auto* clear = new QToolButton(picture);
        clear->setObjectName(QStringLiteral("chatPickedImageClear"));
        clear->setProperty("themeRole", QStringLiteral("errorIconButton"));
        clear->setText(MaterialIcons::cancel);
        clear->setFont(AppFonts::iconFont(18));
        clear->setFixedSize(22, 22);
        clear->move(stripImageSize - 22, 0);
        clear->setCursor(Qt::PointingHandCursor);
        // The captured index is the image's place in the list shown; it stays right because a
        // changed list rebuilds the whole strip.
        connect(clear, &QToolButton::clicked, this, [this, i] {
            if (_chat) _chat->removeImage(i);
        });
        _clears.append(clear);
        _stripLayout->addWidget(picture);
    }
    // Takes up the spare width, so a few pictures stay together at the start of the strip.
    _stripLayout->addStretch(1);
}

// Loading wins over ready: the spinner then replaces the icon, whatever the flag says.
void ChatInputBarWidget::refreshSend() {
    const bool loading = _chat && _chat->isLoading();
    const bool ready = _chat && _chat->isSendButtonActive();
    _spinner->setVisible(loading);
    if (loading) {
        _send->setIcon(QIcon());
        // Forces a redraw after loading even if the ready flag is the same as before; otherwise
        // the early return below would leave the button blank.
        _iconDrawn = false;
        return;
    }
    if (_iconDrawn && ready == _looksReady) return;
    _looksReady = ready;
    _iconDrawn = true;
    _send->setIcon(
        tintedAsset(QStringLiteral("assets/image/send.png"),
                    palette().color(ready ? QPalette::Highlight : QPalette::PlaceholderText)));
}
