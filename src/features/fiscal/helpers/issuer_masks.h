#pragma once

#include <QString>

// The issuer form's masks, free of widgets.
namespace IssuerMasks {

// Digits only, at most 14: up to 11 as a CPF (NNN.NNN.NNN-NN), more as a CNPJ
// (NN.NNN.NNN/NNNN-NN), each separator written only once the digit after it is there.
QString formatCpfCnpj(const QString& text);
// The digits of a text, in order.
QString digitsOf(const QString& text);

}  // namespace IssuerMasks
