#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Texts of the opening and history screens that are rules rather than layout.
namespace CaixaTelasTexto {

inline constexpr double fundoInicialMaximo = 100000;

// The error under the opening float field; none when the text may be sent.
std::optional<QString> validarFundoInicial(const QString& text);

// The session history's name of a payment-method key; "-" for none.
QString nomeMetodo(const std::optional<QString>& key);
// "dd/MM/yyyy HH:mm" in local time; "—" for a blank text, the trimmed text when it does not read.
QString formatarDataHoraHistorico(const std::optional<QString>& text);

// The dashboard page of the first bottom-bar slot that holds the cash register; none when no
// slot does.
std::optional<int> paginaDoCaixa(const QStringList& slotIds);

}  // namespace CaixaTelasTexto
