#pragma once
#include "ui/foco_teclado.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class ADSerialCom;
class SessaoLink;
enum class EstadoLink;
class FabricaPortas;
class VerificacaoMSG;
class TelaTesteBase;
class ClassAppbar;
class Carrossel;
class IndicatorCarousel;
class QLabel;
class FaixaAviso;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

// The home screen after the splash. Owns the run's link session (the one
// serial link), shows the eight tests as cards, hands the session to the
// screen a card opens, takes the link back when it closes, and answers the
// window's close button.
//
// Start-up creates it with the port factory (the simulated equipment may be
// listed first) and makes it the window's bottom screen.
class Telamenuprincipal : public QWidget {
    Q_OBJECT
public:
    explicit Telamenuprincipal(std::shared_ptr<FabricaPortas> fabrica, QWidget *parent = nullptr);
    ~Telamenuprincipal() override;

    SessaoLink &sessao() const { return *m_sessao; }
    ADSerialCom &link() const;
    VerificacaoMSG &receptor() const { return *m_receptor; }

    // The link's callbacks while the menu is the active screen.
    void callback(const QByteArray &bytes);
    void callbackbool(bool conectado);
    void funcaotesteCallbackbool(bool conectado);
    // Connect/disconnect: the menu's button and every test screen's.
    void _conectaDesconecta();

    QString _textStatus() const;
    QColor _corStatus() const;
    QString _buttonConect() const;
    QColor _corTextConect() const;
    void _atualizarEstado();
    int heightCarousel() const;

    // Opens the card's test screen and takes the link back once it closes.
    void _navegarPadrao(int indiceCartao);
    // Pushes a test screen over the menu; once it has been closed the menu
    // re-installs its callbacks and sends the stop command 200 ms later.
    void abrirTela(TelaTesteBase *tela);
    // The window's close button (prevent-close mode on): the confirmation.
    QDialog *onWindowClose();
    // "sim" of the confirmation: end command, display scale, exit.
    void _confirmarFechamento();

    enum class EstadoApp { resumed, inactive, hidden, paused, detached };
    void didChangeAppLifecycleState(EstadoApp estado);

    // Read-outs for tests and screenshots.
    Carrossel *carrossel() const { return m_carrossel; }
    IndicatorCarousel *indicador() const { return m_indicador; }
    QPushButton *botaoConectar() const { return m_botaoConectar; }
    QLabel *rotuloStatus() const { return m_status; }
    ClassAppbar *appbar() const { return m_appbar; }
    FaixaAviso *faixaLink() const { return m_faixaLink; }
    int indiceCentral() const { return m_indiceCentral; }
    QDialog *dialogoErroConexao() const { return m_dialogoErro; }

    // The application's own version check when the menu first shows (tests
    // turn it off).
    static bool verificarVersaoAoAbrir;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _init();
    void _initializeLanguage();
    void _inicializandoSerialCom(std::shared_ptr<FabricaPortas> fabrica);
    void _instalarCallbacks();
    void _aoVoltarDaTela();
    void _mostrarErroConexao();
    void _fecharLogDados();
    void _montarLayout();
    void _aplicarTamanhos();
    // Redraws when the link's state differs from the one last drawn.
    void _verificarEstadoDoLink();
    // After a chunk: redraws only when what the status shows of the
    // equipment and the link moved (the status comes every second and
    // mostly repeats itself).
    void _atualizarAoReceber();
    // The date and time of the status bar, and the wake-up at the next minute.
    void _atualizarRelogio();
    void _armarRelogio();

    std::unique_ptr<SessaoLink> m_sessao;
    std::unique_ptr<VerificacaoMSG> m_receptor;
    QColor m_corMenu;
    int m_indiceCentral = 0;
    bool m_primeiraExibicao = true;
    bool m_encerrando = false;
    std::optional<EstadoLink> m_estadoVisto;
    QStringList m_equipVisto; // what _atualizarAoReceber last drew
    int m_fonteBarra = 18;
    std::shared_ptr<void> m_observadorLink; // the link's state notice while the menu lives
    bool m_verificacaoPendente = false;
    QTimer *m_relogio = nullptr; // wakes when the status bar's minute changes

    ClassAppbar *m_appbar = nullptr;
    FaixaAviso *m_faixaLink = nullptr;
    QWidget *m_pagina = nullptr;
    QWidget *m_moldura = nullptr;
    QVBoxLayout *m_colunaPagina = nullptr;
    QVBoxLayout *m_colunaMoldura = nullptr;
    Carrossel *m_carrossel = nullptr;
    IndicatorCarousel *m_indicador = nullptr;
    QWidget *m_espacoFinal = nullptr;
    QWidget *m_barra = nullptr;
    BotaoTeclado<QPushButton> *m_botaoConectar = nullptr;
    QLabel *m_rotuloStatusFixo = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_serial = nullptr;
    QLabel *m_tensao = nullptr;
    QLabel *m_linhaApp = nullptr;
    QLabel *m_linhaEquip = nullptr;
    QPointer<QDialog> m_dialogoErro;
    QPointer<QWidget> m_focoAoAbrir; // where the focus goes back after a test screen
};
