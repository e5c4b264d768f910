// Reading an EFD ICMS/IPI file back into the registers: what each pass stores, the rows it
// refuses, a file of another taxpayer and a second run of the same importer.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include "ArquivoSpedTeste.h"
#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_ExportaSPED.h"
#include "U_Field.h"
#include "U_FilaArquivoSped.h"
#include "U_ImportarDadosSPEDIcms.h"
#include "U_VorstalException.h"

namespace {

// The tests share one database, so each imports as a taxpayer of its own and its row counts,
// filtered by cod_fcontribuinte, see only its rows.
const QString kImpCompleto = QStringLiteral("71000001000100");
const QString kImpOutro = QStringLiteral("71000002000100");
const QString kImpSegunda = QStringLiteral("71000003000100");

// A test logs in with EntrarComEspelhos, imports a list of lines with Importar and then reads the
// stored rows back with Contar and Valor. A refused row does not fail the run: it shows in the
// tlg_ mirror tables, while an empty result of Importar only says that the run reached its end.
// The fixtures derived from this one add writing the month again.
class SpedImportacao : public TesteEscritaEfd {
  protected:
    // Called once before the suite's first test. The derived fixtures hide this static method with
    // their own, so they do not create these three taxpayers and have to insert theirs.
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(ArquivoSpedTeste::Contribuinte(kImpCompleto) +
                                  ArquivoSpedTeste::Contribuinte(kImpOutro) +
                                  ArquivoSpedTeste::Contribuinte(kImpSegunda));
    }

    // Logged in as the taxpayer, with the integration-log mirrors the program makes at start.
    void EntrarComEspelhos(const QString& contribuinte) {
        // The login has to come first, as the mirrors are checked through c_ for the taxpayer
        // logged in. The structure is repaired only when the check fails, so a later login that
        // finds the tables in order leaves them alone.
        Entrar(contribuinte);
        TEspelhamentoLogLedravon espelhos(c_, contribuinte);
        QStringList tabelas;
        espelhos.CarregaListaTabelasLOG(tabelas);
        if (!espelhos.ValidarEstruturaTabelasLog(tabelas))
            espelhos.AcertarEstruturaTabelasLog(tabelas);
    }

    // Imports the lines as the taxpayer's file; the run's failure, if any, is returned.
    QString Importar(const QString& contribuinte, const QStringList& linhas,
                     const QString& nome = QStringLiteral("sped.txt")) {
        caminho_ = pasta_.Caminho() + nome;
        ArquivoSpedTeste::Gravar(caminho_, linhas);
        // The importer is created once and reused by later calls in the same test, which is how
        // the second-run test takes one object through two files. The two progress pointers aim at
        // members of the fixture, so they stay valid for as long as the importer lives.
        if (!imp_) {
            imp_ = std::make_unique<TImportarDadosSPEDIcms>(c_);
            imp_->PontoProcessamento = &ponto_;
            imp_->PercProcessamento = &perc_;
        }
        // The name and the taxpayer are given again before each run. The taxpayer goes in twice,
        // as licence and as contribuinte, since the test data uses one code for both.
        imp_->SetNomeArquivo(caminho_);
        imp_->Setcnpj_licenca(contribuinte);
        imp_->fcod_fcontribuinte = contribuinte;
        imp_->fVersao = QStringLiteral("017");
        // Only the program's own exception becomes a returned message; another type leaves the
        // function and fails the test directly.
        try {
            imp_->ImportarArquivo();
        } catch (const EVorstalException& e) {
            return e.Message;
        }
        return QString();
    }

    // First column of the first row as text. No row gives an empty string, and so does a null, as
    // string_agg returns over no rows; the cases that expect nothing stored rely on this.
    QString Valor(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        return ds.Eof() ? QString() : ds.Fields(0)->AsString();
    }
    // The condition defaults to true to keep the trailing "and" valid. The three texts go in with
    // one arg call, so a percent mark inside one of them is not taken for the place of another.
    int Contar(const QString& tabela, const QString& contribuinte,
               const QString& condicao = QStringLiteral("true")) {
        return Valor(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2' and %3")
                         .arg(tabela, contribuinte, condicao))
            .toInt();
    }

    PastaTemporaria pasta_;
    QString caminho_;
    QString ponto_, perc_;
    // Empty until the first Importar. Declared last, it is destroyed before the folder and the
    // progress texts it points to.
    std::unique_ptr<TImportarDadosSPEDIcms> imp_;
};

