/*
 * Turns a template model into the sample text of a test print. _buildMockText picks a sample by
 * model.type; five of the six samples hand assemble() a lambda that maps a section key to Line
 * values, and assemble() walks the model's sections in order, skips the disabled ones and has
 * render() turn the lines into text with printer commands. The sixth, _caixaMovimentoText, walks
 * the sections itself and writes text without commands. Nothing is kept between calls. Widths
 * count characters of normal size.
 */
#include "features/print_template/helpers/template_mock_text.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace TemplateMockTextParts {

// The layout of a Line. render() needs a case for each kind: one without a case would reach its
// final return and print as a blank line.
enum class Kind { plain, centred, bold, boldCentred, twoColumn, boldTwoColumn, dashRule, equalRule };

// Content before layout, so that one sample serves different sizes and paper widths. right is read
// for the two-column kinds alone, and the rule kinds read neither text.
struct Line {
    Kind kind;
    QString left;
    QString right;
};

Line plain(const QString& t) {
    return {Kind::plain, t, {}};
}
Line centred(const QString& t) {
    return {Kind::centred, t, {}};
}
Line bold(const QString& t) {
    return {Kind::bold, t, {}};
}
Line boldCentred(const QString& t) {
    return {Kind::boldCentred, t, {}};
}
Line two(const QString& l, const QString& r) {
    return {Kind::twoColumn, l, r};
}
Line boldTwo(const QString& l, const QString& r) {
    return {Kind::boldTwoColumn, l, r};
}
// Rules carry no length: render() draws them to the paper's width.
const Line dash{Kind::dashRule, {}, {}};
const Line equal{Kind::equalRule, {}, {}};

// Makes one character per byte value. A zero byte becomes a real character of the string, so the
// result has to be handled by its length; read as a zero-terminated string it would end there.
QString commands(std::initializer_list<int> bytes) {
    QString out;
    for (int b : bytes) out.append(QChar(b));
    return out;
}

// Closes the text lines that render() builds, so that a section's size does not run on into the
// next line or into a rule, which sets no size of its own.
const QString reset = commands({0x1D, 0x21, 0x00});
const QString boldOn = commands({0x1B, 0x45, 0x01});
const QString boldOff = commands({0x1B, 0x45, 0x00});

// Levels other than 3 and 2 get an empty prefix and print at the size the last reset left. The
// command for level 3 has to agree with render(), which counts two columns per character at that
// level.
QString sizePrefix(int level) {
    if (level == 3) return commands({0x1D, 0x21, 0x11});
    if (level == 2) return commands({0x1D, 0x21, 0x01});
    return QString();
}

// Pads on the left alone. OBRIGADO! has 9 characters, so at w = 32 it gets (32 - 9) / 2 = 11
// spaces. Text longer than w is cut to it: CANTINA SABOR DA VILA, 21 characters, becomes CANTINA
// SABOR DA at w = 16.
QString centre(const QString& text, int w) {
    if (w > text.size()) return QString((w - text.size()) / 2, QLatin1Char(' ')) + text;
    return text.left(w);
}

QString twoColumns(const QString& left, const QString& right, int w) {
    // The upper bound is at least 1 because std::clamp requires that its low bound not exceed the
    // high one. Subtotal and R$ 71,00 at w = 32 stand 32 - 8 - 8 = 16 spaces apart. Texts that
    // don't fit, such as 19 + 8 characters at w = 16, keep one space between them and run past w
    // uncut.
    const qsizetype gap = std::clamp<qsizetype>(w - left.size() - right.size(), 1, std::max(w, 1));
    return left + QString(gap, QLatin1Char(' ')) + right;
}

