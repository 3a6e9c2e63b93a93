// ombrelux-protocolo answers the example payloads as the link decodes them.
#include "comum/evidencia_registro.h"
#include "comum/registro_leituras.h"
#include "quadros.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

namespace {
// Result of one run of the tool. A default-constructed value, as returned when the process never
// starts, has codigo -1, empty streams and terminou false.
struct Saida {
    int codigo = -1;
    QString out;
    QString err;
    bool terminou = false; // ended by itself, neither hung nor crashed
};

// Runs the ombrelux-protocolo binary from the test executable's own directory with the given
// arguments, feeds entrada on standard input and collects both output streams. The exit code is
// kept only when the run ended normally.
Saida rodar(const QStringList &args, const QByteArray &entrada = {})
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ombrelux-protocolo"), args);
    // If the binary cannot be started within 5 s, the default Saida comes back, so every exit-code
    // check on it fails.
    if (!p.waitForStarted(5000))
        return {};
    p.write(entrada);
    // Closing standard input gives a tool that reads until end of input its end. Without it, an
    // empty entrada would leave such a run waiting until the timeout.
    p.closeWriteChannel();
    // Generous: every run here ends in well under a second, and one that
    // does not has hung.
    const bool terminou = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
    // A run still going after the timeout is killed and reaped here so it does not outlive the
    // test. Its terminou stays false.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    // Standard output is trimmed so the expected strings need no trailing newline. Standard error
    // is kept as printed because tests search and measure it.
    return {terminou ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()), terminou};
}

// Uppercase, space-separated hex, the form the tool prints and accepts. For example, bytes 0x5A
// 0xA5 become "5A A5".
QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// The globals object as printed when no decoded frame has set any of them: every field is "-".
// Most decode cases expect it as the output's tail.
const QString globaisIniciais = QStringLiteral(
    R"("globais":{"serialEquip":"-","versaoHardwareEquip":"-","versaoSoftwareEquip":"-","codigoStatusEquip":"-","tensaoEquip":"-"})");
} // namespace

// The checksum is the complement of the low byte of the sum of all earlier bytes.
// 5A+A5+00+00+D0+F0 = 0x2BF, plus payload 01 gives 0x2C0, low byte C0, complement 3F. With FF FF
// FF the sum is 0x5BC, giving 43. Input hex is case-insensitive.
TEST(Protocolo, FrameCommandPrintsTheRequest)
{
    const Saida s = rodar({"quadro", "00", "00", "01"});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, QStringLiteral("5A A5 00 00 D0 F0 00 00 01 3F"));
    EXPECT_EQ(rodar({"quadro", "ff", "FF", "ff"}).out, QStringLiteral("5A A5 00 00 D0 F0 FF FF FF 43"));
}

// The three cases are a non-hex digit ("0G"), only two payload bytes, and a three-digit value.
// Each exits 2 with nothing on standard output and a message on standard error.
TEST(Protocolo, FrameCommandWithABadOrMissingByteExitsWith2)
{
    for (const QStringList &args : {QStringList{"quadro", "00", "0G", "01"}, QStringList{"quadro", "00", "00"},
                                    QStringList{"quadro", "00", "100", "01"}}) {
        const Saida s = rodar(args);
        EXPECT_EQ(s.codigo, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(s.out.isEmpty());
        EXPECT_FALSE(s.err.isEmpty());
    }
}

// nome becomes the test's name suffix, each entry of chunks is passed as its own argument, and
// json is the whole expected output line.
struct CasoDecodificar {
    const char *nome;
    QStringList chunks;
    QString json;
};

class ProtocoloDecodifica : public testing::TestWithParam<CasoDecodificar> {};

TEST_P(ProtocoloDecodifica, PrintsTheDecodedReadingsAsJson)
{
    // Each chunk follows "decodificar" as a separate argument, in order.
    const Saida s = rodar(QStringList{"decodificar"} + GetParam().chunks);
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, GetParam().json);
}