TEST_F(SpedImportacao, ArquivoCompletoGravaCadastrosNotaDeTerceiroEMovimentoECF) {
    EntrarComEspelhos(kImpCompleto);
    ASSERT_EQ(Importar(kImpCompleto, ArquivoSpedTeste::Completo(kImpCompleto)).toStdString(), "");
    const QString& t = kImpCompleto;
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante"), t), 3);
    EXPECT_EQ(Contar(QStringLiteral("tab_funidade"), t), 2);
    EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"), t), 4);
    EXPECT_EQ(
        Contar(QStringLiteral("tab_fproduto"), t, QStringLiteral("cod_fsistema = 'TARQUELO01'")),
        4);
    // The individual is keyed by the CPF, and the one invoice taken refers to it.
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante"), t,
                     QStringLiteral("cod_fparticipante = '12345678909'")),
              1);
    // Number, participant key and document code are joined in one text, so a single comparison
    // covers the three and a mismatch prints them together.
    EXPECT_EQ(Valor(QStringLiteral("select num_docto_fiscal || '/' || cod_fparticipante || '/' || "
                                   "cod_fdocto_fiscal from tab_fdocto_fiscal where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "300/12345678909/19");
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), t), 1);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_fiscal_item::text, ',' order by "
                                   "cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "1,2,3");
    // Item by item: gross value (the discount in its own column), CST, the ICMS outside the
    // base, PIS and the account code.
    TClientDataSet itens;
    c_->AbrirSQL(QStringLiteral("select cod_fproduto, vlr_item, cod_fcst_icms, vlr_icms_outros, "
                                "vlr_icms_isentos, cod_fcst_pis, vlr_base_calc_pis, alq_pis, "
                                "vlr_pis, cod_fcst_cofins, vlr_cofins, cod_fplano_contas, "
                                "chv_escrita from tab_fdocto_fiscal_item where "
                                "cod_fcontribuinte = '%1' order by cod_fdocto_fiscal_item")
                     .arg(t),
                 itens);
    // The columns stand in the order of the select. P1 with CST 000 has neither other nor exempt
    // value; P2 with CST 060 puts its 50 under vlr_icms_outros; P4 with CST 040 puts its 150 under
    // vlr_icms_isentos. The empty place before 202403 is the account code, which was not a number
    // and was left out.
    const char* esperado[] = {
        "P1|100|000|0|0|50|100|1.65|1|50|4||202403",
        "P2|50|060|50|0|50|50|1.65|1|50|4||202403",
        "P4|150|040|0|150|50|0|0|0|50|0||202403",
    };
    int i = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
        QStringList campos;
        for (int f = 0; f < itens.FieldCount(); ++f) {
            // Numbers are printed from the double, which drops trailing zeros: 100.00 becomes 100
            // and 1.6500 becomes 1.65. Codes such as 000 stay text, so their zeros survive.
            const TField* campo = itens.Fields(f);
            campos << (campo->IsFloat() ? QString::number(campo->AsFloat()) : campo->AsString());
        }
        // Has to stand before the comparison: a fourth row would read past the end of esperado.
        // Too few rows are caught by the count after the loop.
        ASSERT_LT(i, 3);
        EXPECT_EQ(campos.join(QLatin1Char('|')).toStdString(), esperado[i]);
    }
    EXPECT_EQ(i, 3);
    // The account code that is not a number is reported once in the day log.
    EXPECT_EQ(programa_->Pasta().LinhasLogCom(QStringLiteral("\"1.1.01.001\"")).size(), 1);
    // The product whose NCM is not in the TIPI table takes the register's "no NCM", and the
    // first refusal stays in the day log.
    EXPECT_EQ(Valor(QStringLiteral("select cod_fncm from tab_fproduto where cod_fcontribuinte = "
                                   "'%1' and cod_fproduto = 'P4'")
                        .arg(t))
                  .toStdString(),
              "77000000");
    EXPECT_EQ(programa_->Pasta()
                  .LinhasLogCom(QStringLiteral("Erro de Integração de Produtos - Produto: P4"))
                  .size(),
              1);
    // The coupon-printer day: its unit, one reduction with its totalizers, five items.
    EXPECT_EQ(Contar(QStringLiteral("tab_fecf"), t), 1);
    // These sums keep their two decimals because PostgreSQL joins them as numeric text, unlike the
    // item columns above, which go through a double.
    EXPECT_EQ(Valor(QStringLiteral("select num_ecf || '/' || num_crz || '/' || vlr_icms_18 || '/' "
                                   "|| vlr_icms_st || '/' || vlr_icms_7 from tab_freducaoz_old "
                                   "where cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "1/10/50.00/10.00/0.00");
    EXPECT_EQ(Contar(QStringLiteral("tab_freducaoz_old"), t), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf"), t), 5);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(nr_seq_oper || ':' || cod_fproduto || ':' || "
                                   "flg_ind_trib || ':' || vlr_icms, ' ' order by num_fmovto_ecf) "
                                   "from tab_fmovto_ecf where cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "501:P1:T:3.60 501:P2:F:0.00 501:P3:I:0.00 502:P1:T:1.80 502:P3:T:1.80");
    EXPECT_EQ(Contar(QStringLiteral("tlg_fmovto_ecf"), t), 0);
}

TEST_F(SpedImportacao, ArquivoDeOutroContribuinteNaoGravaNadaEFicaComoErro) {
    EntrarComEspelhos(kImpOutro);
    const QString erro =
        Importar(kImpOutro, ArquivoSpedTeste::Completo(QStringLiteral("71999999000172")));
    EXPECT_EQ(erro.toStdString(),
              "[TImportaExportaBase] Linha 2: Arquivo de SPED não pertence ao Conbtribuinte "
              "Logado.");
    for (const char* tabela : {"tab_fparticipante", "tab_funidade", "tab_fproduto",
                               "tab_fdocto_fiscal", "tab_fmovto_ecf"})
        EXPECT_EQ(Contar(QString::fromLatin1(tabela), kImpOutro), 0) << tabela;
    // After a failed run the file is no longer under its own name but carries the suffix _Erro.
    EXPECT_FALSE(QFile::exists(caminho_));
    EXPECT_TRUE(QFile::exists(caminho_ + QStringLiteral("_Erro")));
}

TEST_F(SpedImportacao, SegundaExecucaoGravaSoOArquivoNovoEItemSemQuantidadeVaiAoLog) {
    EntrarComEspelhos(kImpSegunda);
    // The first run is a precondition: the second file has no 0200 line, so the products P3 and P1
    // it names are known only from here. Hence the ASSERTs.
    ASSERT_EQ(Importar(kImpSegunda, ArquivoSpedTeste::Completo(kImpSegunda)).toStdString(), "");
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kImpSegunda), 1);
    ASSERT_EQ(Contar(QStringLiteral("tab_fmovto_ecf"), kImpSegunda), 5);
    // The second file: one more invoice of the supplier, one of the foreigner (both registered
    // already) and a coupon item without quantity.
    const QStringList segundo = {
        ArquivoSpedTeste::Cabecalho(kImpSegunda),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0150|X03|ACME INC|2496||||||||||"),
        ArquivoSpedTeste::C100("0", "1", QStringLiteral("F01"), 400, QStringLiteral("10,00")),
        ArquivoSpedTeste::C170(1, QStringLiteral("P3"), QStringLiteral("10,00"),
                               QStringLiteral("0"), QStringLiteral("000"), QStringLiteral("10,00"),
                               QStringLiteral("50"), QStringLiteral("77")),
        ArquivoSpedTeste::C100("0", "1", QStringLiteral("X03"), 500, QStringLiteral("10,00")),
        QStringLiteral("|C400|2D|MODELO X|FAB123456|1|"),
        QStringLiteral("|C405|16032024|1|11|600|10010,00|10,00|"),
        QStringLiteral("|C460|2D|00|601|16032024|10,00|0|0|||"),
        QStringLiteral("|C470|P1|0|0|UN|10,00|000|5102|18,00|0|0|"),
    };
    // The same importer object under another file name. Lists left over from the first run would
    // store its invoice again, and the count of invoices would go past 3, which is 1 of the first
    // file and 2 of this one.
    ASSERT_EQ(Importar(kImpSegunda, segundo, QStringLiteral("segundo.txt")).toStdString(), "");
    // The second invoice (referring to the supplier by its CNPJ) and its item, nothing of the
    // first file again.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kImpSegunda), 3);
    // The foreigner, already registered by the first run under the key the register gave it,
    // is found under that key by its invoice.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal d join "
                                   "tab_fparticipante p on p.cod_fcontribuinte = "
                                   "d.cod_fcontribuinte and p.cod_fparticipante = "
                                   "d.cod_fparticipante where d.cod_fcontribuinte = '%1' and "
                                   "d.num_docto_fiscal = 500 and p.nom_participante = 'ACME INC'")
                        .arg(kImpSegunda))
                  .toStdString(),
              "1");
    // The file's F01 is replaced by the CNPJ of its 0150. The document code 4 is the line of the
    // C100 in the second file: header, two 0150 lines, then the C100.
    EXPECT_EQ(Valor(QStringLiteral("select cod_fparticipante || '/' || cod_fdocto_fiscal from "
                                   "tab_fdocto_fiscal where cod_fcontribuinte = '%1' and "
                                   "num_docto_fiscal = 400")
                        .arg(kImpSegunda))
                  .toStdString(),
              "44556677000186/4");
    // 3 items of the first file and 1 of the second, whose invoice 500 has no C170. The account
    // code of that C170, 77, is a number and so is stored, unlike the code with dots in the full
    // file.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"), kImpSegunda), 4);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"), kImpSegunda,
                     QStringLiteral("cod_fplano_contas = 77")),
              1);
    // One reduction from each file: the C405 is stored even though the only item of its day is
    // refused.
    EXPECT_EQ(Contar(QStringLiteral("tab_freducaoz_old"), kImpSegunda), 2);
    // The item without quantity is refused with a readable reason; nothing else is logged.
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf"), kImpSegunda), 5);
    // The C470 has quantity 0, so it goes to the mirror table with its reason instead of the
    // movement table, which stays at the 5 rows of the first run.
    EXPECT_EQ(Contar(QStringLiteral("tlg_fmovto_ecf"), kImpSegunda), 1);
    EXPECT_EQ(Valor(QStringLiteral("select log_msg || '/' || cod_fproduto from tlg_fmovto_ecf "
                                   "where cod_fcontribuinte = '%1'")
                        .arg(kImpSegunda))
                  .toStdString(),
              "Quantidade zero no item do cupom./P1");
    EXPECT_EQ(Contar(QStringLiteral("tlg_fdocto_fiscal"), kImpSegunda), 0);
    EXPECT_EQ(Contar(QStringLiteral("tlg_fdocto_fiscal_item"), kImpSegunda), 0);
}

// Round trip: a file of the import's records loaded, the month's ICMS ledger computed and the
// month written again by efd_gerar.
const QString kIdaVolta = QStringLiteral("71000005000100");

// The round trip runs in this order: Preparar inserts the taxpayer, Importar reads a file,
// Escrever computes the ledger and has the month written, and Registros and ValorCampo bring both
// files to a form that can be compared. Derived suites give Preparar a taxpayer of their own.
class SpedImportacaoIdaVolta : public SpedImportacao {
  protected:
    static void SetUpTestSuite() { Preparar(kIdaVolta, QStringLiteral("1")); }

    // The taxpayer with what writing its EFD ICMS/IPI needs: the establishment's data (of the
    // activity indicator given, "0" industrial) and an accountant.
    static void Preparar(const QString& Contribuinte, const QString& Atividade) {
        // One code serves as taxpayer, establishment and licence, which is why Escrever passes it
        // for all three. The accountant 12345678901 is the one Escrever names on the command line.
        // The rows are plain inserts, so each taxpayer is prepared once.
        EscritaEfdTeste::Executar(
            QStringLiteral(
                "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cod_fuf, "
                "cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'Ida e Volta Ltda', 'SP', 3550308, "
                "'%1');"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, cod_fuf, num_ie_estabelecimento, cod_fmunicipio, "
                "flg_ind_escri, end_logr_estabelecimento, end_num_estabelecimento, "
                "end_bairro_estabelecimento, end_cep, end_fone, flg_perfil, flg_ind_atividade, "
                "nom_fantasia, cnpj_licenca) VALUES ('%1', '%1', 'Matriz', 'SP', '111111111111', "
                "3550308, '1', 'Rua A', '10', 'Centro', '01310100', '11987654321', 'A', '%2', "
                "'Ida e Volta', '%1');"
                "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                "nom_contabilista, num_crc_contabilista, num_fone_contabilista, "
                "des_email_contabilista, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
                "'12345678901', 'Contador', 'SP123', '11987654321', 'contador@exemplo.com.br', "
                "3550308, '%1');")
                .arg(Contribuinte, Atividade));
    }

