/*
 * Holds the code and text tables of the test status and of the regeneration status, each in its
 * enumeration's declaration order, with static_asserts tying each table's length to the
 * enumeration's list of names. codigo and texto index a table with the value, and fromCode scans
 * it by byte through porCodigo.
 */
#include "link/enums_spt.h"

namespace {
struct CodigoTexto {
    int codigo;
    const char *texto;
};
// In declaration order of statustesteSPT.
constexpr CodigoTexto testes[] = {
    {0, "Não iniciado"},
    {1, "Em progresso"},
    {2, "Interrompido: parâmetros fora da faixa"},
    {3, "Interrompido: erro"},
    {4, "Interrompido pelo aplicativo"},
    {5, "Finalizado: aprovado"},
    {6, "Finalizado: reprovado"},
    {7, "Finalizado: aprovado por software"},
    {0xFF, "Teste não disponível"},
    {-1, "Desconhecido"},
};
static_assert(std::size(testes) == InfoEnum<statustesteSPT>::nomes.size());

// In declaration order of StatusRegeneracaoSPT.
constexpr CodigoTexto regeneracoes[] = {
    {1, "Ativa"},
    {2, "Passiva"},
    {3, "Não disponível"},
    {0xFF, "Não disponível"},
    {-1, "Desconhecido"},
    {0, "Desligada"},
};
static_assert(std::size(regeneracoes) == InfoEnum<StatusRegeneracaoSPT>::nomes.size());

// Returns the position of the first entry whose code equals the byte. This is why 0 maps to OFF
// even though its entry comes last, and why 3 and 0xFF map to the separate values NA and NAff.
template <typename T, std::size_t N>
T porCodigo(const CodigoTexto (&tabela)[N], int byte, T padrao)
{
    for (std::size_t i = 0; i < N; ++i)
        if (tabela[i].codigo == byte)
            return static_cast<T>(i);
    return padrao;
}
} // namespace

namespace statusTesteSPT {
int codigo(statustesteSPT v) { return testes[std::size_t(v)].codigo; }
QString texto(statustesteSPT v) { return QString::fromUtf8(testes[std::size_t(v)].texto); }
statustesteSPT fromCode(int byte)
{
    // -1 is unknown's own entry in the table, so the scan would give unknown too; any negative
    // value is settled here before the scan.
    if (byte < 0) // unknown's -1 never comes from a byte
        return statustesteSPT::unknown;
    return porCodigo(testes, byte, statustesteSPT::unknown);
}
} // namespace statusTesteSPT

namespace statusRegeneracaoSPT {
int codigo(StatusRegeneracaoSPT v) { return regeneracoes[std::size_t(v)].codigo; }
QString texto(StatusRegeneracaoSPT v) { return QString::fromUtf8(regeneracoes[std::size_t(v)].texto); }
StatusRegeneracaoSPT fromCode(int byte)
{
    if (byte < 0)
        return StatusRegeneracaoSPT::unknown;
    return porCodigo(regeneracoes, byte, StatusRegeneracaoSPT::unknown);
}
} // namespace statusRegeneracaoSPT
