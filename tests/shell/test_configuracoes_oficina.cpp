// The settings dialog's workshop: name, address and tax id written as each
// field is left (Enter moves on, never presses a button) and read again after
// the configuration is; the logo copied into the workstation's data folder,
// kept when the original goes, removed with its copy; a file that is no image
// refused with a message naming it; every new control on the Tab path and
// named for screen readers.
#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "barras/dialogo_configuracoes.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Gives each test a temporary home folder, a temporary root holding the configuration file under
// assets/jsons, and a separate temporary folder for the files the technician picks, so no test
// touches real data.
class OficinaNasConfiguracoes : public ::testing::Test {
protected:
    // Runs after every test, even after a failed assertion, so dialogs left open by one test do
    // not stay around for the next.
    void TearDown() override { fecharDialogos(); }

    // Parses the file as it is on disk at each call, so a check sees what was actually written;
    // unreadable JSON gives an empty object.
    QJsonObject arquivo() const
    {
        return QJsonDocument::fromJson(raiz.ler(QStringLiteral("assets/jsons/configuracoes.json"))).object();
    }
    // The configuration as a restarted workstation reads it.
    static void releitura()
    {
        // The reset comes before loadData, so the values come only from the file, as on a fresh
        // start.
        Configuracoes::reiniciarParaTestes();
        Configuracoes::loadData();
    }
    // Types a field and leaves it with Enter.
    static void preencher(QLineEdit *e, const QString &texto)
    {
        // The field takes the focus first so the Return key lands where a user's would; setText
        // alone does not finish the edit, Return does.
        e->setFocus();
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QString imagem(const QString &nome, QSize tamanho, const char *formato = "PNG") const
    {
        // RGB32 has no alpha channel; the yellow quarter covers the top-left half by half, e.g.
        // 1500x500 of a 3000x1000 image, so the picture is not one flat colour.
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(QColor(0x0E, 0x5C, 0x31));
        QPainter p(&img);
        p.fillRect(QRect(QPoint(0, 0), tamanho / 2), Qt::yellow);
        p.end();
        const QString caminho = escolhidos.filePath(nome);
        // The format is given separately from the name, so a ".jpg" file really holds JPEG data.
        img.save(caminho, formato);
        return caminho;
    }
    static QString nomeAcessivel(QWidget *w)
    {
        // The lookup can return null, in which case the name is empty and the comparison fails
        // instead of crashing.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    }

    CasaTemporaria casa;
    RaizTemporaria raiz;
    QTemporaryDir escolhidos; // where the technician's own files are
};

} // namespace

TEST_F(OficinaNasConfiguracoes, WrittenAsEachFieldIsLeftAndReadAgainAfterARestart)
{
    // Seeds two unrelated keys to show later that writing the workshop fields keeps them.
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"), R"({"linguagem":"en","resolucao":"1536x793"})");
    Configuracoes::loadData();
    auto *d = new DialogoConfiguracoes;
    // Counts save requests; Enter in a field must never raise one.
    QSignalSpy salvar(d, &DialogoConfiguracoes::salvarPedido);
    d->open();
    preencher(d->campoNomeOficina(), QStringLiteral("Diesel Serra Azul Ltda"));
    EXPECT_EQ(arquivo().value(QStringLiteral("oficinaNome")).toString(), QStringLiteral("Diesel Serra Azul Ltda"));
    // The leading and trailing spaces are expected to be trimmed before writing.
    preencher(d->campoEnderecoOficina(), QStringLiteral("  Rua das Palmeiras, 1200 - Curitiba - PR "));
    preencher(d->campoDocumentoOficina(), QStringLiteral("12.345.678/0001-90"));
    // Enter only moved on: the dialog is open and nothing restarts.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(salvar.count(), 0);
    const QJsonObject gravado = arquivo();
    EXPECT_EQ(gravado.value(QStringLiteral("oficinaEndereco")).toString(),
              QStringLiteral("Rua das Palmeiras, 1200 - Curitiba - PR"));
    EXPECT_EQ(gravado.value(QStringLiteral("oficinaDocumento")).toString(), QStringLiteral("12.345.678/0001-90"));
    // Beside what the file held.
    EXPECT_EQ(gravado.value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));
    EXPECT_EQ(gravado.value(QStringLiteral("resolucao")).toString(), QStringLiteral("1536x793"));
    // Cancel comes after the writes, so the values checked after the reread were saved as each
    // field was left, not on confirmation.
    d->botaoCancelar()->click();

    releitura();
    const DadosOficina o = Configuracoes::oficina();
    EXPECT_EQ(o.nome, QStringLiteral("Diesel Serra Azul Ltda"));
    EXPECT_EQ(o.endereco, QStringLiteral("Rua das Palmeiras, 1200 - Curitiba - PR"));
    EXPECT_EQ(o.documento, QStringLiteral("12.345.678/0001-90"));
    // A new dialog fills its fields from the reread configuration.
    DialogoConfiguracoes outro;
    EXPECT_EQ(outro.campoNomeOficina()->text(), o.nome);
    EXPECT_EQ(outro.campoEnderecoOficina()->text(), o.endereco);
    EXPECT_EQ(outro.campoDocumentoOficina()->text(), o.documento);
}

