#pragma once
// One value of a receiver's readings map: integer, real, boolean, text, a
// value of one of the link's enumerations, a map or a list.
#include "link/info_enum.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A value of an enumeration, kept with its type and name so it can be shown
// and compared without knowing the type.
struct ValorEnum {
    const char *tipo = "";
    int indice = 0;
    const char *nome = "";

    template <EnumLeitura T>
    static ValorEnum de(T valor)
    {
        return ValorEnum{InfoEnum<T>::tipo, static_cast<int>(valor), nomeEnum(valor)};
    }
    template <EnumLeitura T>
    bool e() const
    {
        return std::string_view(tipo) == InfoEnum<T>::tipo;
    }
    // "Type.value"
    QString texto() const { return QString::fromLatin1(tipo) + QLatin1Char('.') + QString::fromLatin1(nome); }
    bool operator==(const ValorEnum &o) const
    {
        return indice == o.indice && std::string_view(tipo) == std::string_view(o.tipo);
    }
};

class MapaValores;
class ValorLeitura;
using ListaValores = QList<ValorLeitura>;

class ValorLeitura {
public:
    enum class Tipo { nenhum, inteiro, real, booleano, texto, enumeracao, mapa, lista };

    ValorLeitura() = default;
    ValorLeitura(int v) : m_v(qint64(v)) {}
    ValorLeitura(qint64 v) : m_v(v) {}
    ValorLeitura(double v) : m_v(v) {}
    ValorLeitura(bool v) : m_v(v) {}
    ValorLeitura(const QString &v) : m_v(v) {}
    ValorLeitura(const char *v) : m_v(QString::fromUtf8(v)) {}
    ValorLeitura(ValorEnum v) : m_v(v) {}
    template <EnumLeitura T>
    ValorLeitura(T v) : m_v(ValorEnum::de(v))
    {
    }
    ValorLeitura(MapaValores mapa);
    ValorLeitura(ListaValores lista);

    Tipo tipo() const { return static_cast<Tipo>(m_v.index()); }
    bool valido() const { return tipo() != Tipo::nenhum; }
    bool eInteiro() const { return tipo() == Tipo::inteiro; }
    bool eReal() const { return tipo() == Tipo::real; }
    bool eNumero() const { return eInteiro() || eReal(); }
    bool eBooleano() const { return tipo() == Tipo::booleano; }
    bool eTexto() const { return tipo() == Tipo::texto; }
    bool eEnumeracao() const { return tipo() == Tipo::enumeracao; }
    bool eMapa() const { return tipo() == Tipo::mapa; }
    bool eLista() const { return tipo() == Tipo::lista; }
    template <EnumLeitura T>
    bool eEnumeracao() const
    {
        const auto *e = std::get_if<ValorEnum>(&m_v);
        return e && e->e<T>();
    }

    // The integer; a real truncated; 0 for anything else.
    qint64 inteiro() const;
    // The number (integer or real) as a double; 0.0 for anything else.
    double real() const;
    // The boolean; false for anything else.
    bool booleano() const;
    // The text; empty for anything else.
    QString texto() const;
    // The enumeration value, when the value is one of type T.
    template <EnumLeitura T>
    std::optional<T> enumeracao() const
    {
        if (!eEnumeracao<T>())
            return std::nullopt;
        return static_cast<T>(std::get<ValorEnum>(m_v).indice);
    }
    const ValorEnum *valorEnum() const { return std::get_if<ValorEnum>(&m_v); }
    // The map or list; an empty one for anything else.
    const MapaValores &mapa() const;
    const ListaValores &lista() const;

    // A readable form for logs and messages: numbers as decimal text, enum
    // values as "Type.value", maps as {k: v, ...}, lists as [a, b].
    QString paraTexto() const;

    bool operator==(const ValorLeitura &o) const;

private:
    std::variant<std::monostate, qint64, double, bool, QString, ValorEnum, std::shared_ptr<const MapaValores>,
                 std::shared_ptr<const ListaValores>>
        m_v;
};

// Text keys to values, in insertion order (replacing a value keeps its
// place). Used for the readings map `leituras` and for the maps inside it,
// whose keys are the value names of an enumeration ("obd" is keyed by the
// names of OBDType; the enum overloads convert).
class MapaValores {
public:
    using Item = std::pair<QString, ValorLeitura>;

    bool contains(const QString &chave) const { return m_indice.contains(chave); }
    template <EnumLeitura T>
    bool contains(T chave) const
    {
        return contains(QString::fromLatin1(nomeEnum(chave)));
    }
    // The value of the key, or an empty value (valido() false) when absent.
    ValorLeitura value(const QString &chave) const;
    template <EnumLeitura T>
    ValorLeitura value(T chave) const
    {
        return value(QString::fromLatin1(nomeEnum(chave)));
    }
    ValorLeitura operator[](const QString &chave) const { return value(chave); }
    const ValorLeitura *find(const QString &chave) const;

    void insert(const QString &chave, ValorLeitura valor);
    template <EnumLeitura T>
    void insert(T chave, ValorLeitura valor)
    {
        insert(QString::fromLatin1(nomeEnum(chave)), std::move(valor));
    }
    bool remove(const QString &chave);
    void clear();

    // When the key was last written: a number that grows with every insert
    // into this map (0 for a key never written). A screen tells by it whether
    // a chunk brought a reading or left the last one in place.
    quint64 escrita(const QString &chave) const { return m_escritas.value(chave, 0); }

    qsizetype size() const { return qsizetype(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    QStringList keys() const;
    std::vector<Item>::const_iterator begin() const { return m_itens.begin(); }
    std::vector<Item>::const_iterator end() const { return m_itens.end(); }

    bool operator==(const MapaValores &o) const { return m_itens == o.m_itens; }

private:
    std::vector<Item> m_itens;
    QHash<QString, qsizetype> m_indice;
    QHash<QString, quint64> m_escritas;
    quint64 m_contador = 0;
};
