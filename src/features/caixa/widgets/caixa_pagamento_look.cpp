/*
 * Gives the payment page its per-method colours and icons and builds the widgets that use them.
 * cor and icone map a method key to its look, and the builders call cor for borders, hover tints
 * and icon colours, so a colour changed there changes everywhere in this namespace. The buttons
 * are QPushButtons with a layout of labels inside, which is why they need explicit minimum sizes
 * and labels that let the mouse through. Nothing is stored between calls, and the widgets belong
 * to the parent passed in.
 */
#include "features/caixa/widgets/caixa_pagamento_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/domain/models/carrinho_item.h"
#include "features/caixa/helpers/caixa_pagamento_rules.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace CaixaPagamentoLook {

namespace Rules = CaixaPagamentoRules;

QColor cor(const QString& metodo) {
    if (metodo == Rules::dinheiro) return QColor(0x43, 0xA0, 0x47);
    if (metodo == Rules::credito) return QColor(0x1E, 0x88, 0xE5);
    if (metodo == Rules::debito) return QColor(0x8E, 0x24, 0xAA);
    if (metodo == Rules::valeAlimentacao) return QColor(0xF5, 0x7C, 0x00);
    if (metodo == Rules::valeRefeicao) return QColor(0xFF, 0xB3, 0x00);
    if (metodo == Rules::crediario) return QColor(0xE5, 0x39, 0x35);
    if (metodo == Rules::pix) return QColor(0x00, 0x89, 0x7B);
    // A method not listed above gets grey, so an unknown key still yields a usable button.
    return QColor(0x75, 0x75, 0x75);
}

QString icone(const QString& metodo) {
    if (metodo == Rules::dinheiro) return MaterialIcons::payments;
    if (metodo == Rules::credito) return MaterialIcons::creditCard;
    if (metodo == Rules::debito) return MaterialIcons::payment;
    if (metodo == Rules::valeAlimentacao) return MaterialIcons::restaurantMenu;
    if (metodo == Rules::valeRefeicao) return MaterialIcons::restaurant;
    if (metodo == Rules::crediario) return MaterialIcons::wallet;
    if (metodo == Rules::pix) return MaterialIcons::pix;
    // The fallback is the same icon as for dinheiro; an unknown method differs from it by its grey
    // colour.
    return MaterialIcons::payments;
}