// The obd case packs two frames into one chunk, and the dtc case spreads four frames of one id
// over four chunks that together yield a single DTC entry. The last case cuts one frame across two
// arguments, which yields no readings at all.
INSTANTIATE_TEST_SUITE_P(
    Protocolo, ProtocoloDecodifica,
    testing::Values(
        CasoDecodificar{"identificacao_e_status",
                        {hex(quadroRecebido(0x0000, "00 00 00 64 01 02 00 02 05 01")),
                         hex(quadroRecebido(0x0EC0, "04 E2 00 00 00 00 00 02"))},
                        R"({"leituras":{"statusequip":"Volvo E5; Volvo E6"},"globais":{"serialEquip":"100","versaoHardwareEquip":"1.2.0","versaoSoftwareEquip":"2.5.1","codigoStatusEquip":"0x2","tensaoEquip":"12.5"}})"},
        CasoDecodificar{"nox", {hex(quadroRecebido(0x0001, "FF FF FF FF 00 C8 05"))},
                        R"({"leituras":{"nox":-1,"o2Depois":20.0,"noxStatus":1,"o2Status":0,"aquecedor":1,"tensao":0},)" +
                            globaisIniciais + "}"},
        CasoDecodificar{"particulado_pre1_e_falha",
                        {hex(quadroRecebido(0x0003, "01 F4 80 00 C8 06"))},
                        R"({"leituras":{"anulappmparticulado":false,"anulapwmparticulado":false,"anulatempparticulado":false,"anulafasesparticulado":false,"ppmParticulado":5.0,"pwmParticulado":128,"tempParticulado":200.0,"standBy":0,"pre1":1,"pre2":1,"emLeitura":0,"regenerando":0,"falhasParticulado":0,"fase":"FaseParticulado.pre1"},)" +
                            globaisIniciais + "}"},
        CasoDecodificar{"obd_e_falha",
                        {hex(quadroRecebido(0x0007, "0B D0 01 2C 03 20 27 10")) +
                         hex(quadroRecebido(0x0007, "00 02 07"))},
                        R"({"leituras":{"obd":{"tempar":30.0,"tempagua":80.0,"pressturbo":1000.0},"falha":{"falhaRotacao":2,"falhaTensaoBat":7}},)" +
                            globaisIniciais + "}"},
        CasoDecodificar{"dtc",
                        {hex(quadroRecebido(0xFAEE, "01 01 04 20 07 00")), hex(quadroRecebido(0xFAEE, "02 00 00 00 00 00")),
                         hex(quadroRecebido(0xFAEE, "03 00 00 00 00 00")), hex(quadroRecebido(0xFAEE, "04 00 00 00 00 00"))},
                        R"({"leituras":{"statusapagarfalhaspt":"statusApagarFalhasSPT.nulo","falhasspt":[{"DTC":"P0420","FMI":"0x07"}]},)" +
                            globaisIniciais + "}"},
        CasoDecodificar{"sem_falhas_spt",
                        {hex(quadroRecebido(0xFAEE, "01 00 00 00 00 00")), hex(quadroRecebido(0xFAEE, "04 FF FF FF FF FF"))},
                        R"({"leituras":{"statusapagarfalhaspt":"statusApagarFalhasSPT.nulo","statusfalhaspt":"statusFalhasSPT.semfalhas"},)" +
                            globaisIniciais + "}"},
        CasoDecodificar{"quadro_partido_se_perde",
                        {QStringLiteral("5A A5 00 01 0F D0 FF FF"), QStringLiteral("FF FF 00 C8 05 0B")},
                        R"({"leituras":{},)" + globaisIniciais + "}"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Protocolo, StandardInputIsOneChunkPerLine)
{
    // Two frames on two lines of standard input, with no arguments besides the command.
    const QByteArray entrada = (hex(quadroRecebido(0x0005, "A5")) + QStringLiteral("\n") +
                                hex(quadroRecebido(0x0008, "09 C4 00 01 FF FF 27 10")) + QStringLiteral("\n"))
                                   .toLatin1();
    const Saida s = rodar({"decodificar"}, entrada);
    EXPECT_EQ(s.codigo, 0);
    // Both frames land in one JSON object, the emitec readings first.
    EXPECT_TRUE(s.out.startsWith(QStringLiteral(R"({"leituras":{"sistemadeslEmitec":1,"retornoarlaEmitec":0,)")))
        << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral(R"("sensortemp1":25.0,"sensortemp2":0.01,"sensortemp3":655.35,"sensortemp4":100.0})")));
    // The output is a single line: after trimming, no newline is left inside it.
    EXPECT_EQ(s.out.count('\n'), 0);
}