    // The month's EFD ICMS/IPI file (March 2024, layout 018) of the taxpayer, as efd_gerar
    // writes it after the month's ledger (Ecf: with the coupon-printer tree); its lines (none
    // when writing failed).
    QStringList Escrever(const QString& Contribuinte, bool Ecf = false) {
        // Fixed to March 2024, and repeated as text in the arguments below; the documents of the
        // input files have to fall in this month to be written.
        const QDate ini(2024, 3, 1), fim(2024, 3, 31);
        {
            TApuraEFDFiscal apuracao(Contribuinte, Contribuinte, ini, fim, c_);
            apuracao.Processar();
        }
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
        const QString saida = pasta_.Caminho() + QStringLiteral("efd.txt");
        QProcess gerar;
        QStringList argumentos = {QStringLiteral("--tipo"),
                                  QStringLiteral("II"),
                                  QStringLiteral("--inicio"),
                                  QStringLiteral("01/03/2024"),
                                  QStringLiteral("--fim"),
                                  QStringLiteral("31/03/2024"),
                                  QStringLiteral("--contribuinte"),
                                  Contribuinte,
                                  QStringLiteral("--estabelecimento"),
                                  Contribuinte,
                                  QStringLiteral("--contabilista"),
                                  QStringLiteral("12345678901"),
                                  QStringLiteral("--perfil"),
                                  QStringLiteral("A"),
                                  QStringLiteral("--versao"),
                                  QStringLiteral("018"),
                                  QStringLiteral("--licenca"),
                                  Contribuinte,
                                  QStringLiteral("--saida"),
                                  saida};
        if (Ecf)
            argumentos << QStringLiteral("--ecf");
        gerar.start(CaminhosTeste::Caminho("EFD_GERAR"), argumentos);
        // Waits up to two minutes; the result is false also when the program did not start. These
        // are EXPECTs because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(gerar.waitForFinished(120000));
        EXPECT_EQ(gerar.exitCode(), 0) << gerar.readAllStandardError().toStdString();
        QFile f(saida);
        // An empty list stands for a failed write, and the tests check for it before they look at
        // a line.
        if (gerar.exitCode() != 0 || !f.open(QIODevice::ReadOnly))
            return {};
        QStringList escritas;
        // trimmed removes the CR of each line. A line end at the close of the file leaves one
        // empty entry, which the searches by record pass over.
        for (const QByteArray& l : f.readAll().split('\n'))
            escritas << QString::fromLatin1(l.trimmed());
        return escritas;
    }

    // An entry item of 1 unit of `unidade`, ICMS at 18 %, IPI monthly under CST 49 (no IPI) and
    // PIS/COFINS at 1,65/7,60 % on it.
    static QString C170(int num, const QString& item, const QString& unidade, const QString& valor,
                        const QString& icms, const QString& pis, const QString& cofins) {
        // The first arg fills only %1; the second call fills %2 to %7 in one go. %4, the value, is
        // used for the item, the ICMS base and the PIS and COFINS bases, so the caller gives only
        // the taxes. For 50,00 these are 9,00, 0,83 and 3,80.
        return QStringLiteral(
                   "|C170|%1|%2||1|%3|%4|0|0|000|1102||%4|18,00|%5|0|0|0|0|49||0|0|0|50|%4|1,6500||"
                   "|"
                   "%6|50|%4|7,6000|||%7||")
            .arg(num)
            .arg(item, unidade, valor, icms, pis, cofins);
    }

    static QString C100(int numero, const QString& valor, const QString& icms, const QString& pis,
                        const QString& cofins) {
        // The access key has 44 digits: 352403 for the state and the month of March 2024, the
        // number padded with zeros to 37, and the check digit from Modulo11 over those 43. For
        // invoice 700 the padding is 34 zeros.
        const QString corpo =
            QStringLiteral("352403") + QString::number(numero).rightJustified(37, QLatin1Char('0'));
        // The participant is fixed as F01, so an input file that uses this helper needs a 0150 of
        // that code. The value stands for the document, the goods and the ICMS base alike.
        return QStringLiteral(
                   "|C100|0|1|F01|55|00|1|%1|%2|10032024|12032024|%3|0|0|0|%3|9|0|0|0|%3|%4|0|0|"
                   "0|%5|%6|0|0|")
            .arg(numero)
            .arg(corpo + TDocumentosFiscais::Modulo11(corpo), valor, icms, pis, cofins);
    }

    // "key -> fields" of the lines of a record, the participant code replaced by its CNPJ from
    // 0150 and each C170 keyed by its invoice's number. The program writes an item's code after
    // its activity type ("00P1"): `prefixarTipo` puts the 0200 TIPO_ITEM before the codes read.
    static QMap<QString, QStringList> Registros(const QStringList& linhas, const QString& reg,
                                                bool prefixarTipo) {
        // Both maps are filled while reading, so the 0150 and 0200 lines have to come before the
        // documents that use them, as they do in the file's block order.
        QHash<QString, QString> cnpjs, itens;
        QMap<QString, QStringList> registros;
        QString nota;
        for (const QString& l : linhas) {
            QStringList campos = l.split(QLatin1Char('|'));
            if (campos.size() < 3)
                continue;
            // The pipes at both ends give an empty first and last part; without them campos[0] is
            // the REG and official field n is campos[n - 1].
            campos = campos.mid(1, campos.size() - 2);
            if (campos[0] == QLatin1String("0150"))
                cnpjs.insert(campos[1], campos.value(4));
            if (campos[0] == QLatin1String("0200") && prefixarTipo)
                itens.insert(campos[1], campos.value(6) + campos[1]);
            // A code absent from the map stays as it is, which is the case for the written file,
            // where the map is left empty.
            if (campos[0] == QLatin1String("C170"))
                campos[2] = itens.value(campos[2], campos[2]);
            if (campos[0] == QLatin1String("C100")) {
                // nota keeps the number of the last C100, and the C170 lines below it take it for
                // their key: item 2 of invoice 700 gets 700/2.
                campos[3] = cnpjs.value(campos[3], campos[3]);
                nota = campos[7];
            }
            if (campos[0] != reg)
                continue;
            // A map keeps one line for each key, a later one replacing an earlier, and puts them
            // in key order whatever their order in the file.
            registros.insert(
                reg == QLatin1String("C100") ? nota : nota + QLatin1Char('/') + campos[1], campos);
        }
        return registros;
    }