// One line in a section of the given level, on paper of width W.
QString render(const Line& line, int level, int W) {
    // A level 3 character takes two columns, so paper of 32 columns holds 16 of them and the
    // padding must be worked out on 16. With W, centred texts and prices would be pushed past the
    // edge.
    const int w = level == 3 ? W / 2 : W;
    const QString p = sizePrefix(level);
    switch (line.kind) {
        case Kind::plain:
            // Neither padded nor cut, so a plain line may be longer than w.
            return p + line.left + reset;
        case Kind::centred:
            return p + centre(line.left, w) + reset;
        case Kind::bold:
            return p + boldOn + line.left + boldOff + reset;
        case Kind::boldCentred:
            return p + boldOn + centre(line.left, w) + boldOff + reset;
        case Kind::twoColumn:
            return p + twoColumns(line.left, line.right, w) + reset;
        case Kind::boldTwoColumn:
            return p + boldOn + twoColumns(line.left, line.right, w) + boldOff + reset;
        case Kind::dashRule:
            // Rules fill the whole W and have no size prefix: they count on the reset of the line
            // before them to print at normal size, whatever the section's level.
            return QString(W, QLatin1Char('-'));
        case Kind::equalRule:
            return QString(W, QLatin1Char('='));
    }
    return QString();
}

using SectionLines = std::function<QList<Line>(const QString& key)>;

// An empty list from linesOf, which the samples return for a key they don't know, adds nothing.
// The empty strings at both ends turn into line breaks in the join: one before the first line and
// two after the last. A model without enabled sections therefore gives just two line breaks.
QString assemble(const PrintTemplateConfig& model, int W, const SectionLines& linesOf) {
    QStringList out{QString()};
    for (const PrintSectionDef& section : model.sections) {
        if (!section.enabled) continue;
        for (const Line& line : linesOf(section.key)) out.append(render(line, section.sizeLevel, W));
    }
    out << QString() << QString();
    return out.join(QLatin1Char('\n'));
}

QString at(const QString& time) {
    return TemplateMockText::sampleDate + QStringLiteral("  ") + time;
}

QList<Line> footer() {
    return {equal, boldCentred(QStringLiteral("OBRIGADO!")),
            centred(QStringLiteral("por realizar seu pedido.")), equal};
}

QList<Line> customer() {
    return {plain(QStringLiteral("Cliente : ") + TemplateMockText::customerName),
            plain(QStringLiteral("Telefone: (11) 99999-0000"))};
}

QString operatorLine() {
    return QStringLiteral("Operador: ") + TemplateMockText::operatorName;
}

}  // namespace TemplateMockTextParts

using namespace TemplateMockTextParts;

// Types are compared by their exact text, so a new document type needs a branch here besides its
// sample method.
QString TemplateMockText::_buildMockText(const PrintTemplateConfig& model, int width) {
    const QString& t = model.type;
    if (t == QLatin1String("full_receipt")) return _fullReceiptText(model, width);
    if (t == QLatin1String("partial_receipt")) return _partialReceiptText(model, width);
    if (t == QLatin1String("table_receipt")) return _tableReceiptText(model, width);
    if (t == QLatin1String("table_partial")) return _tablePartialText(model, width);
    if (t == QLatin1String("cancel_receipt")) return _cancelReceiptText(model, width);
    if (t == QLatin1String("caixa_movimento")) return _caixaMovimentoText(model, width);
    return QString();
}

// A rule belongs to the section that lists it: it moves with that section and goes when the
// section is switched off. The dashes under the address, for instance, disappear with address.
QString TemplateMockText::_fullReceiptText(const PrintTemplateConfig& model, int width) {
    return assemble(model, width, [](const QString& key) -> QList<Line> {
        if (key == QLatin1String("restaurantName")) return {boldCentred(restaurantName), equal};
        if (key == QLatin1String("orderId")) return {centred(QStringLiteral("PEDIDO  #1042"))};
        if (key == QLatin1String("datetime")) return {centred(at(QStringLiteral("12:35")))};
        if (key == QLatin1String("orderType")) return {centred(QStringLiteral("ENTREGA")), equal};
        if (key == QLatin1String("customer")) return customer();
        if (key == QLatin1String("address"))
            return {plain(QStringLiteral("Rua das Flores, 123, Ap 4B")), dash};
        if (key == QLatin1String("items")) {
            return {boldTwo(QStringLiteral("ITEM"), QStringLiteral("PRECO")),
                    dash,
                    two(QStringLiteral("2x Burger Artesanal"), QStringLiteral("R$ 58,00")),
                    plain(QStringLiteral("   > Ponto: Ao ponto")),
                    two(QStringLiteral("   + 1x Bacon"), QStringLiteral("R$ 5,00")),
                    two(QStringLiteral("1x Coca-Cola 350ml"), QStringLiteral("R$ 8,00")),
                    dash};
        }
        // The figures follow from the items above: 58 + 5 + 8 = 71, and 3 more make 74. The second
        // space in the fee makes it as long as the other amounts, so the R$ signs line up.
        if (key == QLatin1String("totals")) {
            return {two(QStringLiteral("Subtotal"), QStringLiteral("R$ 71,00")),
                    two(QStringLiteral("Taxa"), QStringLiteral("R$  3,00")), dash,
                    boldTwo(QStringLiteral("TOTAL"), QStringLiteral("R$ 74,00")), dash};
        }
        if (key == QLatin1String("payment")) return {plain(QStringLiteral("Pagamento: Dinheiro"))};
        if (key == QLatin1String("change")) return {plain(QStringLiteral("Troco para R$ 100,00"))};
        if (key == QLatin1String("note"))
            return {dash, plain(QStringLiteral("Obs: Sem cebola no burger"))};
        if (key == QLatin1String("footer")) return footer();
        return {};
    });
}

