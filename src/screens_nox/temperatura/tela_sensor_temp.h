#pragma once
// The temperature sensor test: up to four exhaust temperature sensors, each
// on its radial gauge from 0 to 300 degrees C; a sensor whose reading carries
// the not-present value is drawn faded with "sensor OFF". No verdict, chart
// or countdown: its report is a record of the readings
// (AvaliacaoDadosTemperatura). This screen installs its own connection
// callback (alerting on every loss) and reads the map only after short chunks.
#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/regras/avaliacao_dados_temperatura.h"
#include "screens_nox/regras/leituras_temperatura.h"

#include <array>
#include <memory>

class ContainerGauges;
class QLabel;
class QPushButton;
template <class Botao>
class BotaoTeclado;

class TelaSensorTemp : public TelaTesteBase {
    Q_OBJECT
public:
    // A sensor's title while it is off: a grey still read on the white panel
    // (6.2:1), the same for all four.
    static constexpr quint32 corTituloDesligado = 0xFF616161;
    static constexpr quint32 corTituloDesligado4 = corTituloDesligado;

    TelaSensorTemp(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaSensorTemp() override;

    static OpcoesTelaTeste opcoesTemp();

    // Reception stopped, nothing more.
    void _pararTimersEApagarDados() { acaoSair(); }
    // Opens the report form with the four sensors as they stand (nothing
    // before the first sensor is heard from).
    void botaoRelatorio();

    // Title of sensor i (0..3) and its colour.
    static QString textoTitulo(int i);
    QColor corTitulo(int i) const;

    const LeiturasTemperatura &leituras() const { return m_leituras; }
    bool sensorOn(int i) const { return m_leituras.sensor(i).on; }
    double temperature(int i) const { return m_leituras.sensor(i).temperatura; }
    ContainerGauges *gauge(int i) const { return m_gauges[std::size_t(i)]; }
    QLabel *titulo(int i) const { return m_titulos[std::size_t(i)]; }
    QWidget *painel() const { return m_painel; }
    QPushButton *botaoRelatorioWidget() const;
    // The last report's evaluation.
    std::shared_ptr<const AvaliacaoDadosTemperatura> avaliacao() const { return m_avaliacao; }

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;

private:
    void _montar();

    LeiturasTemperatura m_leituras;
    QWidget *m_painel = nullptr;
    std::array<ContainerGauges *, LeiturasTemperatura::sensores> m_gauges{};
    std::array<QLabel *, LeiturasTemperatura::sensores> m_titulos{};
    BotaoTeclado<QPushButton> *m_relatorio = nullptr;
    int m_fonteRelatorio = 14; // px, by the window's height
    std::shared_ptr<const AvaliacaoDadosTemperatura> m_avaliacao;
};
