// Block 1 of the three file kinds: the records each kind writes, the opening indicator that
// follows the body, the counts handed to block 9 and the withholdings of every establishment.

#include <gtest/gtest.h>

#include "TesteEscritaEfd.h"
#include "U_BlocoSPED1000.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPEDBloco1.h"

namespace {

const QString k1Contrib = QStringLiteral("71222222000191");
const QString k1Filial = QStringLiteral("71222222000272");

// Per establishment three withholdings of March 2024 (PIS 2,50 and COFINS 10,00 each); one
// extemporaneous contribution of PIS and one of COFINS.
QString Registros1() {
    QString sql;
    for (const QString& estab : {k1Contrib, k1Filial})
        for (int n = 1; n <= 3; ++n)
            sql += QStringLiteral(
                       "INSERT INTO tab_fretencao_fonte (cod_fcontribuinte, cod_festabelecimento, "
                       "num_fretencao_fonte, dta_competencia, flg_nat_ret, dta_ret, vlr_bc_ret, "
                       "vlr_ret, cod_receita, flg_nat_rec, cod_fparticipante, vl_ret_pis, "
                       "vl_ret_cofins, flg_ind_dec, cnpj_licenca) VALUES ('%1', '%2', %3, "
                       "'2024-03-31', '1', '2024-03-0%3', 1000, 12.5, '5952', '0', "
                       "'33333333000191', 2.5, 10, '0', '%1');")
                       .arg(k1Contrib, estab)
                       .arg(n);
    for (int tipo = 1; tipo <= 2; ++tipo)
        sql += QStringLiteral(
                   "INSERT INTO tab_fcontrib_social_extemp (cod_fcontribuinte, "
                   "cod_festabelecimento, num_fcontrib_social_extemp, flg_tipo_contrib, "
                   "dta_competencia, cod_fnat_cont_rec, vlr_cont_apur, vlr_cred_pis_desc, "
                   "vlr_cont_ext, dta_contrib_extemporaneo, cnpj_licenca) VALUES ('%1', '%1', "
                   "%2, '%2', '2024-03-31', '01', 100, 12.34, 87.66, '2023-11-30', '%1');")
                   .arg(k1Contrib)
                   .arg(tipo);
    return sql;
}

class EscritaEfdBloco1 : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Servicos(k1Contrib, k1Filial) + Registros1());
    }

    void SetUp() override { Entrar(k1Contrib); }

    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& versao, const QDate& inicio,
                      bool extemporanea = false,
                      TTipoIncidenciaTributaria incidencia = titNaoCumulativo) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPED1000 b(c_);
        b.TipoProcessamentoSPED = tipo;
        b.CodContribuinte = k1Contrib;
        b.CodEstabelecimento = tipo == tpsPisCofins ? QString() : k1Contrib;
        b.DataInicial = inicio;
        b.DataFinal = inicio.addMonths(1).addDays(-1);
        b.Versao = versao;
        b.IndIncidenciaTributaria = incidencia;
        b.IndRegimeCumulativo = titRegimeCaixa;
        b.GeraInfExtemporanea = extemporanea;
        Executar(b);
        return saida_.Linhas;
    }

    static QString Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, (l.startsWith(QLatin1String("|9900|")) ? 2 : 1));
        return regs.join(QLatin1Char(' '));
    }
};

}  // namespace

