#pragma once
// How the screen harness drives a screen to a named state. Every screen has
// "aberta" (opened and streaming); a screen with a script of its own adds
// more. A script is asked every 100 ms and says when its state is reached.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

class TelaTesteBase;

struct ContextoVitrine {
    QString estado;              // the state asked for
    QElapsedTimer desdeAbertura; // since the screen was opened
    int fase = 0;                // the script's own progress
    bool alcancado = false;      // set by a script that learns it from a callback
    std::function<void(const QString &)> dizer; // a line on standard error
    std::function<void(int)> falhar;            // ends the harness with a code
};

struct Roteiro {
    QStringList estados;                                            // besides "aberta"
    std::function<bool(TelaTesteBase *, ContextoVitrine &)> passo; // true: reached
};

// The script of a screen (by its registry name); an empty one for screens
// without states of their own.
Roteiro roteiroDe(const QString &nomeTela);

// The NOx probe bench test: busca, leitura, final, formulario, relatorio.
Roteiro roteiroSonda();

// The ammonia sensor test: leitura, formulario, relatorio.
Roteiro roteiroAmonia();

// The particulate sensor test: preaquecimento, dica, leitura, formulario, relatorio.
Roteiro roteiroParticulado();
// The catalytic efficiency test: seletor, busca, carregando, diagrama, grafico,
// leitura, formulario, relatorio.
Roteiro roteiroEficiencia();
// The OBD reading: seletor, lista.
Roteiro roteiroObd();
// The Emitec dosing test: contagem, aprovado, reprovado, relatorio.
Roteiro roteiroEmitec();
// The Jumpy module test: bomba, presenca.
Roteiro roteiroJumpy();