// The logo is the workstation's own PNG copy in ~/TalvoranRel/Oficina: the
// original may be deleted; a large image is kept at 1200 pixels a side.
TEST_F(OficinaNasConfiguracoes, ChosenLogoIsCopiedIntoTheDataFolderAndOutlivesTheOriginal)
{
    // 3000x1000 in JPEG: the stored copy must become PNG and be scaled to 1200 on its longest
    // side, keeping 3:1, i.e. 1200x400.
    const QString original = imagem(QStringLiteral("marca.jpg"), QSize(3000, 1000), "JPG");
    {
        // The dialog is destroyed before the copy is inspected, so the copy does not depend on the
        // dialog living.
        DialogoConfiguracoes d;
        // Replaces the file picker with a lambda returning a fixed path; the parent widget is
        // ignored.
        d.setSeletorLogotipo([&](QWidget *) { return original; });
        EXPECT_FALSE(d.botaoRemoverLogotipo()->isEnabled());
        EXPECT_EQ(d.previaLogotipo()->text(), tr_(QStringLiteral("semlogotipo")));
        d.botaoEscolherLogotipo()->click();
        // A valid image raises no alert.
        EXPECT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog")), nullptr);
        EXPECT_FALSE(d.previaLogotipo()->pixmap().isNull());
        EXPECT_EQ(nomeAcessivel(d.previaLogotipo()), tr_(QStringLiteral("logotipo")));
        EXPECT_TRUE(d.botaoRemoverLogotipo()->isEnabled());
    }
    const QString copia = DialogoConfiguracoes::caminhoLogotipo();
    EXPECT_EQ(QFileInfo(copia).absolutePath(), casa.caminho() + QStringLiteral("/TalvoranRel/Oficina"));
    EXPECT_EQ(arquivo().value(QStringLiteral("oficinaLogotipo")).toString(), copia);
    QImageReader leitor(copia);
    EXPECT_EQ(leitor.format(), QByteArray("png"));
    EXPECT_EQ(leitor.size(), QSize(1200, 400));

    // Removing the original and rereading proves the configuration points at the copy alone.
    ASSERT_TRUE(QFile::remove(original));
    releitura();
    EXPECT_EQ(Configuracoes::oficina().logotipo, copia);
    DialogoConfiguracoes d;
    EXPECT_FALSE(d.previaLogotipo()->pixmap().isNull());
    // Removing deletes the copy from disk, blanks the key in the file and puts the placeholder
    // text back.
    d.botaoRemoverLogotipo()->click();
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_EQ(arquivo().value(QStringLiteral("oficinaLogotipo")).toString(), QString());
    EXPECT_EQ(d.previaLogotipo()->text(), tr_(QStringLiteral("semlogotipo")));
}

namespace {
struct CasoLogoRuim {
    const char *nome;
    std::function<QString(const QString &pasta)> criar; // the file chosen
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoLogoRuim &c, std::ostream *os) { *os << c.nome; }
// Combines the fixture's folders and helpers with a parameter per bad file.
class LogoRuim : public OficinaNasConfiguracoes, public ::testing::WithParamInterface<CasoLogoRuim> {};

// Whether the open succeeded is not checked; the QFile closes when it goes out of scope, and the
// path is returned for use as the chosen file.
QString escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}
} // namespace

