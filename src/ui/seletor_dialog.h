#pragma once
// A chooser over a screen: a modal dialog that walks a category tree (level
// by level, a title with the path) or searches all of it by any part of a
// name. A subclass gives the tree, its texts and what a chosen leaf answers.
//
// It ends only on a choice, or on the bottom button ("close") at the top
// level; Escape acts as the bottom button, so inside a category it goes one
// level up. A tap outside the box does nothing.
#include "ui/arvore_seletor.h"
#include "ui/dialogo_sobreposto.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class SeletorDialogBase : public DialogoSobreposto {
    Q_OBJECT
public:
    struct Textos {
        QString tituloVazio; // title while no category is open
        QString pesquisar;   // the search field's label
        QString voltar;      // bottom button inside a category
        QString fechar;      // bottom button at the top level
    };

    QStringList caminho() const { return m_caminho; }
    QString busca() const { return m_busca; }
    QString titulo() const;
    // The texts the list shows now, in order.
    QStringList entradas() const;
    QLineEdit *campoBusca() const { return m_campo; }
    QListWidget *lista() const { return m_lista; }
    QPushButton *botaoInferior() const;

    // What the bottom button does: one level up, or close without a choice.
    void acionarBotaoInferior();
    // A tap on the list's entry at `linha`.
    void tocarEntrada(int linha);

    void reject() override;

protected:
    SeletorDialogBase(QWidget *contexto, ArvoreSeletor arvore, Textos textos, bool soFolhasComValor);
    const ArvoreSeletor &arvore() const { return m_arvore; }

    // A leaf was chosen (its labels from the root): answer and call
    // encerrar(), or do nothing when the path holds no answer.
    virtual void escolher(const QStringList &rotulos) = 0;
    // Closed at the top level.
    virtual void semEscolha() = 0;
    // Closes the dialog for good; true only the first time, so an answer is
    // given once.
    bool encerrar();
    // Blurs what the dialog covers, as it looks before the dialog shows.
    void capturarFundo();

    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void _redesenhar();
    void _ajustarTamanhos();
    void _tocar(QListWidgetItem *item);

    ArvoreSeletor m_arvore;
    Textos m_textos;
    bool m_soFolhasComValor;
    QStringList m_caminho;
    QString m_busca;
    bool m_encerrado = false;
    QImage m_fundo;

    QLabel *m_rotuloTitulo;
    QLineEdit *m_campo;
    QListWidget *m_lista;
    QPushButton *m_botao;
};
