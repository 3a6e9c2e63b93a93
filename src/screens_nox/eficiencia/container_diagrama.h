#pragma once
// The catalyst diagram of the efficiency screen: the animation on top, and
// under it a row of labels for the efficiency, the load and the injectors,
// each value green within its limit and red outside it.
#include "screens_nox/regras/leituras_eficiencia.h"

#include <QWidget>

class CatalisadorRiveWidget;
class QHBoxLayout;
class QLabel;

class ContainerDiagrama : public QWidget {
    Q_OBJECT
public:
    static constexpr int alturaRotulos = 40; // the picture takes the rest
    static constexpr int fonteNormal = 24;
    static constexpr int fonteCompacta = 16;

    // One label of the row: its text and its value side by side.
    struct Rotulo {
        QLabel *texto = nullptr;
        QLabel *valor = nullptr;
        QWidget *caixa = nullptr;
    };

    explicit ContainerDiagrama(const QString &caminhoAnimacao = QString(), QWidget *parent = nullptr);

    // The screen's redraw: new values for the picture and the labels (kept
    // while the diagram is hidden, drawn when it shows).
    void definir(const EntradasDiagrama &e);

    // Compact (16 pt labels) when the height is at most 450 or the width below 600.
    static bool compacto(const QSize &tamanho);
    bool compactoAgora() const { return m_compacto; }
    // The labels' size for the current size (24 or 16 points); a row that
    // would not fit the width at that size is drawn smaller, never cut.
    int pontosRotulos() const { return m_compacto ? fonteCompacta : fonteNormal; }
    int pontosDesenhados() const { return m_pontosDesenhados; }

    CatalisadorRiveWidget *animacao() const { return m_animacao; }
    const Rotulo &rotuloEficiencia() const { return m_eficiencia; }
    const Rotulo &rotuloCarga() const { return m_carga; }
    const Rotulo &rotuloInjetor1() const { return m_injetor1; }
    const Rotulo &rotuloInjetor2() const { return m_injetor2; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _aplicar(const EntradasDiagrama &e);
    Rotulo _novoRotulo();
    void _buildLabel(Rotulo &r, const QString &rotulo, const QString &valor, bool ok);
    void _buildLabel(Rotulo &r, const QString &rotulo, const QString &valor, const QColor &cor);
    void _buildImage(const EntradasDiagrama &e);
    void _aplicarTamanho();
    void _ajustarAoComprimento();

    CatalisadorRiveWidget *m_animacao;
    QHBoxLayout *m_linha;
    Rotulo m_eficiencia;
    Rotulo m_carga;
    Rotulo m_injetor1;
    Rotulo m_injetor2;
    bool m_compacto = false;
    int m_pontosDesenhados = 0;
    QString m_textoMedido; // what the fitted size was measured for
    EntradasDiagrama m_entradas;
    bool m_pendente = false; // values came while hidden
};
