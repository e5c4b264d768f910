// The manual ICMS and ICMS-ST adjustments of a month placed by their code (its fourth
// character the use: 0 other debits, 1 credit reversals, 2 other credits, 3 debit reversals,
// 4 deductions, 5 special debits), whatever kind the code row gives, and by the code row's kind
// where the code gives no use: in the stored ledger and in the E110 and E210 written from it,
// which efd_verificar checks against the file's E111 and E220.

#include <gtest/gtest.h>

#include "GeracaoEfdTeste.h"
#include "PastaTemporaria.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_ICMSApuracao.h"
#include "U_ICMSSTApuracao.h"

namespace AjustesPorCodigoTeste {

const QString kApContrib = QStringLiteral("74111111000101");
const QString kApFilial = QStringLiteral("74111111000292");

// The service company of Servicos (its head office registered as ST taxpayer in RJ, with an
// RJ ST ledger in February so that March has one) with, in March 2024:
// - own operations (SP): SP000001 20,00 (other debits), SP010001 2,00 (credit reversal),
//   SP020001 10,00 (other credits; its code row has no kind), SP030001 1,00 (debit reversal),
//   SP040001 1,50 (deduction, a credit by its row), SP050001 3,00 (special debit) and
//   SP090001 4,00, whose code gives no use: a debit by its row;
// - ST (RJ): RJ100001 5,00, RJ110001 1,00, RJ120001 2,00, RJ130001 0,50, RJ140001 1,00,
//   RJ150001 0,75 and RJ190001 0,25, a credit by its row.
QString Mes() {
    QString codigos;
    QString lancamentos;
    const struct {
        const char* codigo;
        const char* tipo;  // the row's kind, null for none
        const char* st;
        const char* valor;
    } ajustes[] = {
        {"SP000001", "D", "N", "20"},     {"SP010001", "D", "N", "2"},
        {"SP020001", nullptr, "N", "10"}, {"SP030001", "C", "N", "1"},
        {"SP040001", "C", "N", "1.5"},    {"SP050001", "D", "N", "3"},
        {"SP090001", "D", "N", "4"},      {"RJ100001", "D", "S", "5"},
        {"RJ110001", "D", "S", "1"},      {"RJ120001", "C", "S", "2"},
        {"RJ130001", "C", "S", "0.5"},    {"RJ140001", "C", "S", "1"},
        {"RJ150001", "D", "S", "0.75"},   {"RJ190001", "C", "S", "0.25"},
    };
    int dia = 0;
    for (const auto& a : ajustes) {
        const QString codigo = QLatin1String(a.codigo);
        codigos +=
            QStringLiteral("%1('%2', '%3', '2020-01-01', 'Ajuste %3', %4, '%5', '%2')")
                .arg(codigos.isEmpty() ? QString() : QStringLiteral(", "), kApContrib, codigo,
                     a.tipo ? QStringLiteral("'%1'").arg(QLatin1String(a.tipo))
                            : QStringLiteral("null"),
                     QLatin1String(a.st));
        lancamentos +=
            QStringLiteral("%1('%2', '%2', '2024-03-%3', '%4', %5, '%2')")
                .arg(lancamentos.isEmpty() ? QString() : QStringLiteral(", "), kApContrib)
                .arg(++dia, 2, 10, QLatin1Char('0'))
                .arg(codigo, QLatin1String(a.valor));
    }
    return EscritaEfdTeste::Servicos(kApContrib, kApFilial) +
           QStringLiteral(
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_tipo_ajuste, flg_icms_st, cnpj_licenca) VALUES %1;"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES %2;"
               "INSERT INTO tab_ficms_st_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, cod_fuf, flg_ind_mov_st, "
               "vlr_sld_cred_st_transportar, cnpj_licenca) VALUES ('%3', '%3', '2024-02-01', "
               "'2024-02-29', 'RJ', '0', 0, '%3');"
               // The month computed in the fiscal book, so that the ledger lists show it.
               "INSERT INTO tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, "
               "cod_festabelecimento, num_fescrita_fiscal, flg_livro_fiscal, dta_ini_escrita, "
               "dta_fim_escrita, flg_status_escrita, dta_status_escrita, cod_usuario, "
               "flg_ocorrencia_escrita) VALUES ('%3', '%3', '%3', 901, 'F', '2024-03-01', "
               "'2024-03-31', 'X', '2024-04-01', 1, 'V');")
               .arg(codigos, lancamentos, kApContrib) +
           EscritaEfdTeste::LeiauteOficial(kApContrib);
}