    // A value as the file means it: numbers by value ("100" and "100,00" alike).
    static QString ValorCampo(const QString& campo) {
        // The comma becomes a point before the conversion, on a copy, as replace changes the text
        // in place. 18,00 and 18 both give 18.000000. An empty field is no number and stays empty,
        // so it does not match a zero; 000 and 0 do match each other. Other text is compared
        // without regard to case, as Un and UN.
        bool numero = false;
        const double v =
            QString(campo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
        return numero ? QString::number(v, 'f', 6) : campo.toUpper();
    }
};

TEST_F(SpedImportacaoIdaVolta, NotasEApuracaoEscritasComoLidas) {
    EntrarComEspelhos(kIdaVolta);
    // The unit is spelled Un, UN and un, and the missing bar code in two ways, so the import has
    // to bring them to one form. Invoice 700 adds up to 150,00 from 100,00 and 50,00, with ICMS
    // 27,00 from 18,00 and 9,00.
    const QStringList entrada = {
        ArquivoSpedTeste::Cabecalho(kIdaVolta),
        QStringLiteral("|0001|0|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|SEM GTIN||Un|00|01012100||01||18,00|"),
        QStringLiteral("|0200|P2|ARAME|  sem gtin ||UN|00|01012900||01||18,00|"),
        QStringLiteral("|0990|7|"),
        QStringLiteral("|C001|0|"),
        C100(700, QStringLiteral("150,00"), QStringLiteral("27,00"), QStringLiteral("2,48"),
             QStringLiteral("11,40")),
        C170(1, QStringLiteral("P1"), QStringLiteral("Un"), QStringLiteral("100,00"),
             QStringLiteral("18,00"), QStringLiteral("1,65"), QStringLiteral("7,60")),
        C170(2, QStringLiteral("P2"), QStringLiteral("UN"), QStringLiteral("50,00"),
             QStringLiteral("9,00"), QStringLiteral("0,83"), QStringLiteral("3,80")),
        C100(701, QStringLiteral("200,00"), QStringLiteral("36,00"), QStringLiteral("3,30"),
             QStringLiteral("15,20")),
        C170(1, QStringLiteral("P1"), QStringLiteral("un"), QStringLiteral("200,00"),
             QStringLiteral("36,00"), QStringLiteral("3,30"), QStringLiteral("15,20")),
        QStringLiteral("|C990|6|"),
        QStringLiteral("|9999|15|"),
    };
    ASSERT_EQ(Importar(kIdaVolta, entrada).toStdString(), "");
    // The products without bar code, in the 0190 unit; the items in it too; the invoices of
    // the month.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fproduto || ':' || und_produto || ':' || "
                                   "cod_barras, ' ' order by cod_fproduto) from tab_fproduto "
                                   "where cod_fcontribuinte = '%1'")
                        .arg(kIdaVolta))
                  .toStdString(),
              "P1:UN:00000000000000 P2:UN:00000000000000");
    // All 3 items, though one of them came as Un and another as un.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"), kIdaVolta,
                     QStringLiteral("und_item = 'UN'")),
              3);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kIdaVolta,
                     QStringLiteral("flg_docto_extemporaneo = 'N'")),
              2);

    const QStringList escritas = Escrever(kIdaVolta);
    ASSERT_FALSE(escritas.isEmpty());

    // Every invoice and item as read: same key, same values (the units as 0190 spells them).
    for (const char* reg : {"C100", "C170"}) {
        // The codes read get the activity type in front, P1 becoming 00P1, because the written
        // file already has them so.
        const QMap<QString, QStringList> lidos = Registros(entrada, QLatin1String(reg), true);
        const QMap<QString, QStringList> escritos = Registros(escritas, QLatin1String(reg), false);
        // Equal sizes together with each read key found below mean that the two files hold the
        // same documents and items.
        EXPECT_EQ(escritos.size(), lidos.size()) << reg << "\n" << Texto(escritas);
        for (auto it = lidos.cbegin(); it != lidos.cend(); ++it) {
            SCOPED_TRACE(std::string(reg) + " " + it.key().toStdString());
            ASSERT_TRUE(escritos.contains(it.key())) << Texto(escritas);
            const QStringList& escrito = escritos[it.key()];
            // Starts after the REG and runs over the fields of the line read; value gives an empty
            // text where the written line is shorter, which fails unless the field read was empty
            // too.
            for (qsizetype i = 1; i < it->size(); ++i)
                EXPECT_EQ(ValorCampo(escrito.value(i)).toStdString(),
                          ValorCampo(it->at(i)).toStdString())
                    << "campo " << i + 1 << "\n"
                    << escrito.join(QLatin1Char('|')).toStdString();
        }
    }
    // E110: no debit, the credits of the two invoices.
    const QStringList e110 = escritas.filter(QRegularExpression(QStringLiteral("^\\|E110\\|")));
    ASSERT_EQ(e110.size(), 1) << Texto(escritas);
    // A plain split keeps the empty part before the first pipe, so the index is the official field
    // number: 2 is the total of debits, 6 the total of credits, 27,00 + 36,00 = 63,00.
    const QStringList campos = e110.first().split(QLatin1Char('|'));
    EXPECT_EQ(ValorCampo(campos.value(2)).toStdString(),
              ValorCampo(QStringLiteral("0")).toStdString());
    EXPECT_EQ(ValorCampo(campos.value(6)).toStdString(),
              ValorCampo(QStringLiteral("63,00")).toStdString());
    // Each product once.
    QStringList produtos;
    for (const QString& l : escritas.filter(QRegularExpression(QStringLiteral("^\\|0200\\|"))))
        produtos << l.section(QLatin1Char('|'), 2, 2);
    // P1 is in both invoices and still has one 0200. Sorted, as the order of the products is not
    // what is tested.
    produtos.sort();
    EXPECT_EQ(produtos.join(QLatin1Char(' ')).toStdString(), "00P1 00P2");
}

// A coupon item partly cancelled (5 rung up, 2 of them cancelled: 30,00 sold of 50,00), read
// from a file and written again: the row keeps the item as rung up with its cancelled share
// apart, the C470 written is the one read, and the analytical total and the ICMS debit are those
// of what was sold (the cancelled share taken off once).
const QString kCupomIdaVolta = QStringLiteral("71000011000100");

class CupomIdaVolta : public SpedImportacaoIdaVolta {
  protected:
    static void SetUpTestSuite() { Preparar(kCupomIdaVolta, QStringLiteral("1")); }
};

TEST_F(CupomIdaVolta, ItemCanceladoEmParteEscritoComoLido) {
    EntrarComEspelhos(kCupomIdaVolta);
    // 5 rung up, 2 cancelled, and 30,00 the value of the 3 sold. Kept apart because the written
    // line is compared with it at the end.
    const QString c470 = QStringLiteral("|C470|P1|5|2|UN|30,00|000|5102|18,00|0|0|");
    const QStringList entrada = {
        ArquivoSpedTeste::Cabecalho(kCupomIdaVolta),
        QStringLiteral("|0001|0|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||18,00|"),
        QStringLiteral("|0990|5|"),
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C400|2D|MODELO X|FAB123456|1|"),
        QStringLiteral("|C405|15032024|1|10|501|10000,00|30,00|"),
        QStringLiteral("|C420|T1800|30,00|||"),
        QStringLiteral("|C460|2D|00|501|15032024|30,00|0|0|||"),
        c470,
        QStringLiteral("|C490|000|5102|18,00|30,00|30,00|5,40||"),
        QStringLiteral("|C990|9|"),
        QStringLiteral("|9999|16|"),
    };
    ASSERT_EQ(Importar(kCupomIdaVolta, entrada).toStdString(), "");
    // 30,00 over the 3 units sold gives a price of 10,00: 5 units make 50 rung up, 2 make 20
    // cancelled, and 18 % of 30,00 is 5.4 of ICMS. The casts to float8 take the trailing zeros off
    // the text.
    EXPECT_EQ(Valor(QStringLiteral("select qtd_item::float8 || '/' || qtd_cancelado::float8 || '/' "
                                   "|| vlr_item::float8 || '/' || vlr_cancelado::float8 || '/' || "
                                   "vlr_icms::float8 from tab_fmovto_ecf where cod_fcontribuinte "
                                   "= '%1'")
                        .arg(kCupomIdaVolta))
                  .toStdString(),
              "5/2/50/20/5.4");

    const QStringList escritas = Escrever(kCupomIdaVolta, true);
    ASSERT_FALSE(escritas.isEmpty());
    const QStringList c470s = escritas.filter(QRegularExpression(QStringLiteral("^\\|C470\\|")));
    ASSERT_EQ(c470s.size(), 1) << Texto(escritas);
    const QStringList lido = c470.split(QLatin1Char('|'));
    const QStringList escrito = c470s.first().split(QLatin1Char('|'));
    // The item code written after its activity type.
    EXPECT_EQ(escrito.value(2).toStdString(), "00P1");
    // Starts at 3, since 1 is the REG and the item code in 2 has its own check above.
    for (qsizetype i = 3; i < lido.size(); ++i)
        EXPECT_EQ(ValorCampo(escrito.value(i)).toStdString(), ValorCampo(lido[i]).toStdString())
            << "campo " << i << "\n"
            << c470s.first().toStdString();
    const QStringList c490 = escritas.filter(QRegularExpression(QStringLiteral("^\\|C490\\|")));
    ASSERT_EQ(c490.size(), 1) << Texto(escritas);
    // 30 is the value sold. Taking the cancelled 20 off a second time would give 10, and not
    // taking it off at all 50.
    EXPECT_EQ(ValorCampo(c490.first().section(QLatin1Char('|'), 5, 5)).toStdString(),
              ValorCampo(QStringLiteral("30")).toStdString());
    EXPECT_EQ(ValorCampo(c490.first().section(QLatin1Char('|'), 7, 7)).toStdString(),
              ValorCampo(QStringLiteral("5,40")).toStdString());
    const QStringList e110 = escritas.filter(QRegularExpression(QStringLiteral("^\\|E110\\|")));
    ASSERT_EQ(e110.size(), 1) << Texto(escritas);
    // A sale is a debit, so field 2 of the E110 holds the coupon's 5,40.
    EXPECT_EQ(ValorCampo(e110.first().section(QLatin1Char('|'), 2, 2)).toStdString(),
              ValorCampo(QStringLiteral("5,40")).toStdString());
}

// A file whose entry carries the poverty fund: FCP on the ICMS of two items of a C190 group
// (3,01 shared by their ICMS 18,00 and 9,00 as 2,01 and 1,00), FCP-ST on an ST item of another
// CFOP and rate, and an item relieved of its ICMS (VL_ABAT_NT). Read and written again, the
// invoice, its items and its C190/C191 come back as read, the ledger credits the ICMS with its
// FCP, and efd_verificar finds nothing.
const QString kFcpIdaVolta = QStringLiteral("71000007000100");

