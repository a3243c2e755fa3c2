#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

// The top-up or withdrawal form: an amount and a description, checked when "Confirmar" is
// pressed. Closes with a CaixaMovimentoDialog::Resultado, or with nothing for "Cancelar".
class CaixaMovimentoDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaMovimentoDialog)

public:
    struct Resultado final {
        QString descricao;
        double valor = 0;
    };

    CaixaMovimentoDialog(bool suprimento, QWidget* parent = nullptr);
    ~CaixaMovimentoDialog() override;

    static std::optional<Resultado> resultadoDe(const QVariant& answer);

    void confirmar();

private:
    QLineEdit* _valor = nullptr;
    QLineEdit* _descricao = nullptr;
    QLabel* _valorErro = nullptr;
    QLabel* _descricaoErro = nullptr;
};

Q_DECLARE_METATYPE(CaixaMovimentoDialog::Resultado)
