// The document adjustments (C197 of goods documents, D197 of transport documents) counted by
// the ICMS ledgers as the guide places them by their code (third character the effect, fourth
// the ledger): in the stored ledger, and so in the E110 and E210 the file writes, which
// efd_verificar checks against the file's own C197 and D197; an E110 that leaves one out is
// found.

#include <gtest/gtest.h>

#include <QFile>

#include "GeracaoEfdTeste.h"
#include "PastaTemporaria.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_ICMSApuracao.h"
#include "U_ICMSSTApuracao.h"

namespace AjustesDocumentoTeste {

const QString kAdContrib = QStringLiteral("75111111000101");
const QString kAdFilial = QStringLiteral("75111111000292");
const QString kAdCliente = QStringLiteral("33333333000191");

// The service company of Servicos, completed as the official layout asks, with in March 2024:
// - an own exit (901) of two items at 18% and 12% (ICMS 18,00 and 6,00) and a purchase (902)
//   with ICMS 7,20;
// - on the exit, under observation 1: a debit of 1,20 (SP50000001, the third character 5) and
//   one of 0,80 (SP40000001), an own credit of 2,00 (SP20000001), a deduction of 0,50
//   (SP60000001), a special debit of 0,30 (SP70000001), an ST debit of 1,00 (SP51000001) and an
//   ST credit of 0,40 (SP01000001), and a DIFAL/FCP one of 9,00 (SP32000001, fourth character
//   2), of neither ledger; on the purchase an own credit of 0,70 (SP00000001);
// - on the CT-e of the month a debit of 0,25 (SP30000001);
// - a late exit (903, situation 01) with ICMS 3,00, which is a special debit and no debit of the
//   period, with a debit of 0,60 (SP50000001), a special debit too, and a DIFAL/FCP debit of
//   0,40 (SP52000001), a special debit of that ledger;
// - a late CT-e of its own (904, situation 01) with ICMS 1,20, a special debit too.
QString Mes() {
    const QString ajuste = QStringLiteral(
        "('%1', '%1', %2, '%3', '%4', 'LEDRAVON01', 202403, '%5', %6, '%7', %8, %9, '1', '%1')");
    const auto aj = [&](int docto, const char* tipo, const char* produto, int ativ,
                        const char* codigo, const char* aliquota, const char* valor) {
        return ajuste.arg(kAdContrib)
            .arg(docto)
            .arg(QLatin1String(tipo), kAdCliente, QLatin1String(produto))
            .arg(ativ)
            .arg(QLatin1String(codigo), QLatin1String(aliquota), QLatin1String(valor));
    };
    const QStringList documentos = {
        aj(901, "3", "M01", 0, "SP50000001", "18", "1.20"),
        aj(901, "3", "M01", 0, "SP40000001", "18", "0.80"),
        aj(901, "3", "M01", 0, "SP20000001", "18", "2.00"),
        aj(901, "3", "M01", 0, "SP60000001", "18", "0.50"),
        aj(901, "3", "M01", 0, "SP70000001", "18", "0.30"),
        aj(901, "3", "M01", 0, "SP51000001", "18", "1.00"),
        aj(901, "3", "M01", 0, "SP01000001", "18", "0.40"),
        aj(901, "3", "M01", 0, "SP32000001", "18", "9.00"),
        aj(902, "2", "M01", 0, "SP00000001", "18", "0.70"),
        aj(903, "3", "M01", 0, "SP50000001", "0", "0.60"),
        aj(903, "3", "M01", 0, "SP52000001", "0", "0.40"),
    };
    return EscritaEfdTeste::Servicos(kAdContrib, kAdFilial) +
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "num_serie, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "vlr_merc_serv, vlr_base_calc_icms, vlr_icms, flg_pagto, "
               "flg_docto_extemporaneo, cod_fmunicipio_est, cod_fmunicipio_part, cnpj_licenca) "
               "VALUES "
               "('%1', '%1', 901, '3', '%2', 'LEDRAVON01', 202403, '0', '01', '00', 901, '1', "
               "'2024-03-20', '2024-03-20', 150, 150, 150, 24, '0', 'N', 3550308, 3550308, '%1'),"
               "('%1', '%1', 902, '2', '%2', 'LEDRAVON01', 202403, '1', '01', '00', 902, '1', "
               "'2024-03-21', '2024-03-22', 40, 40, 40, 7.20, '0', 'N', 3550308, 3550308, '%1'),"
               "('%1', '%1', 903, '3', '%2', 'LEDRAVON01', 202403, '0', '01', '01', 903, '1', "
               "'2024-03-25', '2024-03-25', 30, 30, 30, 3, '0', 'N', 3550308, 3550308, '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, und_item, vlr_item, cod_fcst_icms, alq_icms, "
               "vlr_base_calc_icms, vlr_icms, cnpj_licenca) VALUES "
               "('%1', '%1', 901, '3', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 5102, 1, 'UN', "
               "100, '000', 18, 100, 18, '%1'),"
               "('%1', '%1', 901, '3', '%2', 'LEDRAVON01', 202403, 2, 'M01', 0, 5102, 1, 'UN', "
               "50, '000', 12, 50, 6, '%1'),"
               "('%1', '%1', 902, '2', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 1102, 1, 'UN', "
               "40, '000', 18, 40, 7.20, '%1'),"
               "('%1', '%1', 903, '3', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 5102, 1, 'UN', "
               "30, '000', 10, 30, 3, '%1');")
               .arg(kAdContrib, kAdCliente) +
           EscritaEfdTeste::DocumentoOutro(
               kAdContrib, kAdContrib, kAdCliente, 904, QStringLiteral("6"), QStringLiteral("57"),
               QStringLiteral("2024-03-26"), QStringLiteral("2024-03-26"),
               {QStringLiteral("'000', 5353, 12, 10, 1.20, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")}) +
           QStringLiteral(
               "UPDATE tab_fdocto_ex SET flg_emitente = '0', cod_fsituacao = '01' WHERE "
               "cod_fcontribuinte = '%1' AND cod_fdocto_ex = 904;")
               .arg(kAdContrib) +
           EscritaEfdTeste::LeiauteOficial(kAdContrib) +
           // After LeiauteOficial, which gives the month's earlier adjustments one code.
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "vlr_icms, cod_observacao_fiscal, cnpj_licenca) VALUES %1;"
               "INSERT INTO tab_fdocto_ex_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, vlr_icms, "
               "cod_observacao_fiscal, cnpj_licenca) VALUES ('%2', '%2', 1, '6', '%3', "
               "'LEDRAVON01', 202403, 'S01', 9, 'SP30000001', 12, 0.25, '1', '%2');"
               // The month computed in the fiscal book, so that the ledger lists show it.
               "INSERT INTO tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, "
               "cod_festabelecimento, num_fescrita_fiscal, flg_livro_fiscal, dta_ini_escrita, "
               "dta_fim_escrita, flg_status_escrita, dta_status_escrita, cod_usuario, "
               "flg_ocorrencia_escrita) VALUES ('%2', '%2', '%2', 901, 'F', '2024-03-01', "
               "'2024-03-31', 'X', '2024-04-01', 1, 'V');")
               .arg(documentos.join(QStringLiteral(", ")), kAdContrib, kAdCliente);
}

