#pragma once
// The OBD reading: the technician picks the vehicle, the equipment is asked
// for that vehicle's data, and every parameter that arrives is listed with
// its label, value and unit. No verdict: its report is a record of the
// readings (AvaliacaoDadosObd).
#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/regras/avaliacao_dados_obd.h"
#include "screens_nox/regras/valores_obd.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "ui/dialogo_moldura.h"

#include <QPointer>
#include <memory>
#include <optional>

class ContainerDeFalhasEobd;
class QLabel;
class QPushButton;
template <class Botao>
class BotaoTeclado;

class TelaLeituraFalhas : public TelaTesteBase {
    Q_OBJECT
public:
    static constexpr int atrasoColetaMs = 1000;

    TelaLeituraFalhas(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaLeituraFalhas() override;

    static OpcoesTelaTeste opcoesObd();
    static QString tituloInicial() { return QStringLiteral("OBD Genérico"); }

    // User actions.
    void _botaoListaObd();
    void _pararRecebimentoEApagarDados() { acaoSair(); }
    // Opens the report form with the vehicle and its parameters as they
    // stand (nothing before the first page of the vehicle's data).
    void botaoRelatorio();
    // What the vehicle choice does with the selector's answer.
    void _veiculoEscolhido(const std::optional<QString> &veiculo);

    // State, read by tests.
    bool listaVisivel() const { return m_listaVisivel; }
    const QString &tituloVeiculo() const { return m_titulo; }
    const ValoresObd &valores() const { return m_valores; }

    QLabel *rotuloTitulo() const { return m_rotuloTitulo; }
    QPushButton *botaoLista() const;
    QPushButton *botaoRelatorioWidget() const;
    // The last report's evaluation.
    std::shared_ptr<const AvaliacaoDadosObd> avaliacao() const { return m_avaliacao; }
    ContainerDeFalhasEobd *lista() const { return m_lista; }
    SeletorDialog *seletor() const { return m_seletor; }
    DialogoMoldura *alerta() const { return m_alerta; }

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;
    void _retomarColeta() override;

private:
    void _montar();
    void _mostrarDialog();
    void _mostrarAlertaAlimentacao();

    ValoresObd m_valores;
    bool m_listaVisivel = false;
    QString m_titulo = tituloInicial();

    QLabel *m_rotuloTitulo = nullptr;
    QLabel *m_cabecalho = nullptr;
    ContainerDeFalhasEobd *m_lista = nullptr;
    BotaoTeclado<QPushButton> *m_botaoLista = nullptr;
    BotaoTeclado<QPushButton> *m_relatorio = nullptr;
    std::shared_ptr<const AvaliacaoDadosObd> m_avaliacao;
    QPointer<SeletorDialog> m_seletor;
    QPointer<DialogoMoldura> m_alerta;
};
