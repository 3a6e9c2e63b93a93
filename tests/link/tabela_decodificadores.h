#pragma once
// A row of a decoder table: one payload for one message id, the readings it
// must leave and the keys it must not touch.
#include "comum/all_texts.h"
#include "link/verificacao_msg.h"
#include "quadros.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

struct CasoDecodificador {
    const char *nome;
    int id;
    const char *payload;
    std::vector<std::pair<QString, ValorLeitura>> esperado;
    std::vector<QString> ausentes = {};
    // Keys whose value is the catalogue text of a key, looked up when checked.
    std::vector<std::pair<QString, QString>> textosCatalogo = {};
};

inline std::ostream &operator<<(std::ostream &os, const CasoDecodificador &c) { return os << c.nome; }

// Feeds the payload as one received frame and checks every expected key.
inline void verificarCaso(const CasoDecodificador &c, VerificacaoMSG &v)
{
    v.separandoMsg(quadroRecebido(c.id, c.payload));
    for (const auto &[chave, valor] : c.esperado) {
        ASSERT_TRUE(v.leituras.contains(chave)) << chave.toStdString();
        EXPECT_EQ(v.leituras.value(chave), valor)
            << chave.toStdString() << ": " << v.leituras.value(chave).paraTexto().toStdString() << " != "
            << valor.paraTexto().toStdString();
    }
    for (const auto &[chave, chaveTexto] : c.textosCatalogo)
        EXPECT_EQ(v.leituras.value(chave), ValorLeitura(AllTexts::texto(chaveTexto))) << chave.toStdString();
    for (const auto &chave : c.ausentes)
        EXPECT_FALSE(v.leituras.contains(chave)) << chave.toStdString();
    if (c.esperado.empty() && c.ausentes.empty() && c.textosCatalogo.empty())
        EXPECT_TRUE(v.leituras.isEmpty()) << v.leituras.keys().join(',').toStdString();
}

inline std::string nomeDoCaso(const testing::TestParamInfo<CasoDecodificador> &info) { return info.param.nome; }

// A map value as the OBD, fault and DTC decoders write it.
inline ValorLeitura mapaDe(std::initializer_list<std::pair<QString, ValorLeitura>> itens)
{
    MapaValores m;
    for (const auto &[k, v] : itens)
        m.insert(k, v);
    return m;
}
