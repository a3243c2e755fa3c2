/*
 * Lays out one message of a chat. The constructor first decides whose message it is, and that
 * choice sets the side, the name, the photo's base address, the text's look, the grid's filling
 * order and whether there is a tick. Images are laid out by imageGrid, which installs this widget
 * as their event filter; eventFilter then opens a tapped image in ImageDialogWidget. The bubble
 * keeps no copy of the message, so a change such as its being seen needs a new bubble.
 */
#include "features/chat/widgets/message_bubble_widget.h"

#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "features/chat/helpers/conversation_rules.h"
#include "features/chat/widgets/image_dialog_widget.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int bubblePhotoSize = 36;
constexpr int bubbleImageSize = 90;
constexpr int bubbleTextWidth = 520;

// Points into the current configuration and is not owned by the caller; it is meant for use at
// once, not for keeping. Null when there is no configuration or it has no base addresses.
const BaseUrls* chatBaseUrls() {
    const ConfigModel* config = ServerConfig::current();
    return config && config->baseUrls ? &*config->baseUrls : nullptr;
}

// A missing or unreadable date gives an empty text, so the time label is still there but blank.
QString bubbleSentAt(const std::optional<QString>& createdAt) {
    if (!createdAt) return {};
    QDateTime when = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (!when.isValid()) return {};
    return DateConverter::localDateToIsoStringAMPM(when);
}

QLabel* bubbleSmallText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoRegular(11));
    return label;
}

CustomImageWidget* bubblePhoto(const QString& address, QWidget* parent) {
    auto* image = new CustomImageWidget(address, bubblePhotoSize, bubblePhotoSize, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, parent);
    image->setObjectName(QStringLiteral("messagePhoto"));
    image->setCircular(true);
    return image;
}

}  // namespace

// With no configuration the base is passed on as empty, and imageAddress decides the result.
QString MessageBubbleWidget::chatImageAddress(const QString& file) {
    const BaseUrls* urls = chatBaseUrls();
    return ConversationRules::imageAddress(urls ? urls->chatImageUrl : std::nullopt, file);
}

MessageBubbleWidget::MessageBubbleWidget(const Message& message,
                                         const std::optional<User>& otherParty,
                                         const std::optional<User>& restaurant, UserType kind,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("messageBubble"));
    // When the other party is unknown, the message counts as the restaurant's and goes to the end
    // side.
    _otherPartys = otherParty && message.senderId == otherParty->id;
    // Both choices are existing optionals of the same type, so the reference binds to the caller's
    // object without a copy. It may be empty, which is why name and photo check it below.
    const std::optional<User>& side = _otherPartys ? otherParty : restaurant;
    const BaseUrls* urls = chatBaseUrls();
    std::optional<QString> photoBase;
    if (urls) {
        if (!_otherPartys)
            photoBase = urls->vendorImageUrl;
        else
            photoBase =
                kind == UserType::customer ? urls->customerImageUrl : urls->deliveryManImageUrl;
    }
    const Qt::Alignment along = _otherPartys ? Qt::AlignLeft : Qt::AlignRight;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(4);
    _name = new QLabel(side ? side->fullName() : QString(), this);
    _name->setObjectName(QStringLiteral("messageName"));
    _name->setProperty("themeRole", QStringLiteral("bodyText"));
    _name->setFont(robotoMedium(13));
    column->addWidget(_name, 0, along);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* content = new QVBoxLayout();
    content->setSpacing(6);
    // The other party's empty text still has its bubble; the restaurant's shows none.
    const bool textShows = message.message && (_otherPartys || !message.message->isEmpty());
    if (textShows) {
        _text = new QLabel(*message.message, this);
        _text->setObjectName(QStringLiteral("messageText"));
        _text->setProperty("themeRole", _otherPartys ? QStringLiteral("chatBubbleOther")
                                                     : QStringLiteral("chatBubbleOwn"));
        _text->setFont(robotoRegular(14));
        _text->setWordWrap(true);
        _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        _text->setContentsMargins(12, 8, 12, 8);
        // A wrapping label would take its narrowest width: a short message keeps one line.
        const int natural = _text->fontMetrics().horizontalAdvance(*message.message) + 26;
        // The 26 covers the 12 pixel margins on both sides and 2 to spare. A text 100 wide gets a
        // minimum of 126 and stays on one line; one 900 wide is held to 520 and wraps. The font
        // has to be set before the text is measured.
        _text->setMinimumWidth(qMin(natural, bubbleTextWidth));
        _text->setMaximumWidth(bubbleTextWidth);
        content->addWidget(_text, 0, along);
    }
    if (message.file && !message.file->isEmpty())
        content->addWidget(imageGrid(*message.file, !_otherPartys), 0, along);
    auto* picture = bubblePhoto(
        ConversationRules::imageAddress(photoBase, side ? side->image : std::nullopt), this);
    // The stretch lies on the far side of the row and pushes photo and content to the sender's
    // side; the photo is level with the content's top for the other party and with its bottom for
    // the restaurant.
    if (_otherPartys) {
        row->addWidget(picture, 0, Qt::AlignTop);
        row->addLayout(content);
        row->addStretch(1);
    } else {
        row->addStretch(1);
        row->addLayout(content);
        row->addWidget(picture, 0, Qt::AlignBottom);
    }
    column->addLayout(row);

    if (!_otherPartys) {
        // Only the value 1 counts as seen.
        const bool seen = message.isSeen == 1;
        _tick = new QLabel(seen ? MaterialIcons::doneAll : MaterialIcons::done, this);
        _tick->setObjectName(QStringLiteral("messageTick"));
        _tick->setProperty("themeRole",
                           seen ? QStringLiteral("primaryText") : QStringLiteral("disabledText"));
        _tick->setFont(AppFonts::iconFont(14));
        column->addWidget(_tick, 0, along);
    }
    _time = bubbleSmallText(bubbleSentAt(message.createdAt), "messageTime", this);
    column->addWidget(_time, 0, along);
}

