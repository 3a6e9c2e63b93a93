#include "screens_nox/eficiencia/container_diagrama.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "screens_nox/eficiencia/catalisador_rive_widget.h"
#include "ui/atualizacao_barata.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString onOff(bool ligado)
{
    return ligado ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// The state machines take 0 for a temperature without a reading; the
// picture shows it as absent (see the presence flags), not as 0.
double paraAnimacao(double temperatura, bool presente)
{
    return presente && temperatura != LeiturasEficiencia::temperaturaAusente ? temperatura : 0.0;
}

// A value without a reading: neither the good green nor the bad red.
constexpr QRgb corSemLeitura = 0xFF616161;

} // namespace

ContainerDiagrama::ContainerDiagrama(const QString &caminhoAnimacao, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("containerDiagrama"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_animacao = caminhoAnimacao.isEmpty() ? new CatalisadorRiveWidget : new CatalisadorRiveWidget(caminhoAnimacao);
    // The picture: the whole width, 40 less than the height, never negative
    // (the label row is fixed, the picture takes what is left).
    col->addWidget(m_animacao, 1);
    auto *rodape = new QWidget;
    rodape->setFixedHeight(alturaRotulos);
    // The row follows the width it is given; it never widens the screen.
    rodape->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_linha = new QHBoxLayout(rodape);
    m_linha->setContentsMargins(4, 0, 4, 0);
    m_linha->setSpacing(8);
    m_eficiencia = _novoRotulo();
    m_carga = _novoRotulo();
    m_injetor1 = _novoRotulo();
    m_injetor2 = _novoRotulo();
    col->addWidget(rodape);
    // The injectors show only once the equipment reports them.
    m_injetor1.caixa->hide();
    m_injetor2.caixa->hide();
    _aplicarTamanho();
}

ContainerDiagrama::Rotulo ContainerDiagrama::_novoRotulo()
{
    Rotulo r;
    r.caixa = new QWidget;
    auto *l = new QHBoxLayout(r.caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    r.texto = new QLabel;
    r.valor = new QLabel;
    // A new value repaints the value only; the row is laid out again when a
    // value needs more room than any before it.
    LarguraReservada::reservar(r.valor);
    cobrirFundo(r.valor, Qt::white);
    l->addWidget(r.texto);
    l->addWidget(r.valor);
    m_linha->addWidget(r.caixa, 0, Qt::AlignCenter);
    return r;
}

bool ContainerDiagrama::compacto(const QSize &t)
{
    return std::max(1, t.height()) <= 450 || t.width() < 600;
}

void ContainerDiagrama::_buildLabel(Rotulo &r, const QString &rotulo, const QString &valor, bool ok)
{
    _buildLabel(r, rotulo, valor, QColor::fromRgba(ok ? cores::bom : cores::ruim));
}

void ContainerDiagrama::_buildLabel(Rotulo &r, const QString &rotulo, const QString &valor, const QColor &cor)
{
    definirTexto(r.texto, rotulo);
    definirTexto(r.valor, valor);
    definirCorTexto(r.valor, cor);
}

void ContainerDiagrama::_buildImage(const EntradasDiagrama &e)
{
    CatalisadorRiveWidget::Valores v;
    v.noxAntes = e.noxAntes;
    v.noxDepois = e.noxDepois;
    v.tempAntes = paraAnimacao(e.tempAntes, e.tempAntesPresente);
    v.tempDepois = paraAnimacao(e.tempDepois, e.tempDepoisPresente);
    v.noxAntesPresente = e.noxAntesPresente;
    v.noxDepoisPresente = e.noxDepoisPresente;
    v.tempAntesPresente = e.tempAntesPresente;
    v.tempDepoisPresente = e.tempDepoisPresente;
    v.titNOxAntes = tr_(QStringLiteral("noxantes"));
    v.titNOxDepois = tr_(QStringLiteral("noxdepois"));
    v.titTempDepois = tr_(QStringLiteral("tempdepois"));
    v.titTempAntes = tr_(QStringLiteral("tempantes"));
    v.injetor1Ligado = e.injetor1Ligado;
    v.injetor1Presente = e.injetor1Presente;
    m_animacao->definir(v);
}

void ContainerDiagrama::definir(const EntradasDiagrama &e)
{
    // Behind the chart (the other page of the panel's stack) nobody sees the
    // diagram: its values are only kept, and drawn when it shows again.
    m_entradas = e;
    m_pendente = isHidden();
    if (!m_pendente)
        _aplicar(e);
}

void ContainerDiagrama::showEvent(QShowEvent *ev)
{
    QWidget::showEvent(ev);
    if (m_pendente) {
        m_pendente = false;
        _aplicar(m_entradas);
    }
}

void ContainerDiagrama::_aplicar(const EntradasDiagrama &e)
{
    _buildImage(e);
    _buildLabel(m_eficiencia, tr_(QStringLiteral("telaeficienciacatalitica")) + QStringLiteral(": "),
                ombrelux::textoComDecimais(e.eficiencia, 2) + QStringLiteral("%"), e.eficienciaOk);
    // The absence marker (255) is "above 34": without a reading the dash is
    // grey, never a green that reads as a load in range nor a red one out of it.
    if (e.cargaPresente)
        _buildLabel(m_carga, tr_(QStringLiteral("carga:")),
                    QStringLiteral(" ") + QString::number(e.carga) + QStringLiteral(" %"), e.cargaOk);
    else
        _buildLabel(m_carga, tr_(QStringLiteral("carga:")), QStringLiteral(" -"), QColor::fromRgba(corSemLeitura));
    const QString injetor = tr_(QStringLiteral("injetor"));
    _buildLabel(m_injetor1, injetor + QStringLiteral(" 1: "), onOff(e.injetor1Ligado), e.injetor1Ligado);
    _buildLabel(m_injetor2, injetor + QStringLiteral(" 2: "), onOff(e.injetor2Ligado), e.injetor2Ligado);
    if (m_injetor1.caixa->isHidden() == e.injetor1Presente)
        m_injetor1.caixa->setVisible(e.injetor1Presente);
    if (m_injetor2.caixa->isHidden() == e.injetor2Presente)
        m_injetor2.caixa->setVisible(e.injetor2Presente);
    _ajustarAoComprimento();
}

void ContainerDiagrama::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _aplicarTamanho();
}

void ContainerDiagrama::_aplicarTamanho()
{
    m_compacto = compacto(size());
    m_textoMedido.clear();
    _ajustarAoComprimento();
}

void ContainerDiagrama::_ajustarAoComprimento()
{
    QString todos;
    QStringList textos;
    for (const Rotulo *r : {&m_eficiencia, &m_carga, &m_injetor1, &m_injetor2})
        if (!r->caixa->isHidden())
            textos << r->texto->text() + LarguraReservada::de(r->valor)->textoReservado();
    todos = textos.join(QLatin1Char('|')) + QString::number(width());
    if (todos == m_textoMedido)
        return;
    m_textoMedido = todos;
    const int disponivel = width() - 8 - m_linha->spacing() * std::max(0, int(textos.size()) - 1);
    QFont f = m_eficiencia.texto->font();
    int pontos = pontosRotulos();
    for (; pontos > 8; --pontos) {
        f.setPointSize(pontos);
        const QFontMetrics fm(f);
        int largura = 0;
        for (const QString &t : textos)
            largura += fm.horizontalAdvance(t);
        if (largura <= disponivel)
            break;
    }
    m_pontosDesenhados = pontos;
    for (const Rotulo *r : {&m_eficiencia, &m_carga, &m_injetor1, &m_injetor2}) {
        definirFonte(r->texto, pontos, true);
        definirFonte(r->valor, pontos, true);
    }
}
