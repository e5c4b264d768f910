// Block F over the service company of the shared fixture, with the contribution registers of
// both establishments: the branches of the taxpayer's incidence, regime and contribution kind,
// the counts handed to block 9 and the missing-column note of the day log.

#include <gtest/gtest.h>

#include <QFile>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_Aplicacao.h"
#include "U_BlocoSPEDF000.h"
#include "U_ClientDataSet.h"
#include "U_Log.h"

namespace {

const QString kFContrib = QStringLiteral("78888888000191");
const QString kFFilial = QStringLiteral("78888888000272");

// Per establishment: one other operation (an item of product S01) and three withholdings; the
// head office also a depreciation credit, an asset acquired on 05/03/2024 with a long
// description and an opening stock without a credit-base nature.
QString RegistrosF() {
    QString sql;
    for (const QString& estab : {kFContrib, kFFilial}) {
        sql += EscritaEfdTeste::DocumentoOutro(
            kFContrib, estab, QStringLiteral("33333333000191"), 20, QStringLiteral("0"),
            QStringLiteral("55"), QStringLiteral("2024-03-04"), QStringLiteral("2024-03-04"),
            {QStringLiteral("'000', 5933, 0, 60, 0, 50, 1.65, 0.99, 50, 7.6, 4.56, '0'")});
        for (int n = 1; n <= 3; ++n)
            sql += QStringLiteral(
                       "INSERT INTO tab_fretencao_fonte (cod_fcontribuinte, cod_festabelecimento, "
                       "num_fretencao_fonte, dta_competencia, flg_nat_ret, dta_ret, vlr_bc_ret, "
                       "vlr_ret, cod_receita, flg_nat_rec, cod_fparticipante, vl_ret_pis, "
                       "vl_ret_cofins, flg_ind_dec, cnpj_licenca) VALUES ('%1', '%2', %3, "
                       "'2024-03-31', '1', '2024-03-0%3', 1000, 12.5, '5952', '0', "
                       "'33333333000191', 2.5, 10, '0', '%1');")
                       .arg(kFContrib, estab)
                       .arg(n);
    }
    return sql +
           QStringLiteral(
               "UPDATE tab_fdocto_ex SET flg_docto_extemporaneo = 'N' WHERE cod_fcontribuinte = "
               "'%1';"
               "INSERT INTO tab_fbem_amort_deprec (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fbem, dta_competencia, dta_bem_amort_deprec, cod_fnat_bc_cred, flg_bem_imob, "
               "flg_orig_cred, flg_util_bem_imob, vlr_oper_dep, cod_fcst_pis, vlr_bc_pis, "
               "alq_pis, vlr_pis, cod_fcst_cofins, des_bem_imob, cnpj_licenca) VALUES ('%1', "
               "'%1', 'B1', '2024-03-31', '2024-03-31', 9, '1', '0', '1', 12.5, 50, 12.5, "
               "1.65, 0.21, 50, 'Torno', '%1');"
               "INSERT INTO tab_fbem (cod_fcontribuinte, cod_festabelecimento, cod_fbem, "
               "dta_competencia, dta_bem_oper_aquis, cod_fnat_bc_cred, flg_bem_imob, "
               "flg_orig_cred, flg_util_bem_imob, vlr_oper_aquis, vlr_bc_cred, flg_nr_parc, "
               "cod_fcst_pis, cod_fcst_cofins, des_bem_imob, cnpj_licenca) VALUES ('%1', '%1', "
               "'B2', '2024-03-31', '2024-03-05', 10, '1', '0', '1', 1000, 1000, '1', 50, 50, "
               "repeat('x', 250), '%1');"
               "INSERT INTO tab_festoque_abertura (cod_fcontribuinte, cod_festabelecimento, "
               "dta_abertura_estoque, cod_fnat_bc_cred, vlr_total_estoque, vlr_bc_estoque, "
               "vlr_bc_mensal_estoque, cod_fcst_pis, alq_pis, vlr_cred_pis, cod_fcst_cofins, "
               "alq_cofins, vlr_cred_cofins, cnpj_licenca) VALUES ('%1', '%1', '2024-01-01', 0, "
               "1200, 1200, 100, 50, 0.65, 0.65, 50, 3, 3, '%1');")
               .arg(kFContrib);
}

class EscritaEfdBlocoF : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Servicos(kFContrib, kFFilial) + RegistrosF());
    }

    void SetUp() override { Entrar(kFContrib); }

    QStringList Gerar(const QDate& inicio, TTipoIncidenciaTributaria incidencia,
                      TTipoRegimeCumulativo regime,
                      TTipoContribuicaoApurada contribuicao = tcaAlqBasica,
                      bool semMovimento = false) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDF000 f(c_);
        f.TipoProcessamentoSPED = tpsPisCofins;
        f.CodContribuinte = kFContrib;
        f.DataInicial = inicio;
        f.DataFinal = inicio.addMonths(1).addDays(-1);
        f.Versao = QStringLiteral("006");
        f.IndIncidenciaTributaria = incidencia;
        f.IndRegimeCumulativo = regime;
        f.IndTipoContribuicaoApurada = contribuicao;
        f.GerarSPEDSemMovimento = semMovimento;
        f.cdsEstabelecimento = &estabelecimentos_;
        Executar(f);
        return saida_.Linhas;
    }

    // The record codes of the lines, in file order.
    static QString Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        return regs.join(QLatin1Char(' '));
    }

    TClientDataSet estabelecimentos_;
};

}  // namespace