class ApuracaoAjustesPorCodigo : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override {
        Entrar(kApContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    // The ledger list of class T for March: the columns given of each row, joined by "|".
    template <class T>
    QString Lista(const QStringList& colunas) {
        return ListaApuracao<T>(kApContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), colunas);
    }

    PastaTemporaria pasta_;
};

using EscritaEfdTeste::Registro;

TEST_F(ApuracaoAjustesPorCodigo, LedgerEArquivoPelaUtilizacaoDoCodigo) {
    {
        TApuraEFDFiscal apuracao(kApContrib, kApContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const QString periodo = QStringLiteral(
                                " where cod_fcontribuinte = '%1' and cod_festabelecimento = '%1' "
                                "and dta_ini_escrita = '2024-03-01'")
                                .arg(kApContrib);
    // The documents of the month bear no ICMS: the ledger is the adjustments'. Other debits
    // 20,00 + 4,00 (the code without use, a debit), credit reversals 2,00, other credits 10,00
    // (the row without kind), debit reversals 1,00: 15,00 apurado, 1,50 deducted, 13,50 to
    // collect as the balance less the deductions always gave, 3,00 of special debits apart.
    EXPECT_EQ(
        Linha(QStringLiteral("select vlr_tot_debitos, vlr_tot_aj_debitos, vlr_estornos_cred, "
                             "vlr_tot_creditos, vlr_tot_aj_creditos, vlr_estornos_deb, "
                             "vlr_sld_credor_ant, vlr_sld_apurado, vlr_tot_ded, vlr_icms_recolher, "
                             "vlr_sld_credor_transportar, vlr_deb_esp from tab_ficms_apur") +
              periodo)
            .toStdString(),
        "0|24|2|0|10|1|0|15|1,5|13,5|0|3");
    // ST of RJ: other debits with credit reversals 6,00, other credits with debit reversals
    // and the code without use 2,75: 3,25 owed, 1,00 deducted, 2,25 to collect, 0,75 special.
    EXPECT_EQ(
        Linha(QStringLiteral("select cod_fuf, vlr_out_cred_st, vlr_out_deb_st, vlr_sld_dev_ant_st, "
                             "vlr_deducoes_st, vlr_icms_recol_st, vlr_sld_cred_st_transportar, "
                             "vlr_deb_esp_st from tab_ficms_st_apur") +
              periodo + QStringLiteral(" and cod_fuf = 'RJ'"))
            .toStdString(),
        "RJ|2,75|6|3,25|1|2,25|0|0,75");

    // The ledger lists total each side with the split: debits 24,00 + 2,00, credits 10,00 +
    // 1,00; ST debits 6,00, credits 2,75.
    EXPECT_EQ(Lista<TICMSApuracao>({QStringLiteral("total_geral_debitos"),
                                    QStringLiteral("total_geral_creditos"),
                                    QStringLiteral("vlr_icms_recolher")})
                  .toStdString(),
              "26|11|13,5");
    EXPECT_EQ(Lista<TICMSSTApuracao>({QStringLiteral("cod_fuf"), QStringLiteral("total_debitos_st"),
                                      QStringLiteral("total_creditos_st"),
                                      QStringLiteral("vlr_icms_recol_st")})
                  .toStdString(),
              "RJ|6|2,75|2,25");

    // The file writes the ledger as stored, its adjustments each under its code, and
    // efd_verificar finds nothing in it.
    const QStringList linhas = GeracaoEfdTeste::IcmsIpiMarco2024(
        pasta_.Caminho() + QStringLiteral("efd.txt"), kApContrib, QStringLiteral("A"), false);
    const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Registro(linhas, QStringLiteral("E110")).toStdString(),
              "0,00|0,00|24,00|2,00|0,00|0,00|10,00|1,00|0,00|15,00|1,50|13,50|0,00|3,00|")
        << texto;
    EXPECT_EQ(Registro(linhas, QStringLiteral("E200")).toStdString(), "RJ|01032024|31032024|")
        << texto;
    EXPECT_EQ(Registro(linhas, QStringLiteral("E210")).toStdString(),
              "1|0,00|0,00|0,00|2,75|0,00|0,00|6,00|0,00|3,25|1,00|2,25|0,00|0,75|")
        << texto;
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|E111\\|"))).size(), 7) << texto;
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|E220\\|"))).size(), 7) << texto;
}

}  // namespace AjustesPorCodigoTeste