class FcpIdaVolta : public SpedImportacaoIdaVolta {
  protected:
    static void SetUpTestSuite() { Preparar(kFcpIdaVolta, QStringLiteral("1")); }

    static QString C170(int num, const QString& item, const QString& valor, const QString& cst,
                        const QString& cfop, const QString& base, const QString& aliq,
                        const QString& icms, const QString& st, const QString& pis,
                        const QString& cofins, const QString& abatimento) {
        // ST items: base 250,00 at 18 %.
        const bool comSt = !st.isEmpty();
        // The empty text at each end becomes the outer pipe when joined, so the position in this
        // list is the official field number; the abatement is field 38. An empty st gives zeros in
        // the three ST fields. With ST, 250,00 at 18 % is 45,00, less the own ICMS of 24,00 is
        // 21,00, and the FCP-ST of 5,00 makes the 26,00 passed in.
        return QStringList{QString(),
                           QStringLiteral("C170"),
                           QString::number(num),
                           item,
                           QString(),
                           QStringLiteral("1"),
                           QStringLiteral("UN"),
                           valor,
                           QStringLiteral("0"),
                           QStringLiteral("0"),
                           cst,
                           cfop,
                           QString(),
                           base,
                           aliq,
                           icms,
                           comSt ? QStringLiteral("250,00") : QStringLiteral("0"),
                           comSt ? QStringLiteral("18,00") : QStringLiteral("0"),
                           comSt ? st : QStringLiteral("0"),
                           QStringLiteral("0"),
                           QStringLiteral("49"),
                           QString(),
                           QStringLiteral("0"),
                           QStringLiteral("0"),
                           QStringLiteral("0"),
                           QStringLiteral("50"),
                           valor,
                           QStringLiteral("1,6500"),
                           QString(),
                           QString(),
                           pis,
                           QStringLiteral("50"),
                           valor,
                           QStringLiteral("7,6000"),
                           QString(),
                           QString(),
                           cofins,
                           QString(),
                           abatimento,
                           QString()}
            .join(QLatin1Char('|'));
    }

    // The record's lines of the file, from the first C100 on, each C170 without its item code
    // (the program writes it after the activity type).
    static QStringList Linhas(const QStringList& Arquivo, const QStringList& Registros) {
        QStringList r;
        for (const QString& l : Arquivo)
            if (Registros.contains(l.section(QLatin1Char('|'), 1, 1))) {
                // The items and participants are blanked on both sides, as the written codes
                // differ from those read. The lines stay in file order, so the comparison also
                // covers the order of the records and which C191 follows which C190.
                QStringList campos = l.split(QLatin1Char('|'));
                for (QString& c : campos)
                    c = ValorCampo(c);
                if (campos.value(1) == QLatin1String("C170"))
                    campos[3].clear();
                if (campos.value(1) == QLatin1String("C100"))
                    campos[4].clear();
                r << campos.join(QLatin1Char('|'));
            }
        return r;
    }
};

TEST_F(FcpIdaVolta, FundoDePobrezaEAbatimentoEscritosComoLidos) {
    EntrarComEspelhos(kFcpIdaVolta);
    const QString corpo =
        QStringLiteral("352403") + QString::number(710).rightJustified(37, QLatin1Char('0'));
    const QString chave = corpo + TDocumentosFiscais::Modulo11(corpo);
    // The fund of 3,01 is inside the ICMS of items 1 and 2, 20,01 + 10,00 = 30,01, which is what
    // the C190 has for 000/1102. The C191 under it states the 3,01, the only place where the file
    // names it.
    const QStringList entrada = {
        ArquivoSpedTeste::Cabecalho(kFcpIdaVolta),
        QStringLiteral("|0001|0|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|SEM GTIN||UN|00|01012100||01||18,00|"),
        QStringLiteral("|0200|P2|ARAME|SEM GTIN||UN|00|01012900||01||18,00|"),
        QStringLiteral("|0990|7|"),
        QStringLiteral("|C001|0|"),
        // VL_DOC: goods 430,00 + ST 21,00 + FCP-ST 5,00 - abatement 14,40; VL_ICMS 51,00 + FCP
        // 3,01; VL_ICMS_ST 21,00 + FCP-ST 5,00. The items' ICMS and ICMS-ST carry their funds,
        // as their C190 does, C191 splitting them out.
        QStringLiteral("|C100|0|1|F01|55|00|1|710|%1|10032024|12032024|441,60|0|0|14,40|430,00|9|"
                       "0|0|0|350,00|54,01|250,00|26,00|0|7,10|32,68|0|0|")
            .arg(chave),
        C170(1, QStringLiteral("P1"), QStringLiteral("100,00"), QStringLiteral("000"),
             QStringLiteral("1102"), QStringLiteral("100,00"), QStringLiteral("18,00"),
             QStringLiteral("20,01"), QString(), QStringLiteral("1,65"), QStringLiteral("7,60"),
             QString()),
        C170(2, QStringLiteral("P2"), QStringLiteral("50,00"), QStringLiteral("000"),
             QStringLiteral("1102"), QStringLiteral("50,00"), QStringLiteral("18,00"),
             QStringLiteral("10,00"), QString(), QStringLiteral("0,83"), QStringLiteral("3,80"),
             QString()),
        C170(3, QStringLiteral("P1"), QStringLiteral("200,00"), QStringLiteral("010"),
             QStringLiteral("1403"), QStringLiteral("200,00"), QStringLiteral("12,00"),
             QStringLiteral("24,00"), QStringLiteral("26,00"), QStringLiteral("3,30"),
             QStringLiteral("15,20"), QString()),
        C170(4, QStringLiteral("P2"), QStringLiteral("80,00"), QStringLiteral("040"),
             QStringLiteral("1102"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
             QString(), QStringLiteral("1,32"), QStringLiteral("6,08"), QStringLiteral("14,40")),
        QStringLiteral("|C190|000|1102|18,00|150,00|150,00|30,01|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C191|3,01|0,00|0,00|"),
        QStringLiteral("|C190|010|1403|12,00|226,00|200,00|24,00|250,00|26,00|0,00|0,00||"),
        QStringLiteral("|C191|0,00|5,00|0,00|"),
        QStringLiteral("|C190|040|1102|0,00|65,60|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C990|11|"),
        QStringLiteral("|9999|18|"),
    };
    ASSERT_EQ(Importar(kFcpIdaVolta, entrada).toStdString(), "");
    // The header keeps the tax alone, the items the funds and the relieved ICMS.
    EXPECT_EQ(Valor(QStringLiteral("select vlr_icms || ':' || vlr_icms_st || ':' || vlr_fcp || "
                                   "':' || vlr_fcpst from tab_fdocto_fiscal where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kFcpIdaVolta))
                  .toStdString(),
              "51.00:21.00:3.01:5.00");
    // 3,01 is shared by the tax alone: 3,01 x 18 / 27 = 2,0067, stored as 2.01, and 3,01 x 9 / 27
    // = 1,0033, stored as 1.00, so the shares add up to the fund again. The FCP-ST goes whole to
    // the one item with ST, and the abatement stays with item 4. The ICMS left is 20,01 - 2,01 =
    // 18,00 and 10,00 - 1,00 = 9,00.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(coalesce(vlr_fcp, 0) || ':' || "
                                   "coalesce(vlr_fcpst, 0) || ':' || coalesce(vlr_abatimento, 0), "
                                   "' ' order by cod_fdocto_fiscal_item) from "
                                   "tab_fdocto_fiscal_item where cod_fcontribuinte = '%1'")
                        .arg(kFcpIdaVolta))
                  .toStdString(),
              "2.01:0.00:0.00 1.00:0.00:0.00 0.00:5.00:0.00 0.00:0.00:14.40");
    // Each fund once: the items' ICMS and ICMS-ST without it.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(vlr_icms || ':' || vlr_icms_st, ' ' order "
                                   "by cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kFcpIdaVolta))
                  .toStdString(),
              "18.00:0.00 9.00:0.00 24.00:21.00 0.00:0.00");

    const QStringList escritas = Escrever(kFcpIdaVolta);
    ASSERT_FALSE(escritas.isEmpty());
    const QStringList registros = {QStringLiteral("C100"), QStringLiteral("C170"),
                                   QStringLiteral("C190"), QStringLiteral("C191")};
    // The expected side is the input itself, passed through the same Linhas, so the amounts are
    // compared by value and the whole group is shown when it differs.
    EXPECT_EQ(Linhas(escritas, registros).join(QLatin1Char('\n')).toStdString(),
              Linhas(entrada, registros).join(QLatin1Char('\n')).toStdString());
    // E110: the credits are the C190's ICMS with its FCP.
    const QStringList e110 = escritas.filter(QRegularExpression(QStringLiteral("^\\|E110\\|")));
    ASSERT_EQ(e110.size(), 1) << Texto(escritas);
    // 30,01 + 24,00 = 54,01; the relieved item gives no credit.
    EXPECT_EQ(ValorCampo(e110.first().section(QLatin1Char('|'), 6, 6)).toStdString(),
              ValorCampo(QStringLiteral("54,01")).toStdString());
    // Reads the efd.txt that Escrever left in the folder, so it has to come after it. The failures
    // listed as known for the writer are filtered out first, and only others fail the test.
    const TResultadoFerramenta r =
        RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"),
                                          pasta_.Caminho() + QStringLiteral("efd.txt")});
    EXPECT_EQ(FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita())
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
}