QString TemplateMockText::_partialReceiptText(const PrintTemplateConfig& model, int width) {
    return assemble(model, width, [](const QString& key) -> QList<Line> {
        if (key == QLatin1String("stationName"))
            return {equal, boldCentred(QStringLiteral("COZINHA")), equal};
        if (key == QLatin1String("orderId")) return {plain(QStringLiteral("Pedido #1042"))};
        if (key == QLatin1String("datetime")) return {plain(at(QStringLiteral("12:35")))};
        if (key == QLatin1String("orderType")) return {centred(QStringLiteral("ENTREGA"))};
        if (key == QLatin1String("customer")) return customer();
        if (key == QLatin1String("address"))
            return {plain(QStringLiteral("Rua das Flores, 123, Ap 4B"))};
        // These items carry quantities and names but no prices, so they are plain lines instead of
        // two columns.
        if (key == QLatin1String("items")) {
            return {dash,
                    bold(QStringLiteral("ITENS:")),
                    dash,
                    plain(QStringLiteral("  2x  Burger Artesanal")),
                    plain(QStringLiteral("       > Ponto: Ao ponto")),
                    plain(QStringLiteral("       + 1x Bacon")),
                    plain(QStringLiteral("  1x  Coca-Cola 350ml")),
                    dash};
        }
        if (key == QLatin1String("note")) return {plain(QStringLiteral("Obs: Sem cebola"))};
        // The comanda's sample carries no payment and no change, even when switched on.
        return {};
    });
}

QString TemplateMockText::_tableReceiptText(const PrintTemplateConfig& model, int width) {
    return assemble(model, width, [](const QString& key) -> QList<Line> {
        if (key == QLatin1String("restaurantName")) return {boldCentred(restaurantName), equal};
        if (key == QLatin1String("orderId")) return {centred(QStringLiteral("PEDIDO  #42"))};
        if (key == QLatin1String("datetime")) return {centred(at(QStringLiteral("20:15")))};
        if (key == QLatin1String("tableName")) return {boldCentred(QStringLiteral("MESA 5")), equal};
        if (key == QLatin1String("operator")) return {centred(operatorLine())};
        if (key == QLatin1String("items")) {
            return {dash, two(QStringLiteral("2x Margherita Grande"), QStringLiteral("R$ 98,00")),
                    plain(QStringLiteral("   > Borda: Catupiry")),
                    two(QStringLiteral("3x Heineken 350ml"), QStringLiteral("R$ 24,00")), dash};
        }
        // 98 + 24 = 122, 10% of that is 12,20, and together they make 134,20. The amounts are
        // fixed text, so a new item price has to be carried through here by hand.
        if (key == QLatin1String("totals")) {
            return {two(QStringLiteral("Subtotal"), QStringLiteral("R$ 122,00")),
                    two(QStringLiteral("Taxa de Mesa (10%)"), QStringLiteral("R$  12,20")), dash,
                    boldTwo(QStringLiteral("TOTAL"), QStringLiteral("R$ 134,20")), dash};
        }
        if (key == QLatin1String("note"))
            return {plain(QStringLiteral("Observação da Mesa: Pizzas bem assadas"))};
        if (key == QLatin1String("footer")) return footer();
        return {};
    });
}