MessageBubbleWidget::~MessageBubbleWidget() = default;

QString MessageBubbleWidget::nameText() const {
    return _name->text();
}

QString MessageBubbleWidget::timeText() const {
    return _time->text();
}

// Lays the files out three to a row and adds each image to _images in the files' order, whichever
// corner the grid fills from.
QWidget* MessageBubbleWidget::imageGrid(const QStringList& files, bool fromEndCorner) {
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("messageImages"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Rounds up to whole rows: 3 files give 5 / 3 = 1 row, 4 files give 6 / 3 = 2.
    const int rows = static_cast<int>((files.size() + 2) / 3);
    for (int i = 0; i < files.size(); ++i) {
        auto* image =
            new CustomImageWidget(chatImageAddress(files[i]), bubbleImageSize, bubbleImageSize,
                                  BoxFit::cover, CustomImageWidget::defaultPlaceholder, grid);
        image->setObjectName(QStringLiteral("messageImage"));
        image->setCursor(Qt::PointingHandCursor);
        // Sends the image's events through eventFilter first, which is how a tap on it is noticed.
        image->installEventFilter(this);
        // The restaurant's grid fills from its lower end corner: the first image lowest at the
        // end side, rows growing upwards.
        const int row = fromEndCorner ? rows - 1 - i / 3 : i / 3;
        // With 4 files filled from the end corner, image 0 lands at row 1, column 2, image 2 at
        // row 1, column 0, and image 3 starts the upper row at row 0, column 2.
        const int col = fromEndCorner ? 2 - i % 3 : i % 3;
        layout->addWidget(image, row, col);
        _images.append(image);
    }
    return grid;
}

// Acts on the release of the left button over one of this bubble's own images; everything else
// goes to the base class and on to the image as usual.
bool MessageBubbleWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* image = qobject_cast<CustomImageWidget*>(watched);
        // Valid only because the event type was checked above; the pointer is not used for other
        // events.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (image && _images.contains(image) && mouse->button() == Qt::LeftButton) {
            // An event filter must answer at once, so the dialog's task runs detached instead of
            // being awaited.
            runDetached(ImageDialogWidget::open(image->image()), QStringLiteral("imagem"));
            // The release is used up here and does not reach the image or its parents.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
