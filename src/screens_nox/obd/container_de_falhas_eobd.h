#pragma once
// The OBD parameter list: one entry per parameter, in the list's order, in a
// vertical scroll view (thumb always shown) with the "more below" hint. An
// entry new to the list appears with its fade and slide; a redraw only sets
// texts, so an entry already shown never starts over.
#include "screens_nox/regras/valores_obd.h"

#include <QFrame>
#include <QHash>

class DicaRolagem;
class EntradaObd;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

class ContainerDeFalhasEobd : public QFrame {
    Q_OBJECT
public:
    static constexpr int atrasoPorEntradaMs = 100;
    static constexpr int distanciaDica = 100; // px left below the view
    static constexpr int rolagemDicaMs = 300;

    explicit ContainerDeFalhasEobd(QWidget *parent = nullptr);

    // The list as the screen holds it, with the labels.
    void definir(const QList<ValoresObd::Entrada> &valores, const ValoresObd &rotulos);
    void aplicarTamanhos(int fonte);

    QList<EntradaObd *> entradas() const;
    QScrollArea *area() const { return m_area; }
    DicaRolagem *dica() const { return m_dica; }
    // Scrolls 100 px further down (the hint's tap).
    void rolarMais();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _atualizarDica();
    void _posicionarDica();

    QScrollArea *m_area;
    QVBoxLayout *m_lista;
    QList<QPair<OBDType, EntradaObd *>> m_entradas;
    DicaRolagem *m_dica;
    QVariantAnimation *m_rolagem;
    int m_fonte = 20;
};