QString TemplateMockText::_tablePartialText(const PrintTemplateConfig& model, int width) {
    return assemble(model, width, [](const QString& key) -> QList<Line> {
        if (key == QLatin1String("stationName"))
            return {equal, boldCentred(QStringLiteral("COZINHA")), equal};
        // Day and time are written into this line instead of coming from at(), so a change of
        // sampleDate has to be repeated here. A datetime section would add nothing to this sample.
        if (key == QLatin1String("orderId"))
            return {plain(QStringLiteral("Pedido #42   19/06 20:15"))};
        if (key == QLatin1String("tableName")) return {boldCentred(QStringLiteral("MESA 5"))};
        if (key == QLatin1String("operator")) return {centred(operatorLine())};
        if (key == QLatin1String("items")) {
            return {dash,
                    bold(QStringLiteral("ITENS:")),
                    dash,
                    plain(QStringLiteral("2x  Margherita Grande")),
                    plain(QStringLiteral("    > Borda: Catupiry")),
                    plain(QStringLiteral("3x  Heineken 350ml")),
                    dash};
        }
        if (key == QLatin1String("note"))
            return {plain(QStringLiteral("Observação da Mesa: Pizzas bem assadas"))};
        return {};
    });
}

QString TemplateMockText::_cancelReceiptText(const PrintTemplateConfig& model, int width) {
    return assemble(model, width, [](const QString& key) -> QList<Line> {
        if (key == QLatin1String("cancelBanner"))
            return {equal, boldCentred(QStringLiteral(">>>> CANCELAMENTO <<<<")), equal};
        if (key == QLatin1String("restaurantName")) return {boldCentred(restaurantName), equal};
        if (key == QLatin1String("orderId")) return {centred(QStringLiteral("PEDIDO #1042"))};
        if (key == QLatin1String("datetime")) return {centred(at(QStringLiteral("12:35")))};
        // The table and the removal notice share one key, so switching tableOrType off drops both.
        if (key == QLatin1String("tableOrType")) {
            return {centred(QStringLiteral("MESA 5")), equal,
                    boldCentred(QStringLiteral("*** ITEM REMOVIDO DO PEDIDO ***")), equal};
        }
        if (key == QLatin1String("cancelItem")) {
            return {bold(QStringLiteral("1x  Burger Artesanal")),
                    plain(QStringLiteral("    > Ponto: Ao ponto")), equal};
        }
        return {};
    });
}

// Goes without assemble() and render(), so no command characters get in and the full width applies
// throughout. At 32 columns SANGRIA gets (32 - 7) / 2 = 12 spaces, and VALOR and R$ 200,00 stand
// 32 - 5 - 9 = 18 apart.
QString TemplateMockText::_caixaMovimentoText(const PrintTemplateConfig& model, int width) {
    // The movement sample follows the sections' switches and order, never their sizes.
    const QString dashes(width, QLatin1Char('-'));
    const QString equals(width, QLatin1Char('='));
    QStringList out{QString()};
    for (const PrintSectionDef& section : model.sections) {
        if (!section.enabled) continue;
        const QString& key = section.key;
        if (key == QLatin1String("restaurantName")) {
            out << centre(restaurantName, width) << equals;
        } else if (key == QLatin1String("movType")) {
            out << centre(QStringLiteral("SANGRIA"), width) << equals;
        } else if (key == QLatin1String("datetime")) {
            out << QStringLiteral("Data:  ") + at(QStringLiteral("18:00"));
        } else if (key == QLatin1String("description")) {
            out << QStringLiteral("Descricao: Retirada do caixa");
        } else if (key == QLatin1String("payment")) {
            out << QStringLiteral("Pagamento: Dinheiro");
        } else if (key == QLatin1String("amount")) {
            out << dashes << twoColumns(QStringLiteral("VALOR"), QStringLiteral("R$ 200,00"), width)
                << equals;
        }
    }
    // The same closing line breaks as in assemble(); the two have to be kept in step by hand.
    out << QString() << QString();
    return out.join(QLatin1Char('\n'));
}
