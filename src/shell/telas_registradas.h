#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SessaoLink;
class TelaTesteBase;

// Builds a test screen over the run's link session.
using FabricaTela = std::function<TelaTesteBase *(SessaoLink &sessao)>;

// One card of the main menu's carousel.
struct CartaoMenu {
    QString nome;        // short name for tools and harnesses ("sonda", "eficiencia", ...)
    QString chaveTitulo; // catalogue key, or the fixed title when tituloFixo
    bool tituloFixo;
    QString imagem;      // relative to the asset root
    FabricaTela fabrica; // null while the screen is not built yet
};

// The eight cards, in carousel order.
const QList<CartaoMenu> &cartoesMenu();
// The card of a short name, or null.
const CartaoMenu *cartaoPorNome(const QString &nome);
// The short names, in carousel order.
QStringList nomesTelas();