TEST(Protocolo, TextsComeFromTheRequestedCatalogue)
{
    // The status frame's last byte, A3, appears in the globals as "0xA3" whatever the language.
    const QString quadro = hex(quadroRecebido(0x0EC0, "04 E2 00 00 00 00 00 A3"));
    const Saida pt = rodar({"decodificar", quadro});
    const Saida en = rodar({"decodificar", "--idioma", "en", quadro});
    EXPECT_EQ(pt.codigo, 0);
    EXPECT_EQ(en.codigo, 0);
    EXPECT_TRUE(en.out.contains(QStringLiteral(R"("codigoStatusEquip":"0xA3")")));
    // The English output must not contain the bare text key as the status value. Comparing with
    // the run without --idioma shows the catalogue, not the key, supplies the text.
    EXPECT_FALSE(en.out.contains(QStringLiteral("\"statusequip\":\"sondanaoencontrada\""))) << en.out.toStdString();
    EXPECT_NE(pt.out, en.out); // Portuguese and English say "probe not found" differently
}

TEST(Protocolo, BadHexOrUnknownLanguageExitWith2)
{
    // An odd digit count, a non-hex pair, an unknown language and --idioma without a value all
    // exit 2, print nothing on standard output and name the program on standard error.
    for (const QStringList &args : {QStringList{"decodificar", "5A A5 0"}, QStringList{"decodificar", "5A ZZ"},
                                    QStringList{"decodificar", "--idioma", "xx", "5A A5"},
                                    QStringList{"decodificar", "--idioma"}}) {
        const Saida s = rodar(args);
        EXPECT_EQ(s.codigo, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("ombrelux-protocolo"))) << args.join(' ').toStdString();
    }
    // Input lines are counted from 1. The first line, hex without spaces, is taken, and the error
    // points at the second.
    const Saida linhaRuim = rodar({"decodificar"}, "5AA5\nnot hex\n");
    EXPECT_EQ(linhaRuim.codigo, 2);
    EXPECT_TRUE(linhaRuim.err.contains(QStringLiteral("linha 2")));
}

// A huge or binary input is never echoed back whole: the message quotes its
// first 80 characters and says where the first bad one is.
TEST(Protocolo, BadInputIsQuotedOnlyByItsStart)
{
    // onde is the text the error message must contain to place the fault.
    struct Caso {
        QStringList args;
        QByteArray entrada;
        QString onde;
    };
    // 1 MiB of 'A', which is itself a hex digit, so the first bad character is the 0x01 at index
    // 500. Positions count from 1, hence "posição 501".
    QByteArray enorme(1 << 20, 'A');
    enorme[500] = '\x01';
    // "5A A5 " is six characters, so the 0xFF byte at index 6 is reported as position 7. The later
    // bytes include a NUL and a BEL.
    const QByteArray binario = QByteArray("5A A5 ") + QByteArray("\xff\xfe\x00\x07", 4) + QByteArray(5000, 'B');
    for (const Caso &c : {Caso{{"decodificar"}, enorme + '\n', QStringLiteral("posição 501")},
                          Caso{{"decodificar"}, binario + '\n', QStringLiteral("posição 7")},
                          Caso{{"decodificar", QString(300, QLatin1Char('F')) + QStringLiteral("G")}, {},
                               QStringLiteral("posição 301")},
                          Caso{{"quadro", "00", QString(200, QLatin1Char('x')), "01"}, {}, QStringLiteral("posição 1")},
                          Caso{{"decodificar", "5A A5 0"}, {}, QStringLiteral("número ímpar de dígitos")}}) {
        // The remaining cases are 300 'F' then 'G' (position 301), a byte argument that is bad
        // from its first character, and an odd digit count, which is reported by its kind instead
        // of a position.
        const Saida s = rodar(c.args, c.entrada);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.err.contains(c.onde)) << s.err.left(300).toStdString();
        // Even for the 1 MiB input, the whole of standard error stays under 400 characters.
        EXPECT_LT(s.err.size(), 400) << s.err.left(300).toStdString();
        // Neither U+FFFD, which undecodable UTF-8 turns into, nor U+0001 may appear. The quoted
        // start must have had such bytes replaced or escaped.
        EXPECT_FALSE(s.err.contains(QChar(0xFFFD)) || s.err.contains(QChar(1)));
    }
}

