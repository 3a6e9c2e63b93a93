/*
 * Holds the fixed table of menu cards and the two lookups over it. Each card has a short name, a
 * title key, an image path and a factory that builds the card's test screen over a given link
 * session. The table is a function-local static: it is built on the first call and shared by
 * reference afterwards, so the pointers cartaoPorNome returns stay valid for the whole run.
 */
#include "shell/telas_registradas.h"

#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/sonda/tela_teste_sonda.h"
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/particulado/tela_particulado.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"
#include "screens_nox/emitec/tela_emitec.h"
#include "screens_nox/jumpy/tela_jumpy.h"
#include "screens_nox/obd/tela_leitura_falhas.h"

// The eight cards in the carousel's order, each with the factory of its
// test screen.
const QList<CartaoMenu> &cartoesMenu()
{
    // All eight entries have tituloFixo false, so every menu title goes through the catalogue.
    // Each factory returns a newly created screen to its caller.
    static const QList<CartaoMenu> cartoes{
        {QStringLiteral("sonda"), QStringLiteral("telatestedesonda"), false, QStringLiteral("assets/images/NOx.png"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaTesteSonda(s); }},
        {QStringLiteral("eficiencia"), QStringLiteral("telaeficienciacatalitica"), false, QStringLiteral("assets/images/catalisador.png"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaEficienciaCatalitica(s); }},
        {QStringLiteral("jumpy"), QStringLiteral("titulojumpy"), false, QStringLiteral("assets/images/jumpy.jpg"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaJumpy(s); }},
        {QStringLiteral("emitec"), QStringLiteral("telaemitec"), false, QStringLiteral("assets/images/Emitec.png"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaEmitec(s); }},
        {QStringLiteral("obd"), QStringLiteral("telaleituraobd"), false, QStringLiteral("assets/images/OBD.png"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaLeituraFalhas(s); }},
        {QStringLiteral("amonia"), QStringLiteral("telasensoramomia"), false, QStringLiteral("assets/images/amonia.png"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaSensorAmonia(s); }},
        {QStringLiteral("particulado"), QStringLiteral("telasondaparticulado"), false, QStringLiteral("assets/images/particulado.jpg"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaParticulado(s); }},
        {QStringLiteral("temperatura"), QStringLiteral("sensortempman"), false, QStringLiteral("assets/images/Sensor temperatura.png"),
         [](SessaoLink &s) -> TelaTesteBase * { return new TelaSensorTemp(s); }},
    };
    // Initialising a function-local static is thread-safe in C++11 and later, so the first
    // concurrent calls still build the table once.
    return cartoes;
}

const CartaoMenu *cartaoPorNome(const QString &nome)
{
    // A linear, case-sensitive scan that returns the first match. An empty or unknown name gives
    // nullptr.
    for (const CartaoMenu &c : cartoesMenu())
        if (c.nome == nome)
            return &c;
    return nullptr;
}

QStringList nomesTelas()
{
    // The names come out in carousel order, so index i here matches card i of the menu.
    QStringList r;
    for (const CartaoMenu &c : cartoesMenu())
        r << c.nome;
    return r;
}