class AjustesDocumentoNaApuracao : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override {
        Entrar(kAdContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    // The ledger list of class T for March: the columns given of each row, joined by "|".
    template <class T>
    QString Lista(const QStringList& colunas) {
        return ListaApuracao<T>(kAdContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), colunas);
    }

    PastaTemporaria pasta_;
};

using EscritaEfdTeste::Registro;
using EscritaEfdTeste::Registros;

TEST_F(AjustesDocumentoNaApuracao, LedgerArquivoEVerificador) {
    {
        TApuraEFDFiscal apuracao(kAdContrib, kAdContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const QString periodo = QStringLiteral(
                                " where cod_fcontribuinte = '%1' and cod_festabelecimento = '%1' "
                                "and dta_ini_escrita = '2024-03-01'")
                                .arg(kAdContrib);
    // Debits 24,00 with the documents' 1,20 + 0,80 + 0,25; credits 7,20 with their 2,00 + 0,70:
    // 16,35 apurado, 0,50 deducted, 15,85 to collect (16,80 with the adjustments left out);
    // special debits 0,30 and the late documents' 3,00, 0,60 and 1,20.
    EXPECT_EQ(Linha(QStringLiteral("select vlr_tot_debitos, vlr_aj_debitos, vlr_tot_creditos, "
                                   "vlr_aj_creditos, vlr_sld_apurado, vlr_tot_ded, "
                                   "vlr_icms_recolher, vlr_sld_credor_transportar, vlr_deb_esp "
                                   "from tab_ficms_apur") +
                    periodo)
                  .toStdString(),
              "24|2,25|7,2|2,7|16,35|0,5|15,85|0|5,1");
    // ST of SP, the state of its codes: 1,00 of debits, 0,40 of credits, 0,60 to collect.
    EXPECT_EQ(Linha(QStringLiteral("select cod_fuf, vlr_aj_debitos_st, vlr_aj_creditos_st, "
                                   "vlr_sld_dev_ant_st, vlr_icms_recol_st from tab_ficms_st_apur") +
                    periodo + QStringLiteral(" and cod_fuf = 'SP'"))
                  .toStdString(),
              "SP|1|0,4|0,6|0,6");

    // The DIFAL/FCP ledger takes the codes whose fourth character is 2, each once although its
    // product has two items and the buyer is of the establishment's state; the own and ST codes
    // above stay out of it, and the late document's debit is a special debit.
    EXPECT_EQ(Linha(QStringLiteral("select string_agg(concat_ws('|', cod_fuf, "
                                   "vlr_out_deb_difal, vlr_out_cred_difal, vlr_deducoes_difal, "
                                   "vlr_deb_esp_difal), ' ' order by cod_fuf) from "
                                   "tab_ficms_difal_apur") +
                    periodo)
                  .toStdString(),
              "SP|9.00|0.00|0.00|0.40");

    // The ledger lists total each side with the document adjustments.
    EXPECT_EQ(Lista<TICMSApuracao>(
                  {QStringLiteral("total_geral_debitos"), QStringLiteral("total_geral_creditos")})
                  .toStdString(),
              "26,25|9,9");
    EXPECT_EQ(Lista<TICMSSTApuracao>({QStringLiteral("cod_fuf"), QStringLiteral("total_debitos_st"),
                                      QStringLiteral("total_creditos_st")})
                  .toStdString(),
              "SP|1|0,4");

    // The file carries the adjustments and the ledger as stored; efd_verificar, which sums the
    // file's C197 and D197 by their codes, finds nothing.
    const QString arquivo = pasta_.Caminho() + QStringLiteral("efd.txt");
    const QStringList linhas =
        GeracaoEfdTeste::IcmsIpiMarco2024(arquivo, kAdContrib, QStringLiteral("A"), false);
    const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
    // Eleven of this test and the earlier one of the purchase of Servicos (no ICMS).
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|C197\\|SP"))).size(), 12)
        << texto;
    EXPECT_EQ(Registro(linhas, QStringLiteral("D197")).left(11).toStdString(), "SP30000001|")
        << texto;
    EXPECT_EQ(Registro(linhas, QStringLiteral("E110")).toStdString(),
              "24,00|2,25|0,00|0,00|7,20|2,70|0,00|0,00|0,00|16,35|0,50|15,85|0,00|5,10|")
        << texto;
    // RJ, of the 0015 without movement, and SP.
    EXPECT_EQ(Registros(linhas, QStringLiteral("E200")).join(QLatin1Char(' ')).toStdString(),
              "|E200|RJ|01032024|31032024| |E200|SP|01032024|31032024|")
        << texto;
    EXPECT_EQ(Registros(linhas, QStringLiteral("E210")).join(QLatin1Char(' ')).toStdString(),
              "|E210|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00| "
              "|E210|1|0,00|0,00|0,00|0,00|0,40|0,00|0,00|1,00|0,60|0,00|0,60|0,00|0,00|")
        << texto;

    // The same file with an E110 that leaves the debit of SP50000001 out (and is otherwise
    // consistent with it): efd_verificar names the field and the sum of the file's C197.
    QByteArray bytes;
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    bytes.replace("|E110|24,00|2,25|0,00|0,00|7,20|2,70|0,00|0,00|0,00|16,35|0,50|15,85|",
                  "|E110|24,00|1,05|0,00|0,00|7,20|2,70|0,00|0,00|0,00|15,15|0,50|14,65|");
    const QString plantado = pasta_.Caminho() + QStringLiteral("plantado.txt");
    {
        QFile f(plantado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const TResultadoFerramenta v = RodarFerramenta(
        "EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), plantado});
    EXPECT_EQ(v.codigo, 1) << v.erros.toStdString();
    int linhaE110 = 0;
    while (linhaE110 < linhas.size() && !linhas[linhaE110].startsWith(QStringLiteral("|E110|")))
        ++linhaE110;
    ++linhaE110;
    EXPECT_EQ(v.erros.trimmed().toStdString(),
              QStringLiteral("linha %1: registro E110: VL_AJ_DEBITOS 1,05, os ajustes de "
                             "documento (C197, C597, C857, C897, D197, D737) de débito (terceiro "
                             "caractere 3, 4 ou 5, quarto 0 ou 3 a 8), fora os de documentos "
                             "extemporâneos, somam 2,25")
                  .arg(linhaE110)
                  .toStdString());
}

}  // namespace AjustesDocumentoTeste
