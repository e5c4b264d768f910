// The block K merge on real files: the whole merged file of a small EFD file and block-K file,
// the placement of new participants, units and items, the refused runs and a stop.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "PastaTemporaria.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_MergeSPEDBLOCOK.h"
#include "U_Win1252.h"

namespace {

// Writes the lines in Windows-1252, each ended by CR LF (as the files usually come).
void GravarArquivo(const QString& caminho, const QStringList& linhas) {
    // Opening with WriteOnly truncates, so a test may write the same name again for its next run.
    // A failed ASSERT_TRUE leaves only this helper, not the calling test.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& l : linhas)
        f.write(Win1252::Codificar(l) + "\r\n");
}

// A file that cannot be opened reads as empty; the contents the tests expect are not empty, so a
// missing file shows as a mismatch.
QByteArray LerBytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of an ISO-8859-1 file with CR LF line ends.
QStringList LerLinhas(const QString& caminho) {
    // Latin-1 turns each byte into one character, so no byte is lost in the comparison. The last
    // CR LF is cut first, or the split would add an empty line at the end.
    QString texto = QString::fromLatin1(LerBytes(caminho));
    if (texto.endsWith(u"\r\n"))
        texto.chop(2);
    return texto.split(QStringLiteral("\r\n"));
}

// The dash here is U+2013, byte 0x96 in Windows-1252 and absent from ISO-8859-1, while É is 0xC9
// in both; kP1 and kP1Latin1 are this line as read and as written.
const QString kP1 =
    QStringLiteral("|0150|P1|JOSÉ – LTDA|01058|11111111000191||||3550308||RUA A|||");
const QString kP1Latin1 =
    QStringLiteral("|0150|P1|JOSÉ - LTDA|01058|11111111000191||||3550308||RUA A|||");
// P2 is only in the EFD file and is identified by a CPF, with the CNPJ field empty.
const QString kP2 = QStringLiteral("|0150|P2|MARIA|01058||12345678909|||3550308||RUA B|||");
// P3 is only in the block-K file, so the merge has to add it.
const QString kP3 = QStringLiteral("|0150|P3|FORNECEDOR|01058|33333333000191||||3550308||RUA C|||");
const QString kItem1 = QStringLiteral("|0200|ITEM1|PARAFUSO|||UN|00|73181500||||||");
const QString kItem2 = QStringLiteral("|0200|ITEM2|CAIXA|||UN|04|48191000||||||");
// ITEM3 is new, but its unit KG is already in the EFD file, so it brings no new 0190 with it.
const QString kItem3 = QStringLiteral("|0200|ITEM3|CHAPA|||KG|01|72085100||||||");
const QString k0000 = QStringLiteral(
    "|0000|017|0|01012024|31012024|EMPRESA TESTE|11222333000181||SP|123456789012|3550308|||A|1|");

// An EFD file with its own block K and block 9, and a blank line.
QStringList ArquivoSped() {
    // Its block 0 has 11 lines, as 0990 says. The K200 of ITEMX and the 9900 lines are there to be
    // dropped: the expected file has block K from the other input and totals counted anew.
    return {k0000,
            QStringLiteral("|0001|0|"),
            QStringLiteral("|0005|FANTASIA|01001000|RUA A|1||CENTRO|||"),
            QStringLiteral("|0100|CONTADOR|12345678901|1SP000000||01001000|RUA|1||CENTRO||||a@b|"
                           "3550308|"),
            kP1,
            kP2,
            QStringLiteral("|0190|UN|UNIDADE|"),
            QStringLiteral("|0190|KG|QUILO|"),
            kItem1,
            kItem2,
            QStringLiteral("|0990|11|"),
            QStringLiteral("   "),
            QStringLiteral("|C001|0|"),
            QStringLiteral("|C100|0|1|P1|55|00|1|123||01012024|01012024|100,00|0|||100,00|9|||||"
                           "|||||||"),
            QStringLiteral("|C170|1|ITEM1||1|UN|100,00|0|0|000|1102||0|0|0|0|0|0||||0|0|0|"),
            QStringLiteral("|C990|4|"),
            QStringLiteral("|E001|1|"),
            QStringLiteral("|E990|2|"),
            QStringLiteral("|G001|1|"),
            QStringLiteral("|G990|2|"),
            QStringLiteral("|H001|1|"),
            QStringLiteral("|H990|2|"),
            QStringLiteral("|K001|0|"),
            QStringLiteral("|K100|01012024|31012024|"),
            QStringLiteral("|K200|31012024|ITEMX|1,000|0||"),
            QStringLiteral("|K990|4|"),
            QStringLiteral("|1001|0|"),
            QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|"),
            QStringLiteral("|1990|3|"),
            QStringLiteral("|9001|0|"),
            QStringLiteral("|9900|0000|1|"),
            QStringLiteral("|9900|K200|1|"),
            QStringLiteral("|9990|4|"),
            QStringLiteral("|9999|35|")};
}

// A block-K file: known and new participants, units and items, block K, its own block 9 and a
// trailing blank line.
QStringList ArquivoBlocoK() {
    // New against the EFD file are P3, CX and ITEM3. The position of kItem1, index 6, matters:
    // ExecucoesRecusadas replaces that entry to build its short line.
    return {k0000, QStringLiteral("|0001|0|"), kP1, kP3, QStringLiteral("|0190|UN|UNIDADE|"),
            QStringLiteral("|0190|CX|CAIXA COM 10|"), kItem1,
            // ITEM2 is in the EFD file with another TIPO_ITEM: still the same item.
            QStringLiteral("|0200|ITEM2|CAIXA|||UN|00|48191000||||||"), kItem3,
            QStringLiteral("|0990|9|"), QStringLiteral("|K001|0|"),
            QStringLiteral("|K100|01012024|31012024|"),
            QStringLiteral("|K200|31012024|ITEM1|10,000|0||"),
            QStringLiteral("|K200|31012024|ITEM3|5,000|0||"), QStringLiteral("|K990|5|"),
            QStringLiteral("|9001|0|"), QStringLiteral("|9900|0000|1|"), QStringLiteral("|9990|3|"),
            QStringLiteral("|9999|18|"), QString()};
}

class MergeBlocoK : public ::testing::Test {
  protected:
    // With the folder as the current directory, tests can pass bare names such as novo.txt to the
    // merge.
    void SetUp() override { pasta_.TornarAtual(); }
    QString Caminho(const QString& nome) const { return pasta_.Caminho() + nome; }
    // The files of the folder (a temporary file left behind would show here).
    QStringList Arquivos() const {
        // Hidden has to be asked for, since QDir::Files alone skips hidden files.
        return QDir(pasta_.Caminho()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The three names are set anew before each Processar, which returns when the run is over; the
    // outcome is then read from StatusProcessamento, as a refused or stopped run does not raise.
    void Rodar(TMergeSPEDBLOCOK& m, const QString& sped, const QString& blocoK,
               const QString& novo) {
        m.SetNomeArquivoSPED(sped);
        m.SetNomeArquivoBlocoK(blocoK);
        m.SetNomeNovoArquivoSPED(novo);
        m.Processar();
    }

    // Declared before merge_, the folder is destroyed after it, so it is still there while the
    // merge object lives.
    PastaTemporaria pasta_;
    TMergeSPEDBLOCOK merge_{nullptr};
};

TEST_F(MergeBlocoK, ArquivoCombinadoCompleto) {
    GravarArquivo(Caminho(QStringLiteral("sped.txt")), ArquivoSped());
    GravarArquivo(Caminho(QStringLiteral("blocok.txt")), ArquivoBlocoK());
    Rodar(merge_, Caminho(QStringLiteral("sped.txt")), Caminho(QStringLiteral("blocok.txt")),
          Caminho(QStringLiteral("novo.txt")));
    ASSERT_EQ(merge_.StatusProcessamento(),
              QStringLiteral("99 - Fim da Geração do Arquivo SPED. "));

    // Each new line follows the existing ones of its code, as P3 after P2. ITEM2 keeps the EFD
    // file's TIPO_ITEM 04, the blank line is gone, 0990 rises from 11 to 14 and block K is the
    // other file's. These are 32 lines.
    const QStringList dados = {
        k0000,
        QStringLiteral("|0001|0|"),
        QStringLiteral("|0005|FANTASIA|01001000|RUA A|1||CENTRO|||"),
        QStringLiteral("|0100|CONTADOR|12345678901|1SP000000||01001000|RUA|1||CENTRO||||a@b|"
                       "3550308|"),
        kP1Latin1,
        kP2,
        kP3,
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0190|KG|QUILO|"),
        QStringLiteral("|0190|CX|CAIXA COM 10|"),
        kItem1,
        kItem2,
        kItem3,
        QStringLiteral("|0990|14|"),
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C100|0|1|P1|55|00|1|123||01012024|01012024|100,00|0|||100,00|9|||||"
                       "|||||||"),
        QStringLiteral("|C170|1|ITEM1||1|UN|100,00|0|0|000|1102||0|0|0|0|0|0||||0|0|0|"),
        QStringLiteral("|C990|4|"),
        QStringLiteral("|E001|1|"),
        QStringLiteral("|E990|2|"),
        QStringLiteral("|G001|1|"),
        QStringLiteral("|G990|2|"),
        QStringLiteral("|H001|1|"),
        QStringLiteral("|H990|2|"),
        QStringLiteral("|K001|0|"),
        QStringLiteral("|K100|01012024|31012024|"),
        QStringLiteral("|K200|31012024|ITEM1|10,000|0||"),
        QStringLiteral("|K200|31012024|ITEM3|5,000|0||"),
        QStringLiteral("|K990|5|"),
        QStringLiteral("|1001|0|"),
        QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1990|3|"),
    };
    // 25 record codes, in block order and then code order, with the lines written.
    const QList<std::pair<const char*, int>> contagens = {
        {"0000", 1}, {"0001", 1}, {"0005", 1}, {"0100", 1}, {"0150", 3}, {"0190", 3}, {"0200", 3},
        {"0990", 1}, {"C001", 1}, {"C100", 1}, {"C170", 1}, {"C990", 1}, {"E001", 1}, {"E990", 1},
        {"G001", 1}, {"G990", 1}, {"H001", 1}, {"H990", 1}, {"K001", 1}, {"K100", 1}, {"K200", 2},
        {"K990", 1}, {"1001", 1}, {"1010", 1}, {"1990", 1}};
    // The counts in contagens add up to the 32 lines of dados; block 9 is counted separately
    // below.
    QStringList esperado = dados;
    esperado << QStringLiteral("|9001|0|");
    for (const auto& [registro, n] : contagens)
        esperado << QStringLiteral("|9900|%1|%2|").arg(QLatin1String(registro)).arg(n);
    // The 9900 lines are 25 for the codes above plus 4 for 9001, 9900, 9990 and 9999, so 29. Block
    // 9 is then 9001, those 29, 9990 and 9999, which makes 32, and the file has 32 + 32 = 64
    // lines.
    esperado << QStringLiteral("|9900|9001|1|") << QStringLiteral("|9900|9900|29|")
             << QStringLiteral("|9900|9990|1|") << QStringLiteral("|9900|9999|1|")
             << QStringLiteral("|9990|32|") << QStringLiteral("|9999|%1|").arg(dados.size() + 32);
    const QStringList linhas = LerLinhas(Caminho(QStringLiteral("novo.txt")));
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(linhas.size(), dados.size() + 32);

    // CR LF after every line; ISO-8859-1: the dash of 0x96 became "-", the accent stays.
    const QByteArray bytes = LerBytes(Caminho(QStringLiteral("novo.txt")));
    // Equal counts mean that no LF stands without its CR; a count equal to the number of lines
    // means that the last line is ended as well.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(bytes.count("\r\n"), esperado.size());
    EXPECT_TRUE(bytes.contains("JOS\xC9 - LTDA"));
    EXPECT_EQ(Arquivos(), (QStringList{QStringLiteral("blocok.txt"), QStringLiteral("novo.txt"),
                                       QStringLiteral("sped.txt")}));

    // The counts per origin; a code the block-K file does not contribute stays empty.
    TClientDataSet* s = merge_.DataSetStatus();
    ASSERT_EQ(s->RecordCount(), 25);
    // Locate moves the dataset to the row that the following FieldByName calls read. For 0150 the
    // EFD file gives P1 and P2 and the block-K file only P3, since its P1 is already known: 2 + 1
    // = 3.
    ASSERT_TRUE(s->Locate(QStringLiteral("ID_BLOCO"), QStringLiteral("0150")));
    EXPECT_EQ(s->FieldByName(QStringLiteral("QTD_LINHA_SPED"))->AsInteger(), 2);
    EXPECT_EQ(s->FieldByName(QStringLiteral("QTD_LINHA_BLOCO_K"))->AsInteger(), 1);
    EXPECT_EQ(s->FieldByName(QStringLiteral("QTD_LINHA_NOVO_SPED"))->AsInteger(), 3);
    ASSERT_TRUE(s->Locate(QStringLiteral("ID_BLOCO"), QStringLiteral("C100")));
    EXPECT_TRUE(s->FieldByName(QStringLiteral("QTD_LINHA_BLOCO_K"))->IsNull());
    ASSERT_TRUE(s->Locate(QStringLiteral("ID_BLOCO"), QStringLiteral("K200")));
    // The EFD file did have a K200, but as its block K is replaced the count stays null.
    EXPECT_TRUE(s->FieldByName(QStringLiteral("QTD_LINHA_SPED"))->IsNull());
    EXPECT_EQ(s->FieldByName(QStringLiteral("QTD_LINHA_BLOCO_K"))->AsInteger(), 2);
}

// New lines go after the whole family of their record (a new participant does not take the
// last one's 0175, a new item not the last one's 0220), and a second run of the same object
// places them by its own file: where the EFD file has no line of the code, still in block 0.
TEST_F(MergeBlocoK, NovosRegistrosDoBloco0NoLugarCerto) {
    // The block-K file brings one new participant, unit and item. In the first case each lands
    // after the family it joins and 0990 goes from 8 to 11; in the second there is no such family,
    // so they stand before 0990, which goes from 3 to 6.
    const QString kP9 = QStringLiteral("|0150|P9|NOVO|01058|99999999000191||||3550308||RUA|||");
    const QString kCx = QStringLiteral("|0190|CX|CAIXA|");
    const QString kItem9 = QStringLiteral("|0200|ITEM9|NOVO|||CX|00|73181500||||||");
    const QString k0175 = QStringLiteral("|0175|01012024|03|RUA ANTIGA|");
    const QString k0220 = QStringLiteral("|0220|CX|10,000000||");
    const QString kUn = QStringLiteral("|0190|UN|UNIDADE|");
    const QStringList casos[] = {
        {k0000, QStringLiteral("|0001|0|"), kP1, k0175, kUn, kItem1, k0220,
         QStringLiteral("|0990|8|"), QStringLiteral("|C001|1|"), QStringLiteral("|C990|2|")},
        {k0000, QStringLiteral("|0001|0|"), QStringLiteral("|0990|3|"), QStringLiteral("|C001|1|"),
         QStringLiteral("|C990|2|")},
    };
    const QStringList esperados[] = {
        {k0000, QStringLiteral("|0001|0|"), kP1Latin1, k0175, kP9, kUn, kCx, kItem1, k0220, kItem9,
         QStringLiteral("|0990|11|")},
        {k0000, QStringLiteral("|0001|0|"), kP9, kCx, kItem9, QStringLiteral("|0990|6|")},
    };
    GravarArquivo(
        Caminho(QStringLiteral("k.txt")),
        {k0000, kP9, kCx, kItem9, QStringLiteral("|K001|1|"), QStringLiteral("|K990|2|")});
    // merge_ serves both rounds and novo.txt already exists in the second, so places kept from the
    // first file would show here.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GravarArquivo(Caminho(QStringLiteral("sped.txt")), casos[i]);
        Rodar(merge_, QStringLiteral("sped.txt"), QStringLiteral("k.txt"),
              QStringLiteral("novo.txt"));
        ASSERT_EQ(merge_.StatusProcessamento(),
                  QStringLiteral("99 - Fim da Geração do Arquivo SPED. "));
        const QStringList linhas = LerLinhas(Caminho(QStringLiteral("novo.txt")));
        // Only block 0 is compared in full; the next line must be C001, so nothing has slipped in
        // behind 0990.
        EXPECT_EQ(linhas.mid(0, esperados[i].size()), esperados[i]);
        EXPECT_EQ(linhas.at(esperados[i].size()), QStringLiteral("|C001|1|"));
    }
}

// Refused runs end with their message, leave an existing new file as it was and no other file.
TEST_F(MergeBlocoK, ExecucoesRecusadas) {
    GravarArquivo(Caminho(QStringLiteral("a.txt")), ArquivoSped());
    GravarArquivo(Caminho(QStringLiteral("k.txt")), ArquivoBlocoK());
    QStringList curto = ArquivoBlocoK();
    // The cut line ends at its sixth field, UN, so field 7 is missing.
    curto[6] = QStringLiteral("|0200|ITEM1|PARAFUSO|||UN|");
    GravarArquivo(Caminho(QStringLiteral("curto.txt")), curto);
    GravarArquivo(Caminho(QStringLiteral("novo.txt")), {QStringLiteral("ANTIGO")});
    // The folder b has to exist for b/../a.txt to lead to a.txt.
    ASSERT_TRUE(QDir(pasta_.Caminho()).mkdir(QStringLiteral("b")));
    const QString kMesmos =
        QStringLiteral("00 - Erro: Os arquivos informados não podem ser os mesmos.");
    struct TCaso {
        const char* sped;
        const char* blocoK;
        const char* novo;
        QString status;
    };
    // The first three cases make two of the names meet, target with EFD file, EFD file with
    // block-K file, target with block-K file, each time spelled differently, so a plain text
    // comparison would not notice them.
    const TCaso casos[] = {
        {"a.txt", "k.txt", "b/../a.txt", kMesmos},
        {"./a.txt", "a.txt", "novo.txt", kMesmos},
        {"a.txt", "k.txt", "./k.txt", kMesmos},
        {"falta.txt", "k.txt", "novo.txt",
         QStringLiteral("00 - Erro: Arquivo SPED não Localizado.")},
        {"a.txt", "falta.txt", "novo.txt",
         QStringLiteral("00 - Erro: Arquivo com BLOCO K não Localizado.")},
        {"a.txt", "k.txt", "", QStringLiteral("00 - Erro: Arquivo SPED de Destino não Informado.")},
        {"a.txt", "", "novo.txt", QStringLiteral("00 - Erro: Arquivo com Bloco K não Informado.")},
        // A 0200 without its TIPO_ITEM.
        {"a.txt", "curto.txt", "novo.txt",
         QStringLiteral("00 - Erro: A linha \"|0200|ITEM1|PARAFUSO|||UN|\" não tem o campo 7.")},
    };
    const QByteArray antes = LerBytes(Caminho(QStringLiteral("a.txt")));
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.novo);
        Rodar(merge_, QLatin1String(c.sped), QLatin1String(c.blocoK), QLatin1String(c.novo));
        EXPECT_EQ(merge_.StatusProcessamento(), c.status);
        EXPECT_EQ(LerBytes(Caminho(QStringLiteral("novo.txt"))), QByteArray("ANTIGO\r\n"));
        EXPECT_EQ(LerBytes(Caminho(QStringLiteral("a.txt"))), antes);
        // These are a.txt, k.txt, curto.txt and novo.txt; the folder b is not counted, as only
        // files are listed.
        EXPECT_EQ(Arquivos().size(), 4);
    }
}