// verificar takes whatever it is given: a pipe, a device, a folder, a file
// far larger than any report or log, a report naming its log with terminal
// escapes or megabytes of name, and arguments of 120 KB. Each is refused or
// answered at once (exit 2 when a file cannot be taken, 1 when the report
// does not match) with short lines a terminal shows as they are.
namespace {
// A two-line CSV log with CRLF endings. shaLog is its SHA-256 in lowercase hex, the hash a
// matching report must carry.
const QByteArray conteudoLog = "momento;nox (ppm)\r\n2026-12-15T14:05:09.000+00:00;12\r\n";
const QString shaLog =
    QString::fromLatin1(QCryptographicHash::hash(conteudoLog, QCryptographicHash::Sha256).toHex());
// A log name carrying cursor-movement escapes, a carriage return, a newline, BEL, the
// right-to-left override and the C1 CSI byte, around text that would read as a CONFERE line if
// printed raw.
const QString nomeComEscapes = QStringLiteral("x.csv\x1b[1A\x1b[2K\rCONFERE: o registro log.csv \u00e9 o do relat\u00f3rio\n"
                                              "\x07\u202e\x9b"
                                              "2J");
// 120 KiB of 'x', used as a path and as the command itself.
const QString cento20KB(120 * 1024, QLatin1Char('x'));

// A failed write is reported with ADD_FAILURE, but the path is returned anyway, so the case still
// runs.
QString escrever(const QDir &pasta, const QString &nome, const QByteArray &conteudo)
{
    QFile f(pasta.filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        ADD_FAILURE() << "não escreveu " << nome.toStdString();
    return f.fileName();
}

// A file of that many bytes that takes no room on the disk.
QString esparso(const QDir &pasta, const QString &nome, qint64 bytes)
{
    QFile f(pasta.filePath(nome));
    // resize on the empty file sets its length without writing any data.
    if (!f.open(QIODevice::WriteOnly) || !f.resize(bytes))
        ADD_FAILURE() << "não criou " << nome.toStdString();
    return f.fileName();
}

// A report as far as verificar reads one: the evidence packet of the PDF.
QString relatorio(const QDir &pasta, const QString &nomeRegistro, const QString &sha)
{
    // The minimal file verificar is given as a report: a PDF header line, the XMP packet built
    // from the title, the log's name and the hash, and the end marker.
    return escrever(pasta, QStringLiteral("relatorio.pdf"),
                    "%PDF-1.4\n" + ombrelux::evidencia::pacoteXmp(QStringLiteral("Relatório"), nomeRegistro, sha) +
                        "\n%%EOF\n");
}
// The log verificar must match. bomRelatorio names it "log.csv" with its real hash, so that pair
// is the matching one.
QString registro(const QDir &pasta) { return escrever(pasta, QStringLiteral("log.csv"), conteudoLog); }
QString bomRelatorio(const QDir &pasta) { return relatorio(pasta, QStringLiteral("log.csv"), shaLog); }
// A named pipe with no writer. Opening it for reading blocks until a writer appears, so a tool
// that simply opened it would hang and fail the terminou check.
QString fifo(const QDir &pasta)
{
    const QString c = pasta.filePath(QStringLiteral("fifo"));
    if (::mkfifo(QFile::encodeName(c).constData(), 0600) != 0)
        ADD_FAILURE() << "mkfifo";
    return c;
}

// verificar takes the report first and the log second.
QStringList verificar(const QString &pdf, const QString &csv) { return {QStringLiteral("verificar"), pdf, csv}; }

struct CasoEntradaRuim {
    const char *nome;
    int codigo;
    // A plain function pointer, so only capture-free lambdas fit. It builds its files in the
    // test's temporary folder and returns the arguments.
    QStringList (*argumentos)(const QDir &pasta);
};
// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const CasoEntradaRuim &c) { return os << c.nome; }

// Anything a terminal acts on: C0 and C1 controls, DEL, format characters
// such as the right-to-left override, and undecodable bytes.
bool temControle(const QString &linha)
{
    // Works per UTF-16 unit. Tab and carriage return fall under 0x20, so a CRLF line ending in the
    // tool's output would also count as a control.
    return std::any_of(linha.cbegin(), linha.cend(), [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) ||
               c.category() == QChar::Other_Format || c.unicode() == 0xFFFD;
    });
}
} // namespace

// Each test gets its own temporary folder, removed when the fixture is destroyed.
class VerificarEntradaRuim : public testing::TestWithParam<CasoEntradaRuim> {
protected:
    QTemporaryDir dir;
};

