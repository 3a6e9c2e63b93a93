/*
 * Stores a reading as a variant whose alternatives follow the order of Tipo, so tipo() is the
 * variant's index. Maps and lists sit behind shared pointers to const, so copies share them and
 * cannot change them. MapaValores keeps its items in a vector in insertion order, a hash from each
 * key to its position, and a write number per key taken from a counter.
 */
#include "link/valor_leitura.h"

#include "comum/texto_decimal.h"

ValorLeitura::ValorLeitura(MapaValores mapa) : m_v(std::make_shared<const MapaValores>(std::move(mapa))) {}

ValorLeitura::ValorLeitura(ListaValores lista) : m_v(std::make_shared<const ListaValores>(std::move(lista))) {}

qint64 ValorLeitura::inteiro() const
{
    // A real is truncated toward zero: 3.9 gives 3, -3.9 gives -3.
    if (const auto *i = std::get_if<qint64>(&m_v))
        return *i;
    if (const auto *d = std::get_if<double>(&m_v))
        return qint64(*d);
    return 0;
}

double ValorLeitura::real() const
{
    if (const auto *d = std::get_if<double>(&m_v))
        return *d;
    if (const auto *i = std::get_if<qint64>(&m_v))
        return double(*i);
    return 0.0;
}

bool ValorLeitura::booleano() const
{
    const auto *b = std::get_if<bool>(&m_v);
    return b && *b;
}

QString ValorLeitura::texto() const
{
    const auto *t = std::get_if<QString>(&m_v);
    return t ? *t : QString();
}

const MapaValores &ValorLeitura::mapa() const
{
    // A static empty map keeps the returned reference valid when the value is not a map or its
    // pointer is null.
    static const MapaValores vazio;
    const auto *m = std::get_if<std::shared_ptr<const MapaValores>>(&m_v);
    return m && *m ? **m : vazio;
}

const ListaValores &ValorLeitura::lista() const
{
    static const ListaValores vazia;
    const auto *l = std::get_if<std::shared_ptr<const ListaValores>>(&m_v);
    return l && *l ? **l : vazia;
}

QString ValorLeitura::paraTexto() const
{
    switch (tipo()) {
    case Tipo::nenhum:
        return QStringLiteral("null");
    case Tipo::inteiro:
        return QString::number(inteiro());
    case Tipo::real:
        return ombrelux::textoDecimal(real());
    case Tipo::booleano:
        return booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case Tipo::texto:
        return texto();
    case Tipo::enumeracao:
        // Not null here: the type says the variant holds a ValorEnum.
        return valorEnum()->texto();
    case Tipo::mapa: {
        QStringList partes;
        // Entries come in insertion order: {a: 1, b: [true, 2]}.
        for (const auto &[k, v] : mapa())
            partes << k + QStringLiteral(": ") + v.paraTexto();
        return QLatin1Char('{') + partes.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Tipo::lista: {
        QStringList partes;
        for (const auto &v : lista())
            partes << v.paraTexto();
        return QLatin1Char('[') + partes.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    }
    return {};
}

bool ValorLeitura::operator==(const ValorLeitura &o) const
{
    if (tipo() != o.tipo())
        return false;
    // Maps and lists compare by contents, not by shared pointer; an integer 1 and a real 1.0
    // differ because their types differ.
    switch (tipo()) {
    case Tipo::mapa:
        return mapa() == o.mapa();
    case Tipo::lista:
        return lista() == o.lista();
    default:
        return m_v == o.m_v;
    }
}

ValorLeitura MapaValores::value(const QString &chave) const
{
    const auto *v = find(chave);
    return v ? *v : ValorLeitura();
}

const ValorLeitura *MapaValores::find(const QString &chave) const
{
    const auto it = m_indice.constFind(chave);
    return it == m_indice.cend() ? nullptr : &m_itens[std::size_t(*it)].second;
}

void MapaValores::insert(const QString &chave, ValorLeitura valor)
{
    // Replacing a value also takes a new number: inserting a, b, a leaves a at 3 and b at 2.
    m_escritas.insert(chave, ++m_contador);
    const auto it = m_indice.constFind(chave);
    if (it != m_indice.cend()) {
        m_itens[std::size_t(*it)].second = std::move(valor);
        return;
    }
    m_indice.insert(chave, qsizetype(m_itens.size()));
    m_itens.emplace_back(chave, std::move(valor));
}

bool MapaValores::remove(const QString &chave)
{
    const auto it = m_indice.constFind(chave);
    if (it == m_indice.cend())
        return false;
    // Erasing shifts every later item down one place, so the whole index is rebuilt.
    m_itens.erase(m_itens.begin() + *it);
    m_escritas.remove(chave);
    m_indice.clear();
    for (std::size_t i = 0; i < m_itens.size(); ++i)
        m_indice.insert(m_itens[i].first, qsizetype(i));
    return true;
}

void MapaValores::clear()
{
    m_itens.clear();
    m_indice.clear();
    // m_contador is kept, so write numbers go on growing after a clear.
    m_escritas.clear();
}

QStringList MapaValores::keys() const
{
    QStringList r;
    r.reserve(size());
    for (const auto &item : m_itens)
        r << item.first;
    return r;
}
