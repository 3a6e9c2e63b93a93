#pragma once
// A test screen judged on live values (ammonia, particulate, catalytic
// efficiency): the verdict band says nothing until the technician starts the
// reading, then follows the readings; the same button then opens the report
// form, and once the form has saved the report the screen is ready for a new
// reading (a form closed without one leaves the reading as it was). The
// screen gives its verdict, its report and what follows the report; the
// button's flow, texts and colours are here.
#include "screens_nox/framework/tela_teste_base.h"

class PainelVeredito;

class TelaVereditoAoVivo : public TelaTesteBase {
    Q_OBJECT
public:
    TelaVereditoAoVivo(SessaoLink &sessao, const OpcoesTelaTeste &opcoes,
                       QWidget *parent = nullptr);

    // Providers, evaluated at every redraw.
    QString _buttonIniciarTexto() const;
    QString _txtDaLeitura() const;
    QColor _resultadoLeitura() const;

    // The start, then report, button: without a link only the "conectese"
    // hint; a first press starts the reading (and reception); the next, when
    // the screen may report, opens the report form, and the reading ends
    // (_aposRelatorio, back to idle) when that form has saved the report.
    void _funcaoBTiniciar();

    bool readingStarted() const { return m_readingStarted; }
    // The verdict band and its button; the screen places it in its layout.
    PainelVeredito *painelVeredito() const { return m_veredito; }

protected:
    // The verdict of the current values.
    virtual bool _aprovado() const = 0;
    // May the second press open the report now? A screen that says no shows
    // the technician why. Default: yes.
    virtual bool podeRelatar() { return true; }
    // Builds the evaluation and opens the report form (relatar).
    virtual void _gerarRelatorio() = 0;
    // What follows the saved report. Default: the chart data cleared.
    virtual void _aposRelatorio() { _limparDadosParaGraficos(); }
    // A started reading with nothing measured yet (a sensor still warming
    // up): what the band says in place of a verdict, in the unjudged grey.
    // Empty (the default): the verdict of the current values.
    virtual QString _textoSemMedicao() const { return {}; }

    // Pushes the providers into the verdict panel (part of redesenhar).
    void redesenharVeredito();
    // The reading ends without a report (a lost link, on some screens).
    void encerrarLeitura() { m_readingStarted = false; }

private:
    bool m_readingStarted = false;
    PainelVeredito *m_veredito;
};
