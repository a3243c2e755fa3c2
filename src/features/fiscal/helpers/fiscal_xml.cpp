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
        if (reader.isStartElement()) sawElement = true;
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError() || !sawElement) return text;
    return out.trimmed();
}

QString groupedChave(const QString& chave) {
    QStringList groups;
    for (qsizetype i = 0; i < chave.size(); i += 4) groups.append(chave.mid(i, 4));
    return groups.join(QLatin1Char(' '));
}