TEST_F(EscritaEfdBloco1, RegistrosPorTipoDeArquivo) {
    const QDate marco(2024, 3, 1);
    const QDate vazio(2022, 1, 1);
    const struct {
        const char* nome;
        TTipoProcessamentoSPED tipo;
        const char* versao;
        QDate inicio;
        bool extemporanea;
        const char* registros;
        const char* lista9900;
    } casos[] = {
        // Version codes compare as numbers: "009" and "10" are past 6, "5" is not.
        {"II 009", tpsIcmsIpi, "009", marco, false, "1001 1010 1990",
         "9900|1001 9900|1010 9900|1990"},
        {"II 10", tpsIcmsIpi, "10", marco, false, "1001 1010 1990",
         "9900|1001 9900|1010 9900|1990"},
        {"II 5", tpsIcmsIpi, "5", marco, false, "1001 1990", "9900|1001 9900|1990"},
        // The extemporaneous group is EFD Contribuições': never in the other two files.
        {"II extemporanea", tpsIcmsIpi, "010", marco, true, "1001 1010 1990",
         "9900|1001 9900|1010 9900|1990"},
        {"IF extemporanea", tpsContimatic, "010", marco, true, "1001 1010 1990",
         "9900|1001 9900|1010 9900|1990"},
        {"PC sem dados", tpsPisCofins, "006", vazio, false, "1001 1990", "9900|1001 9900|1990"},
        // One 1300 and one 1700 for the withholdings of both establishments; the 1200 and 1600
        // rows have no details, and block 9 gets no count for them.
        {"PC extemporanea", tpsPisCofins, "006", marco, true, "1001 1200 1300 1600 1700 1990",
         "9900|1001 9900|1200 9900|1300 9900|1600 9900|1700 9900|1990"},
        {"PC", tpsPisCofins, "006", marco, false, "1001 1300 1700 1990",
         "9900|1001 9900|1300 9900|1700 9900|1990"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList linhas =
            Gerar(caso.tipo, QString::fromLatin1(caso.versao), caso.inicio, caso.extemporanea);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(Registros(linhas).toStdString(), caso.registros);
        EXPECT_EQ(Registros(lista9900_).toStdString(), caso.lista9900);
        // 1001 says whether a body followed; 1990 counts every line, its own included.
        EXPECT_EQ(linhas.first().toStdString(), linhas.size() > 2 ? "|1001|0|" : "|1001|1|");
        EXPECT_EQ(linhas.last(), QStringLiteral("|1990|%1|").arg(linhas.size()));
        if (linhas.size() > 2 && caso.tipo != tpsPisCofins) {
            EXPECT_EQ(linhas.at(1).toStdString(), "|1010|N|N|N|N|N|N|N|N|N|");
        }
        if (caso.tipo == tpsPisCofins && caso.inicio == marco) {
            EXPECT_TRUE(
                linhas.contains(QStringLiteral("|1300|01|032024|15,00|0,00|0,00|0,00|15,00|")))
                << Texto(linhas);
        }
    }
}

TEST(EscritaEfdLayout1, CamposDoBloco1) {
    // A 1900 count is an integer; CSTs the row lacks are empty, never "00"; a credit-base nature
    // "00" is empty; identifiers too long for any integer keep their digits only.
    auto l1900 = TLayoutBase::Criar<TLayOutSPED1900>(tpsPisCofins, QStringLiteral("2"));
    TClientDataSet* ds = l1900->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("CNPJ"))->SetAsString(QStringLiteral("71222222000191"));
    ds->FieldByName(QStringLiteral("VL_TOT_REC"))->SetAsString(QStringLiteral("10"));
    ds->FieldByName(QStringLiteral("QUANT_DOC"))->SetAsString(QStringLiteral("5"));
    ds->Post();
    EXPECT_EQ(l1900->Exportarlinha(ds).toStdString(), "|1900|71222222000191||||00|10,00|5||||||");

    auto l1101 = TLayoutBase::Criar<TLayOutSPED1101>(tpsPisCofins, QStringLiteral("2"));
    ds = l1101->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("NAT_BC_CRED"))->SetAsString(QStringLiteral("00"));
    ds->Post();
    EXPECT_EQ(l1101->Exportarlinha(ds).section(QLatin1Char('|'), 12, 12).toStdString(), "");

    auto l1700 = TLayoutBase::Criar<TLayOutSPED1700>(tpsIcmsIpi, QStringLiteral("2"));
    ds = l1700->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("NUM_AUT"))
        ->SetAsString(QString(40, QLatin1Char('9')) + QStringLiteral("-12.345/6789"));
    ds->Post();
    EXPECT_EQ(l1700->Exportarlinha(ds).section(QLatin1Char('|'), 8, 8),
              QString(40, QLatin1Char('9')) + QStringLiteral("123456789"));

    // 1990 of the fiscal-integration file declares nothing; 1001 from its defaults says "1".
    auto l1990 = TLayoutBase::Criar<TLayOutSPED1990>(tpsContimatic, QStringLiteral("2"));
    EXPECT_EQ(l1990->DataSetDefinicoes()->RecordCount(), 0);
    auto l1001 = TLayoutBase::Criar<TLayOutSPED1001>(tpsIcmsIpi, QStringLiteral("2"));
    ds = l1001->DataSetLayOut();
    ds->Append();
    ds->Post();
    EXPECT_EQ(l1001->Exportarlinha(ds).toStdString(), "|1001|1|");
}
