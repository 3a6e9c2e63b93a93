#pragma once
// The ammonia screen's heater and supply-voltage bands: each a rounded bar in
// the status colour with its text in white, shown in every state.
#include <QColor>
#include <QWidget>

class FaixaVeredito;
class QLabel;

class ContainerAquecedoreTensao : public QWidget {
    Q_OBJECT
public:
    explicit ContainerAquecedoreTensao(QWidget *parent = nullptr);

    void definir(const QString &aquecedor, const QColor &corAquecedor, const QString &tensao,
                 const QColor &corTensao);
    void aplicarTamanhos(int fonte, int altura);

    FaixaVeredito *faixaAquecedor() const { return m_faixas[0]; }
    FaixaVeredito *faixaTensao() const { return m_faixas[1]; }
    QLabel *textoAquecedor() const { return m_textos[0]; }
    QLabel *textoTensao() const { return m_textos[1]; }

private:
    FaixaVeredito *m_faixas[2];
    QLabel *m_textos[2];
};
