/*
 * Drives VerificacaoMSG::separandoMsg with byte chunks and checks what it finds. Frames are
 * located by their 5A A5 header, checked, and passed to a decoder by id, which writes into
 * leituras. Leftovers wait in the receive buffer for the next chunk. The last tests read the
 * link-health counters from saudeLink, started fresh with iniciarConexao, to see the frames,
 * checksum failures and discarded bytes the receiver counts.
 */
#include "link/verificacao_msg.h"
#include "link/saude_link.h"
#include "quadros.h"

#include <gtest/gtest.h>

namespace {
// NOx frames make the decoder calls visible: "nox" holds the last one decoded.
QByteArray nox(int valor) { return quadroRecebido(0x0001, QByteArray::fromHex("000000") + char(valor) + QByteArray::fromHex("00C805")); }
// A frame of id 0x0005 whose one payload byte carries the given bits.
QByteArray emitec(int bits) { return quadroRecebido(0x0005, QByteArray(1, char(bits))); }
} // namespace

TEST(Reassembly, ConsecutiveFramesDecodeInOrder)
{
    VerificacaoMSG v;
    // Three frames in one chunk: the later NOx frame overwrites the earlier value, and the buffer
    // is left empty.
    v.separandoMsg(nox(1) + emitec(0x01) + nox(2));
    EXPECT_EQ(v.leituras.value("nox"), ValorLeitura(2));
    EXPECT_EQ(v.leituras.value("sistemadeslEmitec"), ValorLeitura(1));
    EXPECT_EQ(v.leituras.keys().first(), QStringLiteral("nox"));
    EXPECT_TRUE(v.bufferRecepcao().isEmpty());
}

TEST(Reassembly, GarbageWithoutAHeaderEmptiesTheBuffer)
{
    VerificacaoMSG v;
    // With no 5A A5 pair, every byte is thrown away. A lone A5 does not start a frame.
    v.separandoMsg(hexBytes("01 02 03 A5 FF"));
    EXPECT_TRUE(v.bufferRecepcao().isEmpty());
    EXPECT_TRUE(v.leituras.isEmpty());
}

TEST(Reassembly, TrailingLone5AIsDroppedAndASingleByteWaits)
{
    VerificacaoMSG v;
    // A 5A at the very end of a chunk is dropped, not kept, in case A5 follows.
    v.separandoMsg(hexBytes("00 5A"));
    EXPECT_TRUE(v.bufferRecepcao().isEmpty()); // even though A5 may come next
    v.separandoMsg(hexBytes("5A 00"));
    // A single byte after the 5A is kept whole.
    EXPECT_EQ(v.bufferRecepcao(), hexBytes("00"));
    v.separandoMsg(hexBytes("5A")); // "00 5A": the 5A is last again
    EXPECT_TRUE(v.bufferRecepcao().isEmpty());

    // A single leftover byte precedes the next chunk.
    v.separandoMsg(hexBytes("33"));
    // A single leftover byte waits, and the next chunk is appended after it.
    EXPECT_EQ(v.bufferRecepcao(), hexBytes("33"));
    v.separandoMsg(nox(7));
    // The leftover 33 sits before the header and is dropped, so the frame behind it decodes.
    EXPECT_EQ(v.leituras.value("nox"), ValorLeitura(7));
}

TEST(Reassembly, FrameSplitAcrossChunksIsLost)
{
    VerificacaoMSG v;
    const QByteArray q = nox(9);
    // Each half is handled on its own: the first is too short to complete, and the second has no
    // header, so both are lost.
    v.separandoMsg(q.left(6));
    v.separandoMsg(q.mid(6));
    EXPECT_FALSE(v.leituras.contains("nox"));
    EXPECT_TRUE(v.bufferRecepcao().isEmpty());
}

TEST(Reassembly, BadChecksumSparesTheNextFrameAndBytesBeforeAreDropped)
{
    VerificacaoMSG v;
    QByteArray ruim = nox(1);
    ruim[ruim.size() - 1] = char(ruim.back() + 1);
    // The junk before the first header, including a stray 5A, is dropped. The frame with the bad
    // checksum is skipped, but the one after it still decodes.
    v.separandoMsg(hexBytes("11 22 5A 33") + ruim + nox(4));
    EXPECT_EQ(v.leituras.value("nox"), ValorLeitura(4));
    // Six keys: exactly the NOx frame's readings, so nothing else was decoded.
    EXPECT_EQ(v.leituras.size(), 6);
}