// Texts as the guide sizes them and items without a situation code: 0200 descriptions of 130
// and 1,000 characters (the guide sets no maximum) read from an EFD ICMS/IPI file and written
// again whole; an item whose ICMS and IPI CSTs are gone written with none (C170, C190 without a
// base reduction, E510) and its document named in the request's closing message.
const QString kTextos = QStringLiteral("71000006000100");

// Hides the inherited Escrever with one that runs the export inside the test program, because the
// closing message is built from the export object's DadosAusentes, which a separate process would
// not hand over.
class TextosPeloGuia : public SpedImportacaoIdaVolta {
  protected:
    static void SetUpTestSuite() { Preparar(kTextos, QStringLiteral("0")); }

    // The month's EFD ICMS/IPI file, written in the program; its lines and the closing message.
    QStringList Escrever(QString& Mensagem) {
        {
            TApuraEFDFiscal apuracao(kTextos, kTextos, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
            apuracao.Processar();
        }
        TExportaSPED d(c_);
        d.SetCaminhoArquivo(pasta_.Caminho());
        d.SetNomeArquivo(QStringLiteral("textos.txt"));
        d.TipoProcessamentoSPED = tpsIcmsIpi;
        d.DataInicial = QDate(2024, 3, 1);
        d.DataFinal = QDate(2024, 3, 31);
        d.CodContribuinte = kTextos;
        d.CodEstabelecimento = kTextos;
        d.CodContabilista = QStringLiteral("12345678901");
        d.Perfil = QStringLiteral("A");
        // A raised export is recorded as a failure and gives an empty list, leaving Mensagem
        // untouched; the test's check for an empty list then ends it.
        try {
            d.ExportarArquivo();
        } catch (const std::exception& e) {
            ADD_FAILURE() << MensagemExcecao(e).toStdString();
            return {};
        }
        Mensagem = TFilaArquivoSped::TextoSucesso(d.DadosAusentes());
        QFile f(pasta_.Caminho() + QStringLiteral("textos.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas;
        for (const QByteArray& l : f.readAll().split('\n'))
            linhas << QString::fromLatin1(l.trimmed());
        return linhas;
    }

    // The fields of the file's lines of the record (the REG as field 1).
    static QList<QStringList> Campos(const QStringList& Linhas, const char* Registro) {
        // A plain split, so here f[2] is official field 2, unlike in Registros, where the outer
        // parts are cut off.
        QList<QStringList> r;
        for (const QString& l : Linhas)
            if (l.startsWith(QLatin1Char('|') + QLatin1String(Registro) + QLatin1Char('|')))
                r << l.split(QLatin1Char('|'));
        return r;
    }
};

TEST_F(TextosPeloGuia, DescricaoInteiraECstAusenteNaoInventado) {
    EntrarComEspelhos(kTextos);
    // 9 + 121 = 130 characters and 6 + 994 = 1,000; the two ASSERTs guard this arithmetic, on
    // which the case depends.
    const QString inteira = QStringLiteral("PARAFUSO ") + QString(121, QLatin1Char('X'));
    const QString longa = QStringLiteral("ARAME ") + QString(994, QLatin1Char('Y'));
    ASSERT_EQ(inteira.size(), 130);
    ASSERT_EQ(longa.size(), 1000);
    const QStringList entrada = {
        ArquivoSpedTeste::Cabecalho(kTextos),
        QStringLiteral("|0001|0|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|%1|SEM GTIN||UN|00|01012100||01||18,00|").arg(inteira),
        QStringLiteral("|0200|P2|%1|SEM GTIN||UN|00|01012900||01||18,00|").arg(longa),
        QStringLiteral("|0990|7|"),
        QStringLiteral("|C001|0|"),
        C100(700, QStringLiteral("150,00"), QStringLiteral("27,00"), QStringLiteral("2,48"),
             QStringLiteral("11,40")),
        C170(1, QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("100,00"),
             QStringLiteral("18,00"), QStringLiteral("1,65"), QStringLiteral("7,60")),
        C170(2, QStringLiteral("P2"), QStringLiteral("UN"), QStringLiteral("50,00"),
             QStringLiteral("9,00"), QStringLiteral("0,83"), QStringLiteral("3,80")),
        QStringLiteral("|C990|4|"),
        QStringLiteral("|9999|13|"),
    };
    ASSERT_EQ(Importar(kTextos, entrada).toStdString(), "");
    // Both descriptions stored whole; nothing refused.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fproduto || ':' || des_produto, ' ' "
                                   "order by cod_fproduto) from tab_fproduto where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kTextos))
                  .toStdString(),
              ("P1:" + inteira + " P2:" + longa).toStdString());
    EXPECT_EQ(Contar(QStringLiteral("tlg_fproduto"), kTextos), 0);

    // The second item's situation codes are gone.
    EscritaEfdTeste::Executar(
        QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms = null, cod_fcst_ipi = "
                       "null WHERE cod_fcontribuinte = '%1' AND cod_fdocto_fiscal_item = 2")
            .arg(kTextos));
    QString mensagem;
    // The update above reaches one row, as the taxpayer has one document, and has to come before
    // the writing. From here item 2 has no ICMS and no IPI CST.
    const QStringList escritas = Escrever(mensagem);
    ASSERT_FALSE(escritas.isEmpty());
    const QList<QStringList> produtos = Campos(escritas, "0200");
    ASSERT_EQ(produtos.size(), 2) << Texto(escritas);
    EXPECT_EQ(produtos[0].value(3).toStdString(), inteira.toStdString());
    EXPECT_EQ(produtos[1].value(3).toStdString(), longa.toStdString());
    // C170 fields 10 CST_ICMS and 20 CST_IPI; C190 fields 2 CST_ICMS and 10 VL_RED_BC; E510
    // fields 2 CFOP and 3 CST_IPI.
    QStringList c170, c190, e510;
    // f.value(2) is NUM_ITEM, so each entry reads item:CST_ICMS:CST_IPI, and an absent code leaves
    // nothing after its colon.
    for (const QStringList& f : Campos(escritas, "C170"))
        c170 << f.value(2) + QLatin1Char(':') + f.value(10) + QLatin1Char(':') + f.value(20);
    for (const QStringList& f : Campos(escritas, "C190"))
        c190 << f.value(2) + QLatin1Char(':') + ValorCampo(f.value(10));
    for (const QStringList& f : Campos(escritas, "E510"))
        e510 << f.value(2) + QLatin1Char(':') + f.value(3);
    // Item 1 keeps 000 and 49; item 2 reads 2:: with both codes blank, not filled with a default.
    EXPECT_EQ(c170, QStringList({QStringLiteral("1:000:49"), QStringLiteral("2::")}));
    // Items 1 and 2 share CFOP and rate but not CST, so they form two groups, one with a blank
    // CST. The reduction of the base is 0 in both, as each item's base is its whole value.
    EXPECT_EQ(c190, QStringList({QStringLiteral("000:") + ValorCampo(QStringLiteral("0")),
                                 QStringLiteral(":") + ValorCampo(QStringLiteral("0"))}))
        << Texto(escritas);
    EXPECT_EQ(e510, QStringList({QStringLiteral("1102:49"), QStringLiteral("1102:")}));
    // The message names the document once for each missing code, and the participant by its CNPJ
    // rather than the file's F01.
    EXPECT_EQ(mensagem.toStdString(),
              "Arquivo gerado com sucesso. Dados obrigatórios ausentes, gravados em branco: CST do "
              "ICMS de itens do documento 700 do participante 44556677000186; CST do IPI de itens "
              "do documento 700 do participante 44556677000186.");
}

// A document is stored whole or not at all: an entry one of whose items is refused (its
// product is in no 0200) leaves nothing of itself behind, and the log names the line of the
// document and of the refused item; the file's other document is stored as it came.
const QString kInteira = QStringLiteral("71000008000100");
// One taxpayer for each test of this suite, so the logs and the month's ledger of one do not enter
// another's checks.
const QString kAjustesInteira = QStringLiteral("71000009000100");
const QString kAjustesRecusados = QStringLiteral("71000010000100");

class SpedImportacaoInteira : public SpedImportacaoIdaVolta {
  protected:
    static void SetUpTestSuite() {
        Preparar(kInteira, QStringLiteral("1"));
        Preparar(kAjustesInteira, QStringLiteral("1"));
        Preparar(kAjustesRecusados, QStringLiteral("1"));
    }

