#pragma once
#include "ui/balao_dica.h"
#include "ui/foco_teclado.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class IndicadorCentral;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The status bar at the bottom of every test screen: connect button, status,
// the equipment's serial, voltage, status code and software version, the
// application version, date and time. The providers are asked again at every
// atualizar(), so the bar always shows the screen's current state.
class CustomBottomAppBar : public QWidget {
    Q_OBJECT
public:
    struct Provedores {
        std::function<void()> acaoConectar;
        std::function<QString()> textoBotao;
        std::function<QColor()> corTextoBotao;
        std::function<QString()> textoStatus;
        std::function<QColor()> corStatus;
        // False while the equipment's serial and voltage are only the last
        // ones seen (the link dropped): they are then shown in grey.
        std::function<bool()> dadosAoVivo;
    };

    CustomBottomAppBar(Provedores provedores, const QString &textoDica, QWidget *parent = nullptr);

    // 45 high with 18-point texts from a 450-high window up, else 35 and 14.
    static int alturaPara(int alturaJanela) { return alturaJanela >= 450 ? 45 : 35; }
    static int fontePara(int alturaJanela) { return alturaJanela >= 450 ? 18 : 14; }
    void definirAlturaJanela(int alturaJanela);

    void atualizar();
    // The hint bubble ("impossiveldesconexao") over the bar's left end, drawn
    // over the screen holding the bar, for 3 s.
    void mostrarDica();
    BalaoDica *dica() const { return m_dica; }

    // The font actually used: the height's size, stepped down while the row
    // does not fit the bar's width (and the small lines' points with it).
    int fonteAtual() const { return m_fonteAtual; }
    int pontosLinhasPequenas() const { return m_pontosPequenas; }
    // Width the row needs at a font size (pixels) and small-line points.
    int larguraNecessaria(int fonte, int pontosPequenas) const;

    QSize minimumSizeHint() const override;

    // For tests and the screens' own checks.
    QPushButton *botao() const { return m_botao; }
    QLabel *rotuloStatusFixo() const { return m_rotuloStatusFixo; }
    QLabel *rotuloStatus() const { return m_status; }
    QLabel *rotuloSerial() const { return m_serial; }
    QLabel *rotuloTensao() const { return m_tensao; }
    QLabel *linhaApp() const { return m_linhaApp; }
    QLabel *linhaEquip() const { return m_linhaEquip; }
    IndicadorCentral *indicadorCentral() const { return m_central; }

    // The two small lines at a given moment (date and time are taken when drawn).
    static QString textoLinhaApp(const QDateTime &agora);

    // The labels both status bars (this one and the menu's own) show after
    // "Status:": status, serial, a flexible space, the central history's
    // state (hidden without a server), voltage and the two small grey lines,
    // added to the row in that order.
    struct RotulosEquipamento {
        QLabel *status;
        QLabel *serial;
        IndicadorCentral *central;
        QLabel *tensao;
        QLabel *linhaApp;
        QLabel *linhaEquip;
    };
    static RotulosEquipamento montarRotulosEquipamento(QHBoxLayout *linha);
    static QString textoLinhaEquip(const QDateTime &agora);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void aplicarTamanhos();
    void escolherFonte();
    void _acertarRelogio();
    static QString linhaEquipComHora(const QString &hora);

    Provedores m_p;
    QString m_textoDica;
    int m_fonte = 18;
    int m_fonteAtual = 18;
    int m_pontosPequenas = 11;
    BotaoTeclado<QPushButton> *m_botao;
    QLabel *m_rotuloStatusFixo;
    QLabel *m_status;
    QLabel *m_serial;
    QLabel *m_tensao;
    QLabel *m_linhaApp;
    QLabel *m_linhaEquip;
    IndicadorCentral *m_central;
    QWidget *m_ancoraDica;
    QPointer<BalaoDica> m_dica;
    QString m_ultimoAjuste; // what the last fit was made for
    qint64 m_minutoMostrado = -1; // minutes since the epoch the lines were made for
    QString m_textoLinhaApp;
    QString m_hora;
};
