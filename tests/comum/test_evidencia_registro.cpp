// The log's name and digest travel inside a report's XMP packet and are read
// back from the raw bytes of the PDF.
#include "comum/evidencia_registro.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ombrelux::evidencia;

TEST(EvidenciaRegistro, PacketIsReadBackFromInsideAnyFile)
{
    const QString sha = QStringLiteral("AB") + QString(62, QLatin1Char('0'));
    const QString nome = QStringLiteral("Tela<&>'\"_20261215_140509.csv");
    const QByteArray pdf = QByteArray("%PDF-1.4\n\x00\xff binary ", 20) + pacoteXmp(QStringLiteral("Relatório <x>"), nome, sha)
        + QByteArray("\nendstream\n%%EOF\n");
    const auto lida = lerDoPdf(pdf);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->sha256, sha.toLower());
    EXPECT_EQ(lida->nomeRegistro, nome);
    EXPECT_FALSE(lerDoPdf(QByteArray("%PDF-1.4\nno packet here\n")).has_value());
    // A report without a log still carries the packet, with both empty.
    const auto semRegistro = lerDoPdf(pacoteXmp(QStringLiteral("t"), QString(), QString()));
    ASSERT_TRUE(semRegistro.has_value());
    EXPECT_TRUE(semRegistro->sha256.isEmpty());
}

TEST(EvidenciaRegistro, FileDigestIsItsSha256OrEmptyWhenMissing)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("a.csv"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    EXPECT_EQ(sha256DoArquivo(caminho), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_TRUE(sha256DoArquivo(pasta.filePath(QStringLiteral("nenhum.csv"))).isEmpty());
}
