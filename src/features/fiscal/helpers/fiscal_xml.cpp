#include "features/fiscal/helpers/fiscal_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString prettyPrintFiscalXml(const QString& text) {
    QXmlStreamReader reader(text);
    QString out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    bool sawElement = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // Whitespace between elements is the old layout; the writer lays the document out anew.
        if (reader.isWhitespace()) continue;
        // The declaration is kept as written: the writer would drop its encoding.
        if (reader.isStartDocument()) continue;
        if (reader.isStartElement()) sawElement = true;
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError() || !sawElement) return text;
    const QString trimmed = text.trimmed();
    QString declaration;
    if (trimmed.startsWith(QLatin1String("<?xml"))) {
        const qsizetype end = trimmed.indexOf(QLatin1String("?>"));
        if (end > 0) declaration = trimmed.left(end + 2) + QLatin1Char('\n');
    }
    return declaration + out.trimmed();
}

QString groupedChave(const QString& chave) {
    QStringList groups;
    for (qsizetype i = 0; i < chave.size(); i += 4) groups.append(chave.mid(i, 4));
    return groups.join(QLatin1Char(' '));
}
