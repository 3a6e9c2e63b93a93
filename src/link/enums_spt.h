#pragma once
// Enumerations of the vehicle diagnostic test's messages.
#include "link/info_enum.h"

#include <QString>

enum class statustesteSPT {
    NAO_INICIADO, EM_PROGRESSO, INTERROMPIDO_PARAMETROS, INTERROMPIDO_ERRO, INTERROMPIDO_APP,
    FINALIZADO_APROVADO, FINALIZADO_REPROVADO, FINALIZADO_APROV_SOFTWARE, TEST_NA, unknown,
};
template <>
struct InfoEnum<statustesteSPT> {
    static constexpr const char *tipo = "statustesteSPT";
    static constexpr std::array<const char *, 10> nomes{
        "NAO_INICIADO", "EM_PROGRESSO", "INTERROMPIDO_PARAMETROS", "INTERROMPIDO_ERRO", "INTERROMPIDO_APP",
        "FINALIZADO_APROVADO", "FINALIZADO_REPROVADO", "FINALIZADO_APROV_SOFTWARE", "TEST_NA", "unknown"};
};

enum class StatusRegeneracaoSPT { ATIVA, PASSIVA, NA, NAff, unknown, OFF };
template <>
struct InfoEnum<StatusRegeneracaoSPT> {
    static constexpr const char *tipo = "StatusRegeneracaoSPT";
    static constexpr std::array<const char *, 6> nomes{"ATIVA", "PASSIVA", "NA", "NAff", "unknown", "OFF"};
};

enum class statusFalhasSPT { semresposta, semfalhas, nulo };
template <>
struct InfoEnum<statusFalhasSPT> {
    static constexpr const char *tipo = "statusFalhasSPT";
    static constexpr std::array<const char *, 3> nomes{"semresposta", "semfalhas", "nulo"};
};

enum class statusApagarFalhasSPT { erro, ok, nulo };
template <>
struct InfoEnum<statusApagarFalhasSPT> {
    static constexpr const char *tipo = "statusApagarFalhasSPT";
    static constexpr std::array<const char *, 3> nomes{"erro", "ok", "nulo"};
};

// Codes and texts of the test status byte. The equipment counts its test
// states from 0 in the order of the list (NAO_INICIADO 0 ... 7
// FINALIZADO_APROV_SOFTWARE), 0xFF is "not available" (TEST_NA); unknown has
// no code (-1) and is what fromCode gives for any other byte.
namespace statusTesteSPT {
int codigo(statustesteSPT valor);
QString texto(statustesteSPT valor);
statustesteSPT fromCode(int byte);
} // namespace statusTesteSPT

// Codes and texts of the regeneration status byte: OFF 0, ATIVA 1, PASSIVA 2,
// NA 3 (the two-bit "not available"), NAff 0xFF (the all-ones byte); unknown
// has no code (-1).
namespace statusRegeneracaoSPT {
int codigo(StatusRegeneracaoSPT valor);
QString texto(StatusRegeneracaoSPT valor);
StatusRegeneracaoSPT fromCode(int byte);
} // namespace statusRegeneracaoSPT