    // The file's C195 and C197 lines (C197 values by value), each C195 followed by its C197 in
    // order of their text; with `codigos`, the C195 codes replaced and the C197 items prefixed
    // with their activity type as the program writes them.
    static QStringList Observacoes(const QStringList& Linhas,
                                   const QHash<QString, QString>& Codigos = {}) {
        // Keyed by the text of the C195, the map puts the groups in one order for both files, so
        // the comparison does not depend on the order in which the observations are written.
        QMap<QString, QStringList> grupos;
        QString atual;
        for (const QString& l : Linhas) {
            QStringList c = l.split(QLatin1Char('|'));
            if (c.value(1) == QLatin1String("C195")) {
                // The program gives the observation a code of its own; Codigos translates the
                // file's code, and one that is not in it stays.
                c[2] = Codigos.value(c[2], c[2]);
                atual = c.join(QLatin1Char('|'));
                // Indexing creates the group, so a C195 without C197 lines still appears in the
                // result.
                grupos[atual];
            } else if (c.value(1) == QLatin1String("C197")) {
                // A given Codigos marks the side that was read, whose items still lack their
                // activity type; 00 is the type of the products in these files. Adjustments
                // without an item keep the field empty.
                if (!Codigos.isEmpty() && !c[4].isEmpty())
                    c[4] = QStringLiteral("00") + c[4];
                for (int i = 5; i <= 8; ++i)
                    c[i] = ValorCampo(c[i]);
                grupos[atual] << c.join(QLatin1Char('|'));
            }
        }
        QStringList r;
        for (auto g = grupos.begin(); g != grupos.end(); ++g) {
            // Sorted in place through the iterator, as the C197 order within an observation is not
            // compared.
            g->sort();
            r << g.key() << *g;
        }
        return r;
    }
};

TEST_F(SpedImportacaoInteira, DocumentoComItemRecusadoNaoFicaPelaMetade) {
    EntrarComEspelhos(kInteira);
    const QStringList entrada = {
        ArquivoSpedTeste::Cabecalho(kInteira),
        QStringLiteral("|0001|0|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|SEM GTIN||UN|00|01012100||01||18,00|"),
        QStringLiteral("|0990|6|"),
        QStringLiteral("|C001|0|"),
        C100(700, QStringLiteral("150,00"), QStringLiteral("27,00"), QStringLiteral("2,48"),
             QStringLiteral("11,40")),
        C170(1, QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("100,00"),
             QStringLiteral("18,00"), QStringLiteral("1,65"), QStringLiteral("7,60")),
        C170(2, QStringLiteral("P9"), QStringLiteral("UN"), QStringLiteral("50,00"),
             QStringLiteral("9,00"), QStringLiteral("0,83"), QStringLiteral("3,80")),
        C100(701, QStringLiteral("200,00"), QStringLiteral("36,00"), QStringLiteral("3,30"),
             QStringLiteral("15,20")),
        C170(1, QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("200,00"),
             QStringLiteral("36,00"), QStringLiteral("3,30"), QStringLiteral("15,20")),
        QStringLiteral("|C990|6|"),
        QStringLiteral("|9999|14|"),
    };
    // The result is not checked here: a refused document is logged, not raised, and the rows below
    // tell what was stored.
    Importar(kInteira, entrada);
    // Each document with its number of items. 701:1 alone means that no header of 700 stayed;
    // 700:1 would be a document without its second item.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(d.num_docto_fiscal || ':' || (select "
                                   "count(*) from tab_fdocto_fiscal_item i where "
                                   "i.cod_fcontribuinte = d.cod_fcontribuinte and "
                                   "i.cod_fdocto_fiscal = d.cod_fdocto_fiscal), ' ') from "
                                   "tab_fdocto_fiscal d where d.cod_fcontribuinte = '%1'")
                        .arg(kInteira))
                  .toStdString(),
              "701:1");
    const QString recusa = Valor(QStringLiteral("select string_agg(num_docto_fiscal || ' ' || "
                                                "log_msg, ' | ') from tlg_fdocto_fiscal where "
                                                "cod_fcontribuinte = '%1'")
                                     .arg(kInteira));
    // Only the start is compared; the item's own reason follows the last colon.
    EXPECT_TRUE(recusa.startsWith(QStringLiteral(
        "700 Documento da linha 8 (C100) não gravado: item da linha 10 (C170, NUM_ITEM 2) "
        "recusado: ")))
        << recusa.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tlg_fdocto_fiscal_item"), kInteira), 1);
}

// A document's ICMS adjustments read and written again: own-operation credit and debit, a
// special debit and an ST debit, with and without an item, under a numeric observation and one
// whose code is no number (it takes the register's next number, the file's code kept in its
// legal description). The C195/C197 come back as read and the month's E110/E210 hold them. The
// second document, whose adjustment names an item of no 0200, is refused whole, naming the line.
TEST_F(SpedImportacaoInteira, AjustesDoDocumentoEscritosComoLidosENaApuracao) {
    EntrarComEspelhos(kAjustesInteira);
    const QStringList entrada = {
        ArquivoSpedTeste::Cabecalho(kAjustesInteira),
        QStringLiteral("|0001|0|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|SEM GTIN||UN|00|01012100||01||18,00|"),
        QStringLiteral("|0460|1|AJUSTES DO DOCUMENTO|"),
        QStringLiteral("|0460|AB1|DEBITO ESPECIAL E ST|"),
        QStringLiteral("|0990|8|"),
        QStringLiteral("|C001|0|"),
        C100(700, QStringLiteral("100,00"), QStringLiteral("18,00"), QStringLiteral("1,65"),
             QStringLiteral("7,60")),
        C170(1, QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("100,00"),
             QStringLiteral("18,00"), QStringLiteral("1,65"), QStringLiteral("7,60")),
        QStringLiteral("|C190|000|1102|18,00|100,00|100,00|18,00|0|0|0|0||"),
        QStringLiteral("|C195|1|AJUSTES DO DOCUMENTO|"),
        QStringLiteral("|C197|SP00000001|CREDITO DO ITEM|P1|100,00|1,00|1,00|0,00|"),
        QStringLiteral("|C197|SP40000001|DEBITO DO DOCUMENTO||0,00|0,00|2,50|0,00|"),
        QStringLiteral("|C195|AB1|DEBITO ESPECIAL E ST|"),
        QStringLiteral("|C197|SP70000001|DEBITO ESPECIAL||0,00|0,00|4,25|0,00|"),
        QStringLiteral("|C197|SP51000001|DEBITO ST|P1|100,00|18,00|1,75|3,00|"),
        C100(701, QStringLiteral("200,00"), QStringLiteral("36,00"), QStringLiteral("3,30"),
             QStringLiteral("15,20")),
        C170(1, QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("200,00"),
             QStringLiteral("36,00"), QStringLiteral("3,30"), QStringLiteral("15,20")),
        QStringLiteral("|C190|000|1102|18,00|200,00|200,00|36,00|0|0|0|0||"),
        QStringLiteral("|C195|1|AJUSTES DO DOCUMENTO|"),
        QStringLiteral("|C197|SP40000001|SEM ITEM NO 0200|P9|0,00|0,00|9,00|0,00|"),
        QStringLiteral("|C990|14|"),
        QStringLiteral("|9999|23|"),
    };
    // An empty result although invoice 701 is refused: a refused document does not stop the run.
    ASSERT_EQ(Importar(kAjustesInteira, entrada).toStdString(), "");
    const QString recusa = Valor(QStringLiteral("select string_agg(num_docto_fiscal || ' ' || "
                                                "log_msg, ' | ') from tlg_fdocto_fiscal where "
                                                "cod_fcontribuinte = '%1'")
                                     .arg(kAjustesInteira));
    EXPECT_TRUE(recusa.startsWith(
        QStringLiteral("701 Documento da linha 19 (C100) não gravado: ajuste da linha 23 (C197, "
                       "COD_AJ SP40000001) recusado: o item P9 não está no registro 0200")))
        << recusa.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kAjustesInteira), 1);
    // The observation of the file's numeric code keeps it; the other takes the next number.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_observacao_fiscal || ':' || "
                                   "des_observacao || ':' || des_legal, ' | ' order by "
                                   "cod_observacao_fiscal) from tab_observacao_fiscal where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kAjustesInteira))
                  .toStdString(),
              "1:AJUSTES DO DOCUMENTO:Observação 1 da EFD ICMS/IPI importada | "
              "2:DEBITO ESPECIAL E ST:Observação AB1 da EFD ICMS/IPI importada");

    const QStringList escritas = Escrever(kAjustesInteira);
    ASSERT_FALSE(escritas.isEmpty());
    // mid(0, 18) keeps the input up to the last C197 of invoice 700. AB1 is mapped to 2, the
    // number the register gave it, and the mapping also turns on the 00 prefix of the items.
    EXPECT_EQ(Observacoes(escritas).join(QLatin1Char('\n')).toStdString(),
              Observacoes(entrada.mid(0, 18), {{QStringLiteral("AB1"), QStringLiteral("2")}})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // E110: debits 2,50 of adjustments, credits 1,00, special debits 4,25; E210 of SP: ST
    // debits 1,75.
    const QStringList e110 = escritas.filter(QRegularExpression(QStringLiteral("^\\|E110\\|")));
    ASSERT_EQ(e110.size(), 1) << Texto(escritas);
    const QStringList apuracao = e110.first().split(QLatin1Char('|'));
    QStringList obtidos, esperados;
    // VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_CREDITOS, VL_AJ_CREDITOS and DEB_ESP.
    const std::pair<int, const char*> campos[] = {
        {2, "0"}, {3, "2,50"}, {6, "18,00"}, {7, "1,00"}, {15, "4,25"}};
    // SP40000001 gives the 2,50 of field 3, SP00000001 the 1,00 of field 7 and SP70000001 the 4,25
    // of field 15. The 18,00 of credits is invoice 700 alone: the 36,00 and the 9,00 of the
    // refused 701 stay out. The values are joined so that one failure shows the five together.
    for (const auto& [campo, valor] : campos) {
        obtidos << ValorCampo(apuracao.value(campo));
        esperados << ValorCampo(QString::fromLatin1(valor));
    }
    EXPECT_EQ(obtidos.join(QLatin1Char(' ')).toStdString(),
              esperados.join(QLatin1Char(' ')).toStdString())
        << e110.first().toStdString();
    const QStringList e210 = escritas.filter(QRegularExpression(QStringLiteral("^\\|E210\\|")));
    ASSERT_EQ(e210.size(), 1) << Texto(escritas);
    // One E210, for SP. Its field 10 takes the 1,75 of SP51000001 and not the 3,00 in the last
    // field of the same C197.
    EXPECT_EQ(ValorCampo(e210.first().section(QLatin1Char('|'), 10, 10)).toStdString(),
              ValorCampo(QStringLiteral("1,75")).toStdString())
        << e210.first().toStdString();
}

