/*
 * Checks how RequisicaoProtocolo builds and checks request frames. The instance path stores a
 * payload with definirEatualizarDados and produces the frame with msgEnvioCompleta, caching the
 * checksum. The static quadro must give the same bytes. isMsgOk checks the complemented-sum
 * checksum, and the tests pin when the cached checksum survives a new payload and what happens
 * when it is wrong.
 */
#include "link/requisicao_protocolo.h"
#include "link/texto_bytes.h"
#include "quadros.h"

#include <gtest/gtest.h>

// A payload of three values and the exact frame it must give, as uppercase spaced hex.
struct QuadroTrabalhado {
    QList<int> payload;
    const char *quadro;
};

class QuadrosTrabalhados : public testing::TestWithParam<QuadroTrabalhado> {};

TEST_P(QuadrosTrabalhados, BuildsTheExactFrame)
{
    RequisicaoProtocolo r;
    r.definirEatualizarDados(GetParam().payload);
    // Both the cached instance path and the static builder must give the same bytes.
    EXPECT_EQ(textoBytes::hexMaiusculo(r.msgEnvioCompleta()), QString::fromLatin1(GetParam().quadro));
    EXPECT_EQ(RequisicaoProtocolo::quadro(GetParam().payload), hexBytes(GetParam().quadro));
}

// The fixed six bytes sum to 0x2BF, and the last byte is the complement of the low byte of the
// full sum. In the last case, 256, -1 and 0x1B0 become 00 FF B0, the sum is 0x46E, and the
// complement of 6E is 91.
INSTANTIATE_TEST_SUITE_P(Requisicao, QuadrosTrabalhados,
                         testing::Values(QuadroTrabalhado{{0, 0, 0}, "5A A5 00 00 D0 F0 00 00 00 40"},
                                         QuadroTrabalhado{{0, 0, 1}, "5A A5 00 00 D0 F0 00 00 01 3F"},
                                         QuadroTrabalhado{{0, 0xC0, 0xC0}, "5A A5 00 00 D0 F0 00 C0 C0 C0"},
                                         QuadroTrabalhado{{0xFF, 0xFF, 0xFF}, "5A A5 00 00 D0 F0 FF FF FF 43"},
                                         // values keep their low 8 bits
                                         QuadroTrabalhado{{256, -1, 0x1B0}, "5A A5 00 00 D0 F0 00 FF B0 91"}));

struct CasoIsMsgOk {
    const char *bytes;
    bool ok;
};

class IsMsgOk : public testing::TestWithParam<CasoIsMsgOk> {};

TEST_P(IsMsgOk, ChecksTheComplementedSum)
{
    EXPECT_EQ(RequisicaoProtocolo::isMsgOk(hexBytes(GetParam().bytes)), GetParam().ok) << GetParam().bytes;
}

// At least four bytes are required. "00 00 FF" fails although FF is the complement of the sum of
// the rest, while "00 00 00 FF" passes.
INSTANTIATE_TEST_SUITE_P(Requisicao, IsMsgOk,
                         testing::Values(CasoIsMsgOk{"", false}, CasoIsMsgOk{"FF", false},
                                         CasoIsMsgOk{"00 FF", false}, CasoIsMsgOk{"00 00 FF", false},
                                         CasoIsMsgOk{"00 00 00 FF", true},
                                         CasoIsMsgOk{"5A A5 00 00 D0 F0 00 00 00 40", true},
                                         CasoIsMsgOk{"5A A5 00 00 D0 F0 00 00 00 41", false},
                                         // no header, right checksum: finding headers is the receiver's job
                                         CasoIsMsgOk{"00 00 D0 F0 00 00 00 3F", true}));

TEST(Requisicao, NewPayloadChangesOnlyTheChecksumAndTheData)
{
    RequisicaoProtocolo r;
    r.definirEatualizarDados({0, 0, 0});
    const QByteArray primeiro = r.msgEnvioCompleta();
    r.definirEatualizarDados({0, 0, 1});
    const QByteArray segundo = r.msgEnvioCompleta();
    // The first six bytes do not depend on the payload.
    EXPECT_EQ(primeiro.left(6), segundo.left(6));
    EXPECT_EQ(segundo.left(6), hexBytes("5A A5 00 00 D0 F0"));
    EXPECT_NE(primeiro.back(), segundo.back());
    EXPECT_EQ(segundo, hexBytes("5A A5 00 00 D0 F0 00 00 01 3F"));
}

// A copy of r.dado keeps the cached checksum, while a separately built list of equal values clears
// it. The check therefore does not go by comparing values.
TEST(Requisicao, TheSameListKeepsTheCachedChecksum)
{
    RequisicaoProtocolo r;
    r.definirEatualizarDados({0, 0, 1});
    r.msgEnvioCompleta();
    ASSERT_TRUE(r.checksum.has_value());
    const QList<int> mesma = r.dado;
    r.definirEatualizarDados(mesma);
    EXPECT_TRUE(r.checksum.has_value());
    r.definirEatualizarDados({0, 0, 1}); // an equal but different list
    EXPECT_FALSE(r.checksum.has_value());
}

// Setting the public cache to a value that disagrees with the data makes msgEnvioCompleta throw
// ErroMensagemIncorreta instead of returning a frame.
TEST(Requisicao, WrongCachedChecksumThrowsWithoutAFrame)
{
    RequisicaoProtocolo r;
    r.definirEatualizarDados({0, 0, 1});
    r.checksum = 0x12; // a corrupted cache must never reach the wire
    try {
        r.msgEnvioCompleta();
        FAIL() << "no exception";
    } catch (const ErroMensagemIncorreta &e) {
        EXPECT_STREQ(e.what(), "A mensagem está incorreta.");
    }
}
