#include "ui/largura_reservada.h"

#include "ui/pintura_valor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <algorithm>

LarguraReservada::LarguraReservada(QLabel *valor) : QObject(valor), m_valor(valor)
{
    valor->installEventFilter(this);
}

LarguraReservada *LarguraReservada::de(const QLabel *valor)
{
    return valor ? valor->findChild<LarguraReservada *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

LarguraReservada *LarguraReservada::reservar(QLabel *valor, const QString &modelo)
{
    LarguraReservada *r = de(valor);
    if (!r) {
        r = new LarguraReservada(valor);
        // A reserved label shows a live value: painted from its kept texts.
        PinturaValor::instalar(valor);
    }
    if (!modelo.isEmpty())
        r->m_modelo = modelo;
    r->m_maisLargo = valor->text();
    r->_medir();
    return r;
}

QSize LarguraReservada::tamanhoDoTexto(const QLabel *rotulo, const QString &texto)
{
    // As QLabel measures a plain one-line text for its size hint.
    const QFontMetrics fm(rotulo->font());
    const int alinhamento = QStyle::visualAlignment(rotulo->layoutDirection(), rotulo->alignment());
    const int flags = alinhamento & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect br = fm.boundingRect(0, 0, 2000, 2000, flags, texto);
    int largura = br.width() + 2 * rotulo->margin();
    int altura = br.height() + 2 * rotulo->margin();
    if (rotulo->indent() > 0) {
        if (alinhamento & (Qt::AlignLeft | Qt::AlignRight))
            largura += rotulo->indent();
        if (alinhamento & (Qt::AlignTop | Qt::AlignBottom))
            altura += rotulo->indent();
    }
    const QMargins m = rotulo->contentsMargins();
    return {largura + m.left() + m.right(), altura + m.top() + m.bottom()};
}

int LarguraReservada::_somaDosAvancos(const QString &texto) const
{
    // A value is told from its characters on every chunk: their advances are
    // asked of the font once (a reading uses a dozen characters).
    int soma = 0;
    for (const QChar c : texto) {
        auto it = m_avancos.constFind(c.unicode());
        if (it == m_avancos.cend())
            it = m_avancos.insert(c.unicode(), QFontMetrics(m_valor->font()).horizontalAdvance(c));
        soma += it.value();
    }
    return soma;
}

void LarguraReservada::acomodar(const QString &texto)
{
    // The usual case, a value no wider than the one the width was reserved
    // for (the same digits in another order, fewer of them), is told from
    // the characters' advances, which the font keeps, without laying the
    // text out; a wider one is measured.
    if (_somaDosAvancos(texto) <= m_somaReservada)
        return;
    if (tamanhoDoTexto(m_valor, texto).width() <= m_valor->minimumWidth())
        return;
    m_maisLargo = texto;
    _medir();
}

QString LarguraReservada::textoReservado() const
{
    if (m_modelo.isEmpty())
        return m_maisLargo;
    return tamanhoDoTexto(m_valor, m_modelo).width() > tamanhoDoTexto(m_valor, m_maisLargo).width() ? m_modelo
                                                                                                    : m_maisLargo;
}

void LarguraReservada::_medir()
{
    m_avancos.clear(); // measured again in the label's font now
    QSize s = tamanhoDoTexto(m_valor, m_maisLargo);
    if (!m_modelo.isEmpty())
        s = s.expandedTo(tamanhoDoTexto(m_valor, m_modelo));
    if (m_valor->minimumSize() != s || m_valor->maximumSize() != s)
        m_valor->setFixedSize(s);
    m_somaReservada = std::max(_somaDosAvancos(m_maisLargo), _somaDosAvancos(m_modelo));
}

bool LarguraReservada::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_valor && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange))
        _medir();
    return QObject::eventFilter(o, e);
}
