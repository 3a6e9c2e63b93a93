#pragma once
#include "shell/barras/tela.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QHBoxLayout;

// The top bar of every screen: logo, title, about and settings buttons, and a
// white strip with the back button (test screens) and the shortcuts: procedure
// document, saved reports, help chat, video channel.
class ClassAppbar : public QWidget {
    Q_OBJECT
public:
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
    QWidget *atalhoProcedimento() const { return m_procedimento; }
    QLabel *rotuloTitulo() const { return m_titulo; }

    // The about box's message (app version and the equipment's versions).
    static QString mensagemSobre();

private:
    QWidget *criarAtalho(int tipoIcone, const QString &rotulo, std::function<void()> acao);
    void aplicarTamanhos();

    Tela m_tela;
    QString m_chaveTitulo;
    std::function<void()> m_acaoSair;
    int m_alturaJanela = 720;
    QWidget *m_faixaVerde;
    QLabel *m_logo;
    QLabel *m_titulo;
    QToolButton *m_sobre;
    QToolButton *m_configuracoes;
    QPushButton *m_voltar;
    QWidget *m_procedimento = nullptr;
    QList<QWidget *> m_atalhos;
};