TEST_F(EscritaEfdBlocoF, NaoCumulativo) {
    const QStringList linhas =
        Gerar(QDate(2024, 3, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado);
    EXPECT_EQ(Registros(linhas).toStdString(),
              "F001 F010 F100 F120 F130 F150 F600 F600 F600 F010 F100 F600 F600 F600 F990");
    EXPECT_EQ(linhas.first().toStdString(), "|F001|0|");
    EXPECT_EQ(linhas.last().toStdString(), "|F990|15|");
    // COD_ITEM is never written; the month of acquisition keeps its zero; the nature of the
    // opening stock is "18"; the asset's description is cut to 200 characters.
    EXPECT_EQ(linhas.at(2).toStdString(),
              "|F100|0|33333333000191||04032024|100,00|50||1,6500|0,99|50||7,6000|4,56||||||");
    EXPECT_TRUE(linhas.at(4).startsWith(QStringLiteral("|F130|10|01|0|1|032024|1000,00|")))
        << linhas.at(4).toStdString();
    EXPECT_TRUE(linhas.at(4).endsWith(QStringLiteral("|") + QString(200, QLatin1Char('x')) +
                                      QStringLiteral("|")));
    EXPECT_TRUE(linhas.at(5).startsWith(QStringLiteral("|F150|18|1200,00||1200,00|")))
        << linhas.at(5).toStdString();
    EXPECT_EQ(linhas.at(6).toStdString(),
              "|F600|01|01032024|1000,0000|12,50|5952|0|33333333000191|2,50|10,00|0|");
    // One 9900 line per record code, ascending, with the totals of both establishments.
    EXPECT_EQ(Texto(lista9900_),
              Texto({QStringLiteral("|9900|F001|1|"), QStringLiteral("|9900|F010|2|"),
                     QStringLiteral("|9900|F100|2|"), QStringLiteral("|9900|F120|1|"),
                     QStringLiteral("|9900|F130|1|"), QStringLiteral("|9900|F150|1|"),
                     QStringLiteral("|9900|F600|6|"), QStringLiteral("|9900|F990|1|")}));
    EXPECT_EQ(estabelecimentos_.RecordCount(), 2);
}

TEST_F(EscritaEfdBlocoF, RegimeEPeriodo) {
    const struct {
        const char* nome;
        QDate inicio;
        TTipoIncidenciaTributaria incidencia;
        TTipoRegimeCumulativo regime;
        TTipoContribuicaoApurada contribuicao;
        bool semMovimento;
        const char* registros;  // the codes written, each once
    } casos[] = {
        {"cumulativo detalhado", QDate(2024, 3, 1), titCumulativo, titRegimeCompetenciaDetalhado,
         tcaAlqBasica, false, "F001 F010 F100 F120 F130 F150 F600 F990"},
        {"cumulativo caixa", QDate(2024, 3, 1), titCumulativo, titRegimeCaixa, tcaAlqBasica, false,
         "F001 F010 F500 F525 F600 F990"},
        {"cumulativo competência", QDate(2024, 3, 1), titCumulativo, titRegimeCompetencia,
         tcaAlqBasica, false, "F001 F010 F550 F600 F990"},
        {"ambos", QDate(2024, 3, 1), titAmbos, titRegimeCompetenciaDetalhado, tcaAlqBasica, false,
         "F001 F010 F100 F120 F130 F150 F600 F990"},
        {"alíquota específica", QDate(2024, 3, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado,
         tcaAlqEspecifica, false, "F001 F990"},
        {"sem movimento", QDate(2024, 3, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado,
         tcaAlqBasica, true, "F001 F990"},
        {"sem documentos", QDate(2024, 2, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado,
         tcaAlqBasica, false, "F001 F990"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList linhas =
            Gerar(caso.inicio, caso.incidencia, caso.regime, caso.contribuicao, caso.semMovimento);
        QStringList unicos;
        for (const QString& r : Registros(linhas).split(QLatin1Char(' ')))
            if (!unicos.contains(r))
                unicos << r;
        unicos.sort();
        EXPECT_EQ(unicos.join(QLatin1Char(' ')).toStdString(), caso.registros);
        // QTD_LIN_F counts every line of the block, F001 and F990 included.
        EXPECT_EQ(linhas.last().toStdString(),
                  QStringLiteral("|F990|%1|").arg(linhas.size()).toStdString());
        if (linhas.size() == 2) {
            EXPECT_EQ(Texto(linhas), "|F001|1|\n|F990|2|");
            EXPECT_EQ(Texto(lista9900_), "|9900|F001|1|\n|9900|F990|1|");
        } else {
            EXPECT_EQ(linhas.first().toStdString(), "|F001|0|");
            EXPECT_TRUE(lista9900_.contains(QStringLiteral("|9900|F600|6|")));
        }
    }
}

TEST_F(EscritaEfdBlocoF, AvisoDeColunaAusenteUmaVezPorExecucao) {
    // The F100 query has no COD_ITEM column: each establishment's F100 layout misses it, and
    // within one run of the file the day log gets the note once.
    QFile log(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    const auto notas = [&log] {
        if (!log.open(QIODevice::ReadOnly))
            return qsizetype(0);
        const qsizetype n = log.readAll().count("O Campo \"COD_ITEM\" n");
        log.close();
        return n;
    };
    const qsizetype antes = notas();
    {
        TLayoutBase::TEscopoAvisos execucao;
        Gerar(QDate(2024, 3, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado);
    }
    EXPECT_EQ(notas(), antes + 1);
    Gerar(QDate(2024, 3, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado);
    EXPECT_EQ(notas(), antes + 3);
}