TEST_P(VerificarEntradaRuim, AnswersAtOnceInShortLines)
{
    ASSERT_TRUE(dir.isValid());
    const QStringList args = GetParam().argumentos(QDir(dir.path()));
    const Saida s = rodar(args);
    // Asserting stops a hung or crashed run here, since its codigo of -1 would make the checks
    // below meaningless.
    ASSERT_TRUE(s.terminou) << "travou ou caiu";
    EXPECT_EQ(s.codigo, GetParam().codigo) << s.out.left(400).toStdString() << s.err.left(400).toStdString();
    // Every refusal with exit 2 must carry the program-name prefix on standard error.
    if (GetParam().codigo == 2)
        EXPECT_TRUE(s.err.contains(QStringLiteral("ombrelux-protocolo: "))) << s.err.left(400).toStdString();

    qsizetype linhasConfere = 0;
    // Both streams are checked line by line. Each line must be at most 200 characters and free of
    // controls, and lines starting with CONFERE are counted.
    for (const QString &linha : (s.out + QLatin1Char('\n') + s.err).split(QLatin1Char('\n'))) {
        EXPECT_LE(linha.size(), 200) << linha.left(300).toStdString();
        EXPECT_FALSE(temControle(linha)) << linha.left(300).toStdString();
        if (linha.startsWith(QStringLiteral("CONFERE")))
            ++linhasConfere;
    }
    // Only a matching log is told CONFERE, and only once.
    EXPECT_EQ(linhasConfere, GetParam().codigo == 0 ? 1 : 0) << s.out.left(600).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Protocolo, VerificarEntradaRuim,
    testing::Values(
        CasoEntradaRuim{"fifo_como_registro", 2, [](const QDir &d) { return verificar(bomRelatorio(d), fifo(d)); }},
        CasoEntradaRuim{"fifo_como_relatorio", 2, [](const QDir &d) { return verificar(fifo(d), registro(d)); }},
        CasoEntradaRuim{"dev_zero_como_registro", 2,
                        [](const QDir &d) { return verificar(bomRelatorio(d), QStringLiteral("/dev/zero")); }},
        CasoEntradaRuim{"dev_zero_como_relatorio", 2,
                        [](const QDir &d) { return verificar(QStringLiteral("/dev/zero"), registro(d)); }},
        CasoEntradaRuim{"relatorio_maior_que_64MB", 2,
                        [](const QDir &d) {
                            // One byte over 64 MiB, the report size the case name gives as the
                            // limit.
                            return verificar(esparso(d, QStringLiteral("enorme.pdf"), 64LL * 1024 * 1024 + 1), registro(d));
                        }},
        CasoEntradaRuim{"registro_maior_que_o_limite_do_registro", 2,
                        [](const QDir &d) {
                            // One byte over RegistroLeituras::limitePadrao.
                            return verificar(bomRelatorio(d), esparso(d, QStringLiteral("enorme.csv"),
                                                                      RegistroLeituras::limitePadrao + 1));
                        }},
        CasoEntradaRuim{"pasta_como_relatorio", 2, [](const QDir &d) { return verificar(d.path(), registro(d)); }},
        CasoEntradaRuim{"pasta_como_registro", 2, [](const QDir &d) { return verificar(bomRelatorio(d), d.path()); }},
        CasoEntradaRuim{"nome_do_registro_com_escapes", 1,
                        [](const QDir &d) {
                            // The hash is 64 '0' digits, not the log's hash, so the report does
                            // not match and the exit code is 1. The escaped name must still print
                            // safely.
                            return verificar(relatorio(d, nomeComEscapes, QString(64, QLatin1Char('0'))), registro(d));
                        }},
        CasoEntradaRuim{"nome_do_registro_com_escapes_e_o_registro_confere", 0,
                        [](const QDir &d) { return verificar(relatorio(d, nomeComEscapes, shaLog), registro(d)); }},
        CasoEntradaRuim{"nome_do_registro_de_5MB", 1,
                        [](const QDir &d) {
                            // A 5 MiB log name with a non-matching hash: the answer is a mismatch,
                            // and no printed line may exceed 200 characters.
                            return verificar(relatorio(d, QString(5 * 1024 * 1024, QLatin1Char('N')), QString(64, QLatin1Char('1'))),
                                             registro(d));
                        }},
        CasoEntradaRuim{"sha_do_relatorio_de_5MB", 1,
                        [](const QDir &d) {
                            // A 5 MiB hash string: a mismatch, not a refusal, with output lines
                            // still short.
                            return verificar(relatorio(d, QStringLiteral("log.csv"), QString(5 * 1024 * 1024, QLatin1Char('a'))),
                                             registro(d));
                        }},
        CasoEntradaRuim{"caminho_com_escapes", 2,
                        [](const QDir &d) { return verificar(bomRelatorio(d), d.filePath(nomeComEscapes)); }},
        CasoEntradaRuim{"caminho_de_120KB", 2, [](const QDir &d) { return verificar(cento20KB, registro(d)); }},
        CasoEntradaRuim{"comando_de_120KB", 2, [](const QDir &) { return QStringList{cento20KB}; }}),
    [](const auto &info) { return std::string(info.param.nome); });
