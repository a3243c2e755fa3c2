/*
 * Shows one chat image in a dialog with a close button above a scroll area. Callers use open,
 * which gives Navigation a factory for the widget and waits for the view; the close button asks
 * Navigation to close the view that holds this widget, and the waiting caller then goes on.
 */
#include "features/chat/widgets/image_dialog_widget.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

ImageDialogWidget::ImageDialogWidget(QString imageAddress, QWidget* parent)
    : QWidget(parent), _address(std::move(imageAddress)) {
    setObjectName(QStringLiteral("chatImageDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setProperty("edgeMargin", 40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(4);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("chatImageDialogClose"));
    close->setText(MaterialIcons::close);
    close->setFont(AppFonts::iconFont(24));
    close->setProperty("themeRole", QStringLiteral("iconButton"));
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Fechar"));
    connect(close, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    layout->addWidget(close, 0, Qt::AlignRight);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("chatImageDialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // No width or height is fixed, so the resizable scroll area decides the room the image gets.
    // It is created without a parent because setWidget below takes ownership.
    _image = new CustomImageWidget(_address, std::nullopt, std::nullopt, BoxFit::scaleDown);
    _image->setObjectName(QStringLiteral("chatImageDialogImage"));
    scroll->setWidget(_image);
    layout->addWidget(scroll, 1);
}

ImageDialogWidget::~ImageDialogWidget() = default;

QSize ImageDialogWidget::sizeHint() const {
    return {720, 640};
}

QCoro::Task<> ImageDialogWidget::open(QString imageAddress) {
    // The address is taken by value and copied into the factory, so neither the suspended
    // coroutine nor a later call of the factory depends on the caller's string.
    ViewFactory factory = [imageAddress] { return new ImageDialogWidget(imageAddress); };
    co_await Navigation::showView(ViewKind::dialog, factory);
}
