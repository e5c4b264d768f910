// The poverty funds carried alike by an item and its analytical record: an own exit of model 01
// (whose items the file writes) with FCP and FCP-ST has C170 and C190 VL_ICMS and VL_ICMS_ST with
// the funds (C191 is of the NF-e alone), and the ledgers count each once; efd_verificar finds
// nothing. The received NF-e's round trip with its C191 is FcpIdaVolta's.

#include <gtest/gtest.h>

#include "GeracaoEfdTeste.h"
#include "PastaTemporaria.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"

namespace FcpComoOGuiaTeste {

const QString kFgContrib = QStringLiteral("79111111000101");
const QString kFgFilial = QStringLiteral("79111111000292");
const QString kFgCliente = QStringLiteral("33333333000191");

// The service company of Servicos with an exit (905) in March 2024: goods 100,00, ICMS 18,00 and
// FCP 2,00, ICMS-ST 5,00 and FCP-ST 1,00 to a buyer of SP.
QString Mes() {
    return EscritaEfdTeste::Servicos(kFgContrib, kFgFilial) +
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "num_serie, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "vlr_merc_serv, vlr_base_calc_icms, vlr_icms, vlr_base_calc_icms_st, vlr_icms_st, "
               "flg_pagto, flg_docto_extemporaneo, cod_fmunicipio_est, cod_fmunicipio_part, "
               "cnpj_licenca) VALUES ('%1', '%1', 905, '3', '%2', 'LEDRAVON01', 202403, '0', "
               "'01', '00', 905, '1', '2024-03-20', '2024-03-20', 106, 100, 100, 18, 50, 5, '0', "
               "'N', 3550308, 3550308, '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, und_item, vlr_item, cod_fcst_icms, alq_icms, "
               "vlr_base_calc_icms, vlr_icms, vlr_fcp, vlr_base_calc_icms_st, alq_icms_st, "
               "vlr_icms_st, vlr_fcpst, cnpj_licenca) VALUES ('%1', '%1', 905, '3', '%2', "
               "'LEDRAVON01', 202403, 1, 'M01', 0, 5401, 1, 'UN', 100, '010', 18, 100, 18, 2, "
               "50, 18, 5, 1, '%1');")
               .arg(kFgContrib, kFgCliente) +
           EscritaEfdTeste::LeiauteOficial(kFgContrib);
}

class FcpComoOGuia : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override {
        Entrar(kFgContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    PastaTemporaria pasta_;
};

TEST_F(FcpComoOGuia, ItemEAnaliticoComOsFundos) {
    {
        TApuraEFDFiscal apuracao(kFgContrib, kFgContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const QStringList linhas = GeracaoEfdTeste::IcmsIpiMarco2024(
        pasta_.Caminho() + QStringLiteral("efd.txt"), kFgContrib, QStringLiteral("A"), false);
    const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
    // The exit's lines: its item (VL_ICMS and VL_ICMS_ST fields 15 and 18) and its analytical
    // record; E110's debits and E210's retention each with the fund once.
    QString c170, c190, c191;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(QLatin1String("|C100|1|0|")) &&
            linhas[i].contains(QLatin1String("|905|"))) {
            c170 = linhas.value(i + 1);
            c190 = linhas.value(i + 2);
            c191 = linhas.value(i + 3);
        }
    EXPECT_EQ((c170.section(QLatin1Char('|'), 15, 15) + QLatin1Char('|') +
               c170.section(QLatin1Char('|'), 18, 18))
                  .toStdString(),
              "20,00|6,00")
        << texto;
    EXPECT_EQ(c190.toStdString(), "|C190|010|5401|18,00|106,00|100,00|20,00|50,00|6,00|0,00|0||")
        << texto;
    // C191 is of the NF-e (model 55) alone.
    EXPECT_FALSE(c191.startsWith(QLatin1String("|C191|"))) << texto;
    EXPECT_EQ(EscritaEfdTeste::Registro(linhas, QStringLiteral("E110"))
                  .section(QLatin1Char('|'), 0, 0)
                  .toStdString(),
              "20,00")
        << texto;
    for (const QString& e210 : EscritaEfdTeste::Registros(linhas, QStringLiteral("E210"))) {
        if (e210.startsWith(QLatin1String("|E210|1|"))) {
            EXPECT_EQ(e210.section(QLatin1Char('|'), 8, 8).toStdString(), "6,00") << texto;
        }
    }
}

}  // namespace FcpComoOGuiaTeste