QPushButton* methodButton(const QString& text, const QString& glyph, const QString& metodo,
                          QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    const QString c = cor(metodo).name();
    // The hover fill is the method's colour at alpha 30 of 255, about 12%. HexArgb writes the
    // alpha first, as style sheets expect: #43a047 becomes #1e43a047.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; "
                       "background: transparent; }"
                       "QPushButton:hover { background: %2; }")
            .arg(c, QColor(cor(metodo).red(), cor(metodo).green(), cor(metodo).blue(), 30)
                        .name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    QLabel* icon = glyphLabel(glyph, "bodyText", 22, button);
    icon->setObjectName(QStringLiteral("metodoIcone"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(c));
    QLabel* label = themedLabel(text, {"bodyText", 13, QFont::Bold, TextWrap::words}, button);
    label->setObjectName(QStringLiteral("metodoTexto"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(label);
    // Without this the labels would receive the mouse events meant for the button under them.
    for (QLabel* l : {icon, label}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setText(QString());
    // The button's own text stays empty because the label already draws it; the accessible name
    // gives screen readers the text back.
    button->setAccessibleName(text);
    return button;
}

void sizeMethodButton(QPushButton* button, bool wide) {
    // The labels are found by the object names set in methodButton. If those names change there,
    // the fonts silently stop following the page width.
    if (auto* icon = button->findChild<QLabel*>(QStringLiteral("metodoIcone")))
        icon->setFont(AppFonts::iconFont(wide ? 22 : 30));
    if (auto* label = button->findChild<QLabel*>(QStringLiteral("metodoTexto"))) {
        // Changes a copy of the current font, so the bold weight survives and just the pixel size
        // differs.
        QFont f = label->font();
        f.setPixelSize(wide ? 13 : 15);
        label->setFont(f);
    }
    // QPushButton computes its size hint from its own text and icon and ignores the inner layout,
    // so the height must be set here to fit the two labels.
    button->setMinimumHeight(wide ? 64 : 80);
}

QWidget* entryFrame(const QString& metodo, QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setAttribute(Qt::WA_StyledBackground);
    const QColor c = cor(metodo);
    // The selector matches by object name, which is not set here: the caller must name the frame
    // "caixaPagamentoEntrada_" plus the method, or no border appears. The id also keeps the border
    // off the child widgets. Alpha 77 of 255 is about 30%, so #43a047 becomes #4d43a047.
    frame->setStyleSheet(
        QStringLiteral("QWidget#caixaPagamentoEntrada_%1 { border: 1.5px solid "
                       "%2; border-radius: 8px; }")
            .arg(metodo, QColor(c.red(), c.green(), c.blue(), 77).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(10, 6, 6, 6);
    line->setSpacing(6);
    return frame;
}

QPushButton* methodLabelButton(const QString& metodo, bool pix, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(pix ? QStringLiteral("caixaPagamentoPixQr")
                              : QStringLiteral("caixaPagamentoMetodo"));
    button->setFlat(true);
    // For other methods the button is disabled and serves as a plain label.
    button->setEnabled(pix);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel* icon = glyphLabel(icone(metodo), "bodyText", 20, button);
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(cor(metodo).name()));
    row->addWidget(icon);
    // A method without a known label shows its raw key.
    row->addWidget(themedLabel(Rules::rotulo(metodo).value_or(metodo),
                               {"bodyText", 14, QFont::Bold, TextWrap::words}, button));
    if (pix) {
        QLabel* qr = glyphLabel(MaterialIcons::qrCode, "bodyText", 18, button);
        qr->setStyleSheet(QStringLiteral("color: %1;").arg(cor(metodo).name()));
        row->addWidget(qr);
        button->setCursor(Qt::PointingHandCursor);
    }
    // Runs after the optional QR icon is added, so that label is covered as well and a tap on it
    // reaches the button.
    for (QLabel* l : button->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Measured last, when the row holds all its labels; the button's own hint would ignore them
    // and let the text be cut.
    button->setMinimumWidth(row->sizeHint().width());
    return button;
}

QWidget* itemLine(const CarrinhoItem& line, QWidget* parent) {
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("caixaPagamentoItem"));
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* top = new QHBoxLayout;
    QLabel* name = themedLabel(line.nome, {"bodyText", 14, QFont::DemiBold, TextWrap::words}, item);
    name->setWordWrap(true);
    top->addWidget(name, 1);
    top->addWidget(themedLabel(PriceConverter::convertPrice(line.subtotal()),
                               {"bodyText", 14, QFont::Bold, TextWrap::words}, item));
    column->addLayout(top);
    // desconto is a percentage, so the line shows the discounted unit price: 20 with a desconto of
    // 10 gives 20 * (1 - 0.1) = 18, and a quantity of 2 reads "2 UN x " followed by the price of
    // 18.
    const double unit = line.precoUnitario * (1 - line.desconto / 100);
    column->addWidget(themedLabel(QString::number(line.quantidade) + QStringLiteral(" UN x ") +
                                      PriceConverter::convertPrice(unit),
                                  {"hint", 12, QFont::Normal, TextWrap::words}, item));
    if (!line.complementos.isEmpty()) {
        QLabel* c =
            themedLabel(line.complementos, {"hint", 11, QFont::Normal, TextWrap::words}, item);
        c->setWordWrap(true);
        column->addWidget(c);
    }
    // The complements and the note add a row just when they have text, so a plain item stays two
    // rows high.
    if (!line.observacao.isEmpty()) {
        auto* note = new QHBoxLayout;
        note->addWidget(glyphLabel(MaterialIcons::editNote, "hint", 14, item));
        QLabel* text =
            themedLabel(line.observacao, {"hint", 12, QFont::Normal, TextWrap::words}, item);
        QFont f = text->font();
        f.setItalic(true);
        text->setFont(f);
        note->addWidget(text, 1);
        column->addLayout(note);
    }
    return item;
}

// Changes the look alone and leaves the enabled state to the caller. Each call replaces the whole
// style sheet, so it can be repeated whenever the sale's state changes.
void styleRegisterButton(QPushButton* button, bool active) {
    button->setFlat(!active);
    button->setStyleSheet(
        active ? QStringLiteral("QPushButton { background-color: #2979FF; color: white; border: "
                                "none; border-radius: 8px; font-weight: 700; font-size: 16px; }")
               : QStringLiteral("QPushButton { background-color: #9E9E9E; color: white; border: "
                                "none; border-radius: 8px; font-weight: 700; font-size: 16px; }"));
}

}  // namespace CaixaPagamentoLook
