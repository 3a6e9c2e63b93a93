#pragma once
#include "barras/tela.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QHBoxLayout;
class TituloAjustavel;

// The top bar of every screen: logo, title, about and settings buttons, and a
// white strip with the back button (test screens) and the shortcuts: procedure
// document, saved reports, help chat, video channel.
class ClassAppbar : public QWidget {
    Q_OBJECT
public:
    // How the shortcuts show: icon and label at the height's size, smaller
    // icon and label, or the icon alone (narrow windows).
    enum class Atalhos { grandes, pequenos, soIcones };

    ClassAppbar(Tela tela, const QString &chaveTitulo, std::function<void()> acaoSair, bool mostrarVoltar,
                bool mostrarProcedimento, QWidget *parent = nullptr);

    // 100 high from a 599-high window up, else 80 (the white strip adds 70).
    static int alturaPreferida(int alturaJanela) { return alturaJanela >= 599 ? 100 : 80; }
    void definirAlturaJanela(int alturaJanela);
    // Texts again (after a language change) and sizes.
    void atualizar();

    Tela tela() const { return m_tela; }

    // The actions behind the buttons (tests press them through these too).
    void voltar();
    void abrirSobre();
    void abrirConfiguracoes();
    void abrirProcedimento();
    void abrirRelatorios();
    void abrirAjuda();
    void abrirCanal();

    QPushButton *botaoVoltar() const { return m_voltar; }
    QToolButton *botaoSobre() const { return m_sobre; }
    QToolButton *botaoConfiguracoes() const { return m_configuracoes; }
    // The bar's controls in Tab order: about, settings, back, the shortcuts.
    QList<QWidget *> controlesEmOrdem() const;
    QWidget *atalhoProcedimento() const { return m_procedimento; }
    QLabel *rotuloTitulo() const;
    Atalhos modoAtalhos() const { return m_modoAtalhos; }
    // Width the white strip needs with the shortcuts in a mode.
    int larguraAtalhos(Atalhos modo) const;

    // The about box's message (app version and the equipment's versions).
    static QString mensagemSobre();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QWidget *criarAtalho(int tipoIcone, const QString &rotulo, std::function<void()> acao);
    void aplicarTamanhos();
    // Picks the roomiest shortcut mode that fits the bar's width.
    void ajustarALargura(bool forcar = false);

    Tela m_tela;
    QString m_chaveTitulo;
    std::function<void()> m_acaoSair;
    int m_alturaJanela = -1;
    QWidget *m_faixaVerde;
    QLabel *m_logo;
    TituloAjustavel *m_titulo;
    QToolButton *m_sobre;
    QToolButton *m_configuracoes;
    QPushButton *m_voltar;
    QHBoxLayout *m_linhaAtalhos;
    Atalhos m_modoAtalhos = Atalhos::grandes;
    QWidget *m_procedimento = nullptr;
    QList<QWidget *> m_atalhos;
};