TEST(Reassembly, EmptyPayloadUnknownIdAndShortFrameWriteNothing)
{
    VerificacaoMSG v;
    // Id 0x0009 is not in the dispatch table, and the six-byte piece ends before any payload.
    v.separandoMsg(quadroRecebido(0x0001, ""));              // 7 bytes: decoder ignores it
    v.separandoMsg(quadroRecebido(0x0009, "01 02 03 04 05 06 07"));
    v.separandoMsg(hexBytes("5A A5 00 05 0F D0"));          // 6 bytes: no payload
    EXPECT_TRUE(v.leituras.isEmpty());
}

TEST(Reassembly, HeaderInsideThePayloadCutsTheFrame)
{
    VerificacaoMSG v;
    // An emitec frame whose payload holds 5A A5: two pieces, both fail.
    v.separandoMsg(quadroRecebido(0x0005, "01 5A A5 02"));
    EXPECT_TRUE(v.leituras.isEmpty());
}

TEST(Reassembly, DispatchTableHas24Entries)
{
    VerificacaoMSG v;
    EXPECT_EQ(v.decodificadores().size(), 24);
    // The ids that must be present, one per entry.
    for (int id : {0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x000E, 0x000F, 0x0EC0,
                   0x00EE, 0x01EE, 0x02EE, 0x03EE, 0x05EE, 0x06EE, 0x1D0E, 0x54EE, 0xDE0E, 0xFAEE, 0xFDEE, 0xFFEE})
        EXPECT_TRUE(v.decodificadores().contains(id)) << id;
}

TEST(Reassembly, LongStreamInOneChunkDecodesEverything)
{
    VerificacaoMSG v;
    QByteArray fluxo;
    // 20000 frames in a single chunk. The last has value 19999 % 200 = 199.
    for (int i = 0; i < 20000; ++i)
        fluxo += nox(i % 200);
    v.separandoMsg(fluxo);
    EXPECT_EQ(v.leituras.value("nox"), ValorLeitura(19999 % 200));
    EXPECT_TRUE(v.bufferRecepcao().isEmpty());
}

// The link's health as the receiver counts it: whole frames, checksum
// failures and the bytes it throws away while looking for a header.
struct CasoSaude {
    const char *nome;
    QList<QByteArray> chunks;
    SaudeLink esperado;
};

class SaudeDoReceptor : public ::testing::TestWithParam<CasoSaude> {};

TEST_P(SaudeDoReceptor, CountsFramesFailuresAndDiscards)
{
    // Called before each case so the counts read back belong to that case alone.
    saudeLink::iniciarConexao();
    VerificacaoMSG v;
    for (const QByteArray &c : GetParam().chunks)
        v.separandoMsg(c);
    const SaudeLink s = saudeLink::atual();
    EXPECT_EQ(s.quadros, GetParam().esperado.quadros);
    EXPECT_EQ(s.falhasChecksum, GetParam().esperado.falhasChecksum);
    EXPECT_EQ(s.bytesDescartados, GetParam().esperado.bytesDescartados);
}

namespace {
QByteArray comChecksumErrado(QByteArray q)
{
    // Flipping the lowest bit of the last byte always changes it, so the checksum no longer
    // matches.
    q[q.size() - 1] = char(q.at(q.size() - 1) ^ 0x01);
    return q;
}
// Id 0x00A0 has no decoder, yet the frame is still counted as a whole frame.
const QByteArray status = quadroRecebido(0x00A0, "00 00 00 00 00 00 00 00");
} // namespace

// In quadroCurto, the four-byte piece cut off by the next header counts as four discarded bytes,
// not as a checksum failure. In cincoASozinho, 5A followed by 11 is two discarded bytes.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaudeDoReceptor,
    ::testing::Values(CasoSaude{"limpo", {status + status, status}, {3, 0, 0, 0}},
                      CasoSaude{"lixoAntes", {hexBytes("01 02 03") + status}, {1, 0, 3, 0}},
                      CasoSaude{"semCabecalho", {hexBytes("01 02 03 04")}, {0, 0, 4, 0}},
                      CasoSaude{"checksumErrado", {comChecksumErrado(status) + status}, {1, 1, 0, 0}},
                      CasoSaude{"cincoASozinho", {hexBytes("5A 11") + status}, {1, 0, 2, 0}},
                      CasoSaude{"quadroCurto", {hexBytes("5A A5 00 01") + status}, {1, 0, 4, 0}}),
    [](const auto &info) { return std::string(info.param.nome); });
