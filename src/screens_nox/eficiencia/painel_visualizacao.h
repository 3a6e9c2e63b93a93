#pragma once
// The right-hand panel of the catalytic efficiency screen: the vehicle's name,
// the view area holding the chart and the catalyst diagram (one shown, both
// kept alive), the upright button that switches between them, and the bottom
// row with the condition text and the chart's three switches.
#include "ui/foco_teclado.h"

#include <QFrame>
#include <QLabel>

class ChaveAlternancia;
class ContainerDiagrama;
class PainelGrafico;
class QStackedLayout;

// A button standing on its side at the edge of the view area.
class BotaoVertical : public BotaoTeclado<QPushButton> {
    Q_OBJECT
public:
    explicit BotaoVertical(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;
};

// A one-line bold text that steps its size down (20 to 11 points) to fit.
class TextoAjustavel : public QLabel {
    Q_OBJECT
public:
    static constexpr int maximo = 20;
    static constexpr int minimo = 11;
    explicit TextoAjustavel(QWidget *parent = nullptr);
    // The point size the text is drawn with at the current width.
    int pontosNaLargura() const;
    QSize minimumSizeHint() const override { return {10, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *e) override;
};

class PainelVisualizacao : public QFrame {
    Q_OBJECT
public:
    explicit PainelVisualizacao(QWidget *parent = nullptr);

    // The diagram joins the view area once the vehicle is chosen.
    void definirDiagrama(ContainerDiagrama *diagrama);
    // Which of the two the view area shows; the other keeps its state.
    void mostrarGrafico(bool grafico);
    void definirTextos(const QString &veiculo, const QString &status, const QString &rotuloBotao);
    void aplicarTamanhos(int fonteVeiculo, int fonteChaves);

    QLabel *nomeVeiculo() const { return m_veiculo; }
    PainelGrafico *grafico() const { return m_grafico; }
    ContainerDiagrama *diagrama() const { return m_diagrama; }
    BotaoVertical *botaoAlternar() const { return m_alternar; }
    TextoAjustavel *status() const { return m_status; }
    ChaveAlternancia *chaveNOxAntes() const { return m_chaveAntes; }
    ChaveAlternancia *chaveNOxDepois() const { return m_chaveDepois; }
    ChaveAlternancia *chaveCarga() const { return m_chaveCarga; }

    // The condition text fits beside the switches at its smallest size.
    bool statusCabeAoLadoDasChaves() const;
    bool statusEmLinhaPropria() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _ajustarRodape();

    QLabel *m_veiculo;
    class QBoxLayout *m_rodape;
    QStackedLayout *m_pilha;
    PainelGrafico *m_grafico;
    QWidget *m_espacoDiagrama; // holds the place until the diagram comes
    ContainerDiagrama *m_diagrama = nullptr;
    BotaoVertical *m_alternar;
    TextoAjustavel *m_status;
    ChaveAlternancia *m_chaveAntes;
    ChaveAlternancia *m_chaveDepois;
    ChaveAlternancia *m_chaveCarga;
};
