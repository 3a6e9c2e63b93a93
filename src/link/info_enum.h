#pragma once
#include <QString>
#include <array>
#include <optional>
#include <string_view>

// Names of the enumerations that travel in the readings map. Each enumeration
// specialises InfoEnum with its type name and the names of its values in
// declaration order (the index of a value is its position).
template <typename T>
struct InfoEnum;

template <typename T>
concept EnumLeitura = requires {
    InfoEnum<T>::tipo;
    InfoEnum<T>::nomes;
};

// The name of a value ("pre1").
template <EnumLeitura T>
const char *nomeEnum(T valor)
{
    const auto i = static_cast<std::size_t>(valor);
    return i < InfoEnum<T>::nomes.size() ? InfoEnum<T>::nomes[i] : "";
}

// The text form "Type.value" ("FaseParticulado.pre1").
template <EnumLeitura T>
QString textoEnum(T valor)
{
    return QString::fromLatin1(InfoEnum<T>::tipo) + QLatin1Char('.') + QString::fromLatin1(nomeEnum(valor));
}

template <EnumLeitura T>
constexpr int quantidadeEnum()
{
    return int(InfoEnum<T>::nomes.size());
}

// The value at an index, if the index is inside the enumeration.
template <EnumLeitura T>
std::optional<T> enumPorIndice(int indice)
{
    if (indice < 0 || indice >= quantidadeEnum<T>())
        return std::nullopt;
    return static_cast<T>(indice);
}

// The value with a name, if any.
template <EnumLeitura T>
std::optional<T> enumPorNome(std::string_view nome)
{
    for (int i = 0; i < quantidadeEnum<T>(); ++i)
        if (nome == InfoEnum<T>::nomes[std::size_t(i)])
            return static_cast<T>(i);
    return std::nullopt;
}
