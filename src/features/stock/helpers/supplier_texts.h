#pragma once

#include <QString>
#include <QStringList>

namespace SupplierTexts {

// A CPF (11 digits) as NNN.NNN.NNN-NN and a CNPJ (14) as NN.NNN.NNN/NNNN-NN, whatever marks it was
// stored with; any other count of digits shows the document exactly as stored.
QString formatDocument(const QString& document);

// The one-line address the form sends: Logradouro, Número, Complemento, Bairro, Cidade and CEP,
// trimmed, the empty ones left out, joined by ", ".
QString composedAddress(const QString& logradouro, const QString& numero,
                        const QString& complemento, const QString& bairro, const QString& cidade,
                        const QString& cep);

// The avatar's letter: the name's first character in upper case, "?" for an empty name.
QString initial(const QString& name);

}  // namespace SupplierTexts
