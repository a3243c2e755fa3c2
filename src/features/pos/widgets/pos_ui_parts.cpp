/*
 * Builds the small widgets the order-taking views have in common and asks for a quantity in a
 * dialog. Most helpers return a child of the parent passed in, already styled through its
 * `themeRole` property, so the caller only has to place it. The quantity prompt has two halves:
 * one builds the dialog, whose buttons close it through the navigator, and the other awaits that
 * closing and turns the answer into an optional number.
 */
#include "features/pos/widgets/pos_ui_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/dialog_frame.h"
#include "features/pos/helpers/customization_state.h"
#include "helper/navigation/navigation.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace PosUiParts {

QString text(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// The font's own family stays first and the icon family comes second, so Qt takes from the icon
// font only the glyphs the text font lacks.
QFont withMarks(QFont font) {
    font.setFamilies({font.family(), AppFonts::iconFamily});
    return font;
}

// Joins the two parts without checking either: base "B" and picture "a.png" give "B/a.png". With
// no configuration or no base address the result starts at the slash, and a product without a
// picture ends in it.
QString productImageAddress(const Product& product) {
    const ConfigModel* config = ServerConfig::current();
    const QString base = config && config->baseUrls
                             ? config->baseUrls->productImageUrl.value_or(QString())
                             : QString();
    return base + QLatin1Char('/') + product.image.value_or(QString());
}

QWidget* productImage(const Product& product, int size, QWidget* parent) {
    auto* image = new CustomImageWidget(productImageAddress(product), size, size, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, parent);
    image->setFixedSize(size, size);
    return image;
}

// Hands back two things: the panel as the result, and its layout through `column`, which is
// overwritten. The sheet must not have a layout yet, since this sets one. The handle is already
// the first item, so whatever the caller adds lands below it.
QFrame* sheetPanel(QWidget* sheet, const char* objectName, QVBoxLayout*& column) {
    sheet->setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height and pushes the panel to the bottom edge; the translucent
    // sheet leaves the area above it see-through.
    outer->addStretch(1);
    auto* panel = new QFrame(sheet);
    panel->setObjectName(QString::fromLatin1(objectName));
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(8);
    auto* handle = new QFrame(panel);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    return panel;
}

QToolButton* miniButton(const QString& glyph, const QString& objectName, QWidget* parent,
                        std::function<void()> onTap) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(20));
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    // The button is also the context object, so the connection and the stored callback go away
    // with it.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}

QLabel* mutedText(const QString& text, QWidget* parent, int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    // Plain text keeps names or notes with "<" or "&" in them from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(robotoRegular(pixelSize));
    return label;
}

namespace {

// The dialog is created without a parent and handed to whoever called the factory. Its object
// names are fixed, so they can be used to find the controls.
QWidget* quantityDialog(int current) {
    auto* dialog = new QWidget;
    QVBoxLayout* column = DialogFrame::setUp(dialog, "quantityPrompt");
    column->addWidget(DialogFrame::title(dialog, QStringLiteral("Quantidade")));
    auto* field = new QLineEdit(QString::number(current), dialog);
    field->setObjectName(QStringLiteral("quantityPromptField"));
    field->setAlignment(Qt::AlignCenter);
    // Digits only, so neither a sign nor a decimal mark can be typed. An empty field also matches,
    // so Enter still works there and `quantityFromText` has to deal with empty text and with very
    // long numbers.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), dialog);
    cancel->setObjectName(QStringLiteral("quantityPromptCancel"));
    cancel->setProperty("themeRole", QStringLiteral("textButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("quantityPromptOk"));
    ok->setProperty("themeRole", QStringLiteral("primaryButton"));
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
    // OK and Enter share this, so both read the field at the moment of closing.
    const auto accept = [dialog, field] {
        Navigation::closeView(dialog, CustomizationState::quantityFromText(field->text()));
    };
    QObject::connect(ok, &QPushButton::clicked, dialog, accept);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, accept);
    // Closes without a value, which `askQuantity` reports as none.
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog); });
    field->setFocus();
    // With the old number selected, typing replaces it: 3 followed by the key 5 gives 5, not 35.
    field->selectAll();
    return dialog;
}

}  // namespace

QCoro::Task<std::optional<int>> askQuantity(int current) {
    // The task is made in a statement of its own, so the temporary lambda is gone before the
    // coroutine suspends.
    QCoro::Task<QVariant> shown =
        Navigation::showView(ViewKind::dialog, [current] { return quantityDialog(current); });
    const QVariant answer = co_await std::move(shown);
    // Only an answer that really holds an int counts. Testing the type rather than the value keeps
    // a typed 0 apart from a cancelled prompt.
    if (answer.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return answer.toInt();
}

}  // namespace PosUiParts