// A stop while the EFD file is read ends the run after that line: no new file, an existing one
// untouched, both datasets empty; the next run of the same object works.
TEST_F(MergeBlocoK, ParadaDuranteLeitura) {
    GravarArquivo(Caminho(QStringLiteral("a.txt")), ArquivoSped());
    GravarArquivo(Caminho(QStringLiteral("k.txt")), ArquivoBlocoK());
    GravarArquivo(Caminho(QStringLiteral("novo.txt")), {QStringLiteral("ANTIGO")});
    QString statusAoParar;
    // A zero timer fires only when events are handled, so the stop arrives from inside Processar,
    // which has to handle events while it reads. The status caught there tells the phase it was
    // in.
    QTimer::singleShot(0, [this, &statusAoParar] {
        statusAoParar = merge_.StatusProcessamento();
        merge_.PararProcessamento();
    });
    Rodar(merge_, QStringLiteral("a.txt"), QStringLiteral("k.txt"), QStringLiteral("novo.txt"));
    EXPECT_EQ(statusAoParar, QStringLiteral("02 - Importando Arquivo SPED. "));
    EXPECT_EQ(merge_.StatusProcessamento(),
              QStringLiteral("00 - Operação Interrompida pelo Usuário. "));
    EXPECT_EQ(LerBytes(Caminho(QStringLiteral("novo.txt"))), QByteArray("ANTIGO\r\n"));
    EXPECT_EQ(Arquivos().size(), 3);
    EXPECT_EQ(merge_.DataSetMERGE()->RecordCount(), 0);
    EXPECT_EQ(merge_.DataSetStatus()->RecordCount(), 0);

    // The stop request must not carry over to this run. Its 64 lines are those of the complete
    // merge: 32 of data and 32 of block 9.
    Rodar(merge_, QStringLiteral("a.txt"), QStringLiteral("k.txt"), QStringLiteral("novo.txt"));
    EXPECT_EQ(merge_.StatusProcessamento(),
              QStringLiteral("99 - Fim da Geração do Arquivo SPED. "));
    EXPECT_EQ(LerLinhas(Caminho(QStringLiteral("novo.txt"))).last(), QStringLiteral("|9999|64|"));
}

}  // namespace
