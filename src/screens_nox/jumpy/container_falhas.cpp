/*
 * Keeps the fault panel's labels in step with keyed text lines. definir builds the target keys and
 * returns early when keys and texts already match. Otherwise it reuses labels by key, creates
 * fading-in labels for new keys and deletes the leftovers, then inserts the list in order above
 * the stretch. aplicarTamanhos stores the line font so lines created later by _novaLinha get the
 * same size, and textos reads the labels back in order.
 */
#include "screens_nox/jumpy/container_falhas.h"

#include "comum/all_texts.h"
#include "ui/atualizacao_barata.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

ContainerFalhas::ContainerFalhas(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ContainerFalhas"));
    // The #ContainerFalhas selector gives the white rounded card to this frame only, not to its
    // child labels and scroll area.
    setStyleSheet(QStringLiteral("QFrame#ContainerFalhas { background: white; border-radius: 10px; }"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 10, 10, 10);
    m_titulo = new QLabel(tr_(QStringLiteral("falhasjumpy")));
    m_titulo->setAlignment(Qt::AlignCenter);
    coluna->addWidget(m_titulo);

    auto *conteudo = new QWidget;
    m_lista = new QVBoxLayout(conteudo);
    m_lista->setContentsMargins(4, 4, 4, 4);
    m_lista->setSpacing(8);
    // The trailing stretch keeps the lines packed at the top; definir inserts lines by index in
    // front of it, so it stays last.
    m_lista->addStretch(1);
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("listaFalhasJumpy"));
    m_area->setFrameShape(QFrame::NoFrame);
    // Lets the content widget follow the viewport width, so wrapped lines wrap to the visible
    // width.
    m_area->setWidgetResizable(true);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidget(conteudo);
    conteudo->setObjectName(QStringLiteral("linhasFalhas"));
    m_area->setStyleSheet(QStringLiteral(
        "QScrollArea#listaFalhasJumpy, QWidget#linhasFalhas { background: white; }"
        "QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: #90909090; border-radius: 2px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    coluna->addWidget(m_area, 1);

    m_nota = new QLabel(tr_(QStringLiteral("textojumpy")));
    m_nota->setWordWrap(true);
    m_nota->setStyleSheet(QStringLiteral("color: #555555;"));
    coluna->addWidget(m_nota);
}

QLabel *ContainerFalhas::_novaLinha(const QString &texto, bool bom)
{
    auto *l = new QLabel(texto);
    l->setWordWrap(true);
    definirFonte(l, m_fonte, true);
    // bom is true only for a present part, so every fault line and every absent part is drawn in
    // red.
    l->setStyleSheet(bom ? QStringLiteral("color: #148245;") : QStringLiteral("color: #9C2317;"));
    // Fades in once; the effect goes when done so a shown line costs nothing.
    auto *efeito = new QGraphicsOpacityEffect(l);
    efeito->setOpacity(0.0);
    l->setGraphicsEffect(efeito);
    // Parented to the label, so the animation goes with the label if the label is deleted
    // mid-fade; DeleteWhenStopped removes it once it finishes.
    auto *anim = new QPropertyAnimation(efeito, "opacity", l);
    anim->setDuration(duracaoFadeMs);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    // Setting a null effect deletes the opacity effect, so the label then paints without the extra
    // offscreen pass.
    connect(anim, &QPropertyAnimation::finished, l, [l] { l->setGraphicsEffect(nullptr); });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return l;
}

void ContainerFalhas::definir(const LinhasTexto &falhas, const LinhasTexto &presenca, const QList<bool> &presentes)
{
    QList<QPair<QString, QString>> alvo;
    for (const auto &f : falhas)
        alvo.append({QStringLiteral("f:") + f.first, f.second});
    // For example, presence key "sonda" with presentes[i] true gives "p:sonda+".
    // presentes.value(i) yields false past its end, so a shorter list counts the missing parts as
    // absent.
    for (qsizetype i = 0; i < presenca.size(); ++i)
        // The part's state is in the key, so a part found later is a new line in its colour.
        alvo.append({QStringLiteral("p:") + presenca[i].first + (presentes.value(i) ? QStringLiteral("+") : QString()),
                     presenca[i].second});

    // Texts are compared as well as keys, because a kept key may come with new wording.
    bool igual = alvo.size() == m_linhas.size();
    for (qsizetype i = 0; igual && i < alvo.size(); ++i)
        igual = alvo[i].first == m_linhas[i].first && alvo[i].second == m_linhas[i].second->text();
    if (igual)
        return;

    QList<QPair<QString, QLabel *>> novas;
    for (const auto &[chave, texto] : alvo) {
        QLabel *linha = nullptr;
        // takeAt removes the matched entry, so duplicate keys each claim their own label, and
        // m_linhas is left holding only labels no target key wanted.
        for (qsizetype i = 0; i < m_linhas.size(); ++i)
            if (m_linhas[i].first == chave) {
                linha = m_linhas.takeAt(i).second;
                break;
            }
        if (linha)
            definirTexto(linha, texto);
        else
            linha = _novaLinha(texto, chave.endsWith(QLatin1Char('+')));
        novas.append({chave, linha});
    }
    // Deleting a label also removes it from m_lista.
    for (const auto &velha : m_linhas)
        delete velha.second;
    m_linhas = novas;
    // Index i places the lines in target order, ahead of the stretch.
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        m_lista->insertWidget(int(i), m_linhas[i].second);
}

void ContainerFalhas::aplicarTamanhos(int fonteTitulo, int fonte)
{
    definirFonte(m_titulo, fonteTitulo, true);
    // The note is three points smaller than the lines, with a floor of 9: fonte 11 gives 9 rather
    // than 8.
    definirFonte(m_nota, std::max(9, fonte - 3));
    // Stored so that lines created later by _novaLinha match the existing ones.
    m_fonte = fonte;
    for (const auto &l : m_linhas)
        definirFonte(l.second, fonte, true);
}

QStringList ContainerFalhas::textos() const
{
    QStringList r;
    for (const auto &l : m_linhas)
        r << l.second->text();
    return r;
}
