// A document adjustment counts once, in the ledger of the month whose file carries its document:
// C197 by the date of its C100 (an entry by its entry date) and D197 by the date of its D100
// (DT_A_P, the entry of a CT-e taken), whatever the month the document was issued in. Each
// month computed and written, efd_verificar finds nothing in its file.

#include <gtest/gtest.h>

#include "GeracaoEfdTeste.h"
#include "PastaTemporaria.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"

namespace AjustesNoMesCertoTeste {

const QString kMcContrib = QStringLiteral("77111111000101");
const QString kMcFilial = QStringLiteral("77111111000292");
const QString kMcCliente = QStringLiteral("33333333000191");

// The service company of Servicos with, across February to April 2024:
// - purchase 811 issued 27/02, entered 04/03: an own credit of 0,70 (SP00000001) and an ST
//   credit of 0,20 (SP01000001);
// - purchase 812 issued 29/03, entered 01/04: a debit of 0,15 (SP50000001);
// - CT-e 801 issued 28/02, taken 05/03: a debit of 0,40 (SP50000001) and an ST debit of 0,30
//   (SP51000001); CT-e 802 issued 10/03, taken 11/03: a debit of 0,10; CT-e 803 issued 30/03,
//   taken 02/04: a debit of 0,25.
QString Meses() {
    const auto compra = [](int numero, const char* emissao, const char* entrada) {
        return QStringLiteral(
                   "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                   "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
                   "num_serie, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
                   "vlr_merc_serv, vlr_base_calc_icms, vlr_icms, flg_pagto, "
                   "flg_docto_extemporaneo, cod_fmunicipio_est, cod_fmunicipio_part, "
                   "cnpj_licenca) VALUES ('%1', '%1', %3, '2', '%2', 'LEDRAVON01', 202403, '1', "
                   "'01', '00', %3, '1', '%4', '%5', 100, 100, 100, 18, '0', 'N', 3550308, "
                   "3550308, '%1');"
                   "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, "
                   "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
                   "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item, "
                   "cod_fproduto, cod_ftipo_ativ_item, cod_fcfop, qtd_item, und_item, vlr_item, "
                   "cod_fcst_icms, alq_icms, vlr_base_calc_icms, vlr_icms, cnpj_licenca) VALUES "
                   "('%1', '%1', %3, '2', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 1102, 1, "
                   "'UN', 100, '000', 18, 100, 18, '%1');")
            .arg(kMcContrib, kMcCliente)
            .arg(numero)
            .arg(QLatin1String(emissao), QLatin1String(entrada));
    };
    const auto cte = [](int numero, const char* emissao, const char* entrada) {
        return EscritaEfdTeste::DocumentoOutro(
            kMcContrib, kMcContrib, kMcCliente, numero, QStringLiteral("6"), QStringLiteral("57"),
            QLatin1String(emissao), QLatin1String(entrada),
            {QStringLiteral("'000', 1353, 12, 10, 1.20, 50, 1.65, 0.17, 50, 7.6, 0.76, '0'")});
    };
    const auto ajuste = [](int numero, const char* codigo, const char* valor) {
        return QStringLiteral(
                   "('%1', '%1', %2, '2', '%3', 'LEDRAVON01', 202403, 'M01', 0, '%4', "
                   "18, %5, '1', '%1')")
            .arg(kMcContrib)
            .arg(numero)
            .arg(kMcCliente, QLatin1String(codigo), QLatin1String(valor));
    };
    const auto ajusteCte = [](int numero, const char* codigo, const char* valor) {
        return QStringLiteral(
                   "('%1', '%1', %2, '6', '%3', 'LEDRAVON01', 202403, 'S01', 9, '%4', "
                   "12, %5, '1', '%1')")
            .arg(kMcContrib)
            .arg(numero)
            .arg(kMcCliente, QLatin1String(codigo), QLatin1String(valor));
    };
    return EscritaEfdTeste::Servicos(kMcContrib, kMcFilial) +
           compra(811, "2024-02-27", "2024-03-04") + compra(812, "2024-03-29", "2024-04-01") +
           cte(801, "2024-02-28", "2024-03-05") + cte(802, "2024-03-10", "2024-03-11") +
           cte(803, "2024-03-30", "2024-04-02") + EscritaEfdTeste::LeiauteOficial(kMcContrib) +
           // After LeiauteOficial, which gives the earlier adjustments one code.
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "vlr_icms, cod_observacao_fiscal, cnpj_licenca) VALUES ") +
           QStringList{ajuste(811, "SP00000001", "0.70"), ajuste(811, "SP01000001", "0.20"),
                       ajuste(812, "SP50000001", "0.15")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(
               ";INSERT INTO tab_fdocto_ex_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, vlr_icms, "
               "cod_observacao_fiscal, cnpj_licenca) VALUES ") +
           QStringList{ajusteCte(801, "SP50000001", "0.40"), ajusteCte(801, "SP51000001", "0.30"),
                       ajusteCte(802, "SP50000001", "0.10"), ajusteCte(803, "SP50000001", "0.25")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(";");
}

class AjustesNoMesCerto : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Meses()); }

    void SetUp() override {
        Entrar(kMcContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    // The month's file written by efd_gerar, the month's obligations registered first;
    // efd_verificar must find nothing in it.
    QStringList Arquivo(const QDate& inicio, const QDate& fim) {
        EscritaEfdTeste::Executar(EscritaEfdTeste::ObrigacoesDoMes(kMcContrib, inicio, fim));
        const QString arquivo =
            pasta_.Caminho() + inicio.toString(QStringLiteral("MM")) + QStringLiteral(".txt");
        const QString formato = QStringLiteral("dd/MM/yyyy");
        const TResultadoFerramenta r =
            RodarFerramenta("EFD_GERAR", {QStringLiteral("--tipo"),
                                          QStringLiteral("II"),
                                          QStringLiteral("--inicio"),
                                          inicio.toString(formato),
                                          QStringLiteral("--fim"),
                                          fim.toString(formato),
                                          QStringLiteral("--contribuinte"),
                                          kMcContrib,
                                          QStringLiteral("--estabelecimento"),
                                          kMcContrib,
                                          QStringLiteral("--contabilista"),
                                          QStringLiteral("12345678901"),
                                          QStringLiteral("--versao"),
                                          QStringLiteral("018"),
                                          QStringLiteral("--perfil"),
                                          QStringLiteral("A"),
                                          QStringLiteral("--licenca"),
                                          kMcContrib,
                                          QStringLiteral("--saida"),
                                          arquivo});
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        const TResultadoFerramenta v = RodarFerramenta(
            "EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), arquivo});
        EXPECT_EQ(v.codigo, 0) << v.erros.toStdString();
        return QString::fromLatin1(EscritaEfdTeste::LerArquivo(arquivo))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    PastaTemporaria pasta_;
};

TEST_F(AjustesNoMesCerto, CadaAjusteNoMesDoSeuDocumento) {
    const struct {
        QDate inicio, fim;
        const char* proprio;  // vlr_aj_debitos|vlr_aj_creditos
        const char* st;       // vlr_aj_debitos_st|vlr_aj_creditos_st of SP, empty without one
        const char* d197;     // the D197 codes and amounts of the file
        const char* c197;     // the C197 codes and amounts of the file, of these purchases
    } meses[] = {
        {QDate(2024, 2, 1), QDate(2024, 2, 29), "0|0", "", "", ""},
        // The 0,40 and 0,30 of the CT-e of February taken in March count here, and only here.
        {QDate(2024, 3, 1), QDate(2024, 3, 31), "0,5|0,7", "0,3|0,2",
         "SP50000001|0,40 SP51000001|0,30 SP50000001|0,10", "SP00000001|0,70 SP01000001|0,20"},
        // SP's ledger goes on from March's, without adjustments.
        {QDate(2024, 4, 1), QDate(2024, 4, 30), "0,4|0", "0|0", "SP50000001|0,25",
         "SP50000001|0,15"},
    };
    for (const auto& m : meses) {
        SCOPED_TRACE(m.inicio.toString(Qt::ISODate).toStdString());
        {
            TApuraEFDFiscal apuracao(kMcContrib, kMcContrib, m.inicio, m.fim, c_);
            apuracao.Processar();
        }
        const QString periodo = QStringLiteral(
                                    " where cod_fcontribuinte = '%1' and cod_festabelecimento = "
                                    "'%1' and dta_ini_escrita = '%2'")
                                    .arg(kMcContrib, m.inicio.toString(Qt::ISODate));
        EXPECT_EQ(Linha(QStringLiteral("select vlr_aj_debitos, vlr_aj_creditos from "
                                       "tab_ficms_apur") +
                        periodo)
                      .toStdString(),
                  m.proprio);
        EXPECT_EQ(Linha(QStringLiteral("select vlr_aj_debitos_st, vlr_aj_creditos_st from "
                                       "tab_ficms_st_apur") +
                        periodo + QStringLiteral(" and cod_fuf = 'SP'"))
                      .toStdString(),
                  m.st);

        const QStringList linhas = Arquivo(m.inicio, m.fim);
        const auto ajustes = [&linhas](const QString& registro, bool soDestas) {
            QStringList r;
            for (const QString& l : EscritaEfdTeste::Registros(linhas, registro)) {
                const QStringList c = l.split(QLatin1Char('|'));
                // The C197 of Servicos' own purchase (SP10090001, no amount) is not of these.
                if (soDestas && c.value(2) == QLatin1String("SP10090001"))
                    continue;
                r << c.value(2) + QLatin1Char('|') + c.value(7);
            }
            return r.join(QLatin1Char(' ')).toStdString();
        };
        EXPECT_EQ(ajustes(QStringLiteral("D197"), false), m.d197);
        EXPECT_EQ(ajustes(QStringLiteral("C197"), true), m.c197);
    }
}

}  // namespace AjustesNoMesCertoTeste
