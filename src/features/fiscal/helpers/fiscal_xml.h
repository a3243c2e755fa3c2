#pragma once

#include <QString>

// A fiscal XML document re-indented, two spaces per level, to be read and saved; a text that does
// not parse as XML comes back as it was.
QString prettyPrintFiscalXml(const QString& text);

// An access key in groups of four characters joined by one space.
QString groupedChave(const QString& chave);