// A file that is no image the workstation reads is refused with a message
// that names it; the logo in force and the configuration stay as they were.
TEST_P(LogoRuim, RefusedWithAMessageNamingTheFile)
{
    // A good logo is set first, so the refusal can be shown to leave an existing logo untouched.
    const QString bom = imagem(QStringLiteral("bom.png"), QSize(200, 80));
    DialogoConfiguracoes d;
    d.setSeletorLogotipo([&](QWidget *) { return bom; });
    d.botaoEscolherLogotipo()->click();
    const QByteArray antes = raiz.ler(QStringLiteral("assets/jsons/configuracoes.json"));
    const QByteArray copiaAntes = [] {
        QFile f(DialogoConfiguracoes::caminhoLogotipo());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Guards the comparison below: an empty read would also match an empty read after a missing
    // copy.
    ASSERT_FALSE(copiaAntes.isEmpty());

    const QString ruim = GetParam().criar(escolhidos.path());
    d.setSeletorLogotipo([&](QWidget *) { return ruim; });
    // Collects the texts of alerts of that class shown while the object lives.
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    d.botaoEscolherLogotipo()->click();
    ASSERT_EQ(alertas.textos.size(), 1);
    // The translated template gets the file name only, not its folder.
    EXPECT_EQ(alertas.textos.first(), tr_(QStringLiteral("logotipoinvalido")).arg(QFileInfo(ruim).fileName()));
    EXPECT_EQ(raiz.ler(QStringLiteral("assets/jsons/configuracoes.json")), antes);
    QFile f(DialogoConfiguracoes::caminhoLogotipo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), copiaAntes);
    // The preview still shows the earlier logo.
    EXPECT_FALSE(d.previaLogotipo()->pixmap().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, LogoRuim,
    ::testing::Values(
        CasoLogoRuim{"texto", [](const QString &p) { return escrever(p + "/logo.png", "isto não é uma imagem\n"); }},
        CasoLogoRuim{"vazio", [](const QString &p) { return escrever(p + "/vazio.jpg", {}); }},
        CasoLogoRuim{"pngcortado",
                     [](const QString &p) {
                         QImage img(300, 300, QImage::Format_RGB32);
                         img.fill(Qt::red);
                         QByteArray b;
                         QBuffer buf(&b);
                         buf.open(QIODevice::WriteOnly);
                         img.save(&buf, "PNG");
                         return escrever(p + "/cortado.png", b.left(60));
                     }},
        CasoLogoRuim{"grandedemais",
                     [](const QString &p) {
                         QFile f(p + "/enorme.png");
                         f.open(QIODevice::WriteOnly);
                         // Grows the file to 21 × 1024 × 1024 = 22020096 bytes without writing any
                         // image data.
                         f.resize(21 * 1024 * 1024);
                         return f.fileName();
                     }},
        CasoLogoRuim{"pasta",
                     [](const QString &p) {
                         // A directory whose name ends in ".png".
                         QDir(p).mkpath("pasta.png");
                         return p + "/pasta.png";
                     }}
#ifdef Q_OS_UNIX
        ,
        CasoLogoRuim{"fifo",
                     [](const QString &p) {
                         const QString c = p + "/fifo.png";
                         // A FIFO, where opening for reading waits for a writer, readable and
                         // writable by the owner only.
                         mkfifo(c.toLocal8Bit().constData(), 0600);
                         return c;
                     }}
#endif
        ),
    [](const auto &info) { return std::string(info.param.nome); });

// The new controls stand on the Tab path in the order they are seen, each
// named for screen readers.
TEST_F(OficinaNasConfiguracoes, NewControlsOnTheTabPathAndNamed)
{
    // Choosing a logo enables the remove button, which only then can stand on the Tab path.
    const QString logo = imagem(QStringLiteral("marca.png"), QSize(100, 40));
    DialogoConfiguracoes d;
    d.setSeletorLogotipo([&](QWidget *) { return logo; });
    d.botaoEscolherLogotipo()->click();
    // The order the controls should follow on the Tab path, each with the accessible name it
    // should carry.
    const QList<std::pair<QWidget *, QString>> esperados{
        {d.campoNomeOficina(), tr_(QStringLiteral("nomeoficina"))},
        {d.campoEnderecoOficina(), tr_(QStringLiteral("enderecooficina"))},
        {d.campoDocumentoOficina(), tr_(QStringLiteral("documentofiscal"))},
        {d.botaoEscolherLogotipo(), tr_(QStringLiteral("escolherlogotipo"))},
        {d.botaoRemoverLogotipo(), tr_(QStringLiteral("removerlogotipo"))}};
    QList<QWidget *> caminho;
    QWidget *w = d.campoNomeOficina();
    do {
        // Keeps only widgets Tab would stop on: shown within the dialog, enabled, with Tab focus
        // in their policy.
        if (w->isVisibleTo(&d) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            caminho << w;
        w = w->nextInFocusChain();
    } while (w != d.campoNomeOficina() && caminho.size() < 5);
    ASSERT_EQ(caminho.size(), 5);
    // Both the place in the Tab order and the spoken name are checked per control, with its index
    // in the message.
    for (int i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(caminho[i], esperados[i].first) << i;
        EXPECT_EQ(nomeAcessivel(esperados[i].first), esperados[i].second) << i;
    }
    // Only when that environment variable names a folder is a filled dialog grabbed and saved
    // there as a picture; otherwise the block is skipped.
    if (const QString destino = qEnvironmentVariable("OMBRELUX_CAPTURA"); !destino.isEmpty()) {
        AllTexts::setLanguage(QStringLiteral("ptbr")); // the texts built into the program
        DialogoConfiguracoes c;
        c.campoNomeOficina()->setText(QStringLiteral("Diesel Serra Azul Ltda"));
        c.campoEnderecoOficina()->setText(QStringLiteral("Rua das Palmeiras, 1200 - Curitiba - PR"));
        c.campoDocumentoOficina()->setText(QStringLiteral("12.345.678/0001-90"));
        c.show();
        QCoreApplication::processEvents();
        c.resize(c.sizeHint()); // adjustSize keeps to 2/3 of the offscreen 800x600 screen
        c.grab().save(destino + QStringLiteral("/configuracoes.png"));
        // Undoes the language chosen above.
        AllTexts::descarregar();
    }
}