// The adjustments of a document as the store keeps them (one per code, item and rate) or its
// refusal naming the line: a file of one document (line 8, its C195 line 11) per case; the
// refused ones leave nothing, so the last one's document may take the same line.
TEST_F(SpedImportacaoInteira, AjustesRecusadosOuSomadosPelaChave) {
    EntrarComEspelhos(kAjustesRecusados);
    // Gravados lists the stored rows as code:complement:ICMS:others:observation; Recusa is the
    // text after the common opening. One of the two is empty in each case: an empty Recusa means
    // that the document is stored. In the last case the two lines share code, item and rate under
    // one observation, so they are stored as one row: 1,10 + 2,20 = 3.30, 0 + 0,50 = 0.50 and the
    // complements joined as "A; B".
    struct TCaso {
        const char* Nome;
        QStringList Ajustes;  // from line 11 on
        const char* Gravados;
        const char* Recusa;
    } casos[] = {
        {"sem C195",
         {QStringLiteral("|C197|SP70000001|A||0|0|1,10|0|")},
         "",
         "ajuste da linha 11 (C197) sem o registro C195 a que pertence"},
        {"mesma chave em outra observação",
         {QStringLiteral("|C195|1|OBS|"), QStringLiteral("|C197|SP70000001|A||0|0|1,10|0|"),
          QStringLiteral("|C195|2|OUTRA|"), QStringLiteral("|C197|SP70000001|B||0|0|2,20|0|")},
         "",
         "ajuste da linha 14 (C197, COD_AJ SP70000001) repete o código, o item e a alíquota do "
         "ajuste da linha 12 sob outra observação (2, 1)"},
        {"observação fora do 0460",
         {QStringLiteral("|C195|9|NOVE|"), QStringLiteral("|C197|SP70000001|A||0|0|1,10|0|")},
         "",
         "ajuste da linha 12 (C197, COD_AJ SP70000001) recusado: a observação 9 do registro C195 "
         "não está no registro 0460"},
        {"número ilegível",
         {QStringLiteral("|C195|1|OBS|"), QStringLiteral("|C197|SP70000001|A||0|0|1,1,0|0|")},
         "",
         "ajuste da linha 12 (C197) recusado: Linha 12: '1,1,0' não é um número válido para o "
         "campo 'VL_ICMS' do registro C197."},
        {"mesma chave somada",
         {QStringLiteral("|C195|1|OBS|"), QStringLiteral("|C197|SP70000001|A||0|0|1,10|0|"),
          QStringLiteral("|C197|SP70000001|B||0|0|2,20|0,50|")},
         "SP70000001:A; B:3.30:0.50:1",
         ""},
    };
    int numero = 800;
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Each case has its own invoice number, 801 to 805, by which its rows and its log line are
        // found; all belong to one taxpayer.
        ++numero;
        QStringList entrada = {
            ArquivoSpedTeste::Cabecalho(kAjustesRecusados),
            QStringLiteral(
                "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
            QStringLiteral("|0190|UN|UNIDADE|"),
            QStringLiteral("|0200|P1|PARAFUSO|SEM GTIN||UN|00|01012100||01||18,00|"),
            QStringLiteral("|0460|1|OBS|"),
            QStringLiteral("|0460|2|OUTRA|"),
            QStringLiteral("|C001|0|"),
            C100(numero, QStringLiteral("100,00"), QStringLiteral("18,00"), QStringLiteral("1,65"),
                 QStringLiteral("7,60")),
            C170(1, QStringLiteral("P1"), QStringLiteral("UN"), QStringLiteral("100,00"),
                 QStringLiteral("18,00"), QStringLiteral("1,65"), QStringLiteral("7,60")),
            QStringLiteral("|C190|000|1102|18,00|100,00|100,00|18,00|0|0|0|0||"),
        };
        entrada << caso.Ajustes << QStringLiteral("|9999|20|");
        ASSERT_EQ(Importar(kAjustesRecusados, entrada, QStringLiteral("ajustes%1.txt").arg(numero))
                      .toStdString(),
                  "");
        // The adjustments table is searched by document code, so the number is looked up first.
        // The taxpayer is in both parts because a document code, the C100's line in its file, can
        // be the same for two taxpayers.
        const QString documento = QStringLiteral(
                                      "cod_fcontribuinte = '%1' and cod_fdocto_fiscal in (select "
                                      "d.cod_fdocto_fiscal from tab_fdocto_fiscal d where "
                                      "d.cod_fcontribuinte = '%1' and d.num_docto_fiscal = %2)")
                                      .arg(kAjustesRecusados)
                                      .arg(numero);
        EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_ajuste_icms || ':' || "
                                       "des_complemento || ':' || vlr_icms || ':' || vlr_outros "
                                       "|| ':' || cod_observacao_fiscal, ' ') from "
                                       "tab_fdocto_fiscal_aj_icms where ") +
                        documento)
                      .toStdString(),
                  caso.Gravados);
        // A stored document has no log row, so Valor gives the empty text expected for it.
        const QString recusa =
            Valor(QStringLiteral("select log_msg from tlg_fdocto_fiscal where cod_fcontribuinte = "
                                 "'%1' and num_docto_fiscal = %2")
                      .arg(kAjustesRecusados)
                      .arg(numero));
        EXPECT_EQ(recusa.toStdString(),
                  *caso.Recusa ? QStringLiteral("Documento da linha 8 (C100) não gravado: %1")
                                     .arg(QString::fromUtf8(caso.Recusa))
                                     .toStdString()
                               : std::string());
        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kAjustesRecusados,
                         QStringLiteral("num_docto_fiscal = %1").arg(numero)),
                  *caso.Recusa ? 0 : 1);
    }
}

}  // namespace
