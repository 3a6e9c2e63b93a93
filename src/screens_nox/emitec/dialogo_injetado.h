#pragma once
// The dosed-quantity dialog: the technician types the quantity the unit dosed
// during the test; the field is validated and judged as it is typed, and the
// button (or Enter in the field) hands the quantity to the screen, which
// makes the report. A tap outside does not close it, and it stays open under
// the report form.
#include "ui/dialogo_sobreposto.h"

#include <QImage>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class DialogoInjetado : public DialogoSobreposto {
    Q_OBJECT
public:
    static constexpr int maximoCaracteres = 40;

    // `gerar` receives the quantity read from the field.
    DialogoInjetado(QWidget *contexto, std::function<void(double)> gerar);

    QLineEdit *campo() const { return m_campo; }
    QLabel *prompt() const { return m_prompt; }
    QLabel *validacao() const { return m_validacao; }
    // A remark on the dosing period above the field; hidden while empty.
    void definirObservacao(const QString &texto);
    QLabel *observacao() const { return m_observacao; }
    QLabel *veredito() const { return m_veredito; }
    QPushButton *botaoGerar() const { return m_gerar; }
    QToolButton *botaoFechar() const { return m_fechar; }

    // The button's action: validate, read, hand over (or log why not).
    void gerarRelatorio();
    // Blurs what the dialog covers, as it looks before the dialog shows.
    void capturarFundo();
    bool fundoDesfocado() const { return !m_fundo.isNull(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void verificarNota();
    // The field's message, shown only when there is one.
    void mostrarValidacao(const QString &erro);

    std::function<void(double)> m_gerarRelatorio;
    QLabel *m_prompt;
    QLabel *m_observacao;
    QLineEdit *m_campo;
    QLabel *m_validacao;
    QLabel *m_veredito;
    QPushButton *m_gerar;
    QToolButton *m_fechar;
    QImage m_fundo;
};
