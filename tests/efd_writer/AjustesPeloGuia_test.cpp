// Each document adjustment in the field the guide names for it, and the records the guide asks
// of a month: a sub-ledger's deduction and special debit (fourth character 3) count in neither
// E110 field 12 nor 15, its debit in field 03; a late exit's ICMS-ST is E210's special debit; an
// adjustment stored without an observation is written under the one the program provides and
// counted; a state of the 0015 has its E200; an amount to pay without its obligations is named
// in the request, with them it gets its E116 and E250.

#include <gtest/gtest.h>

#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_FilaArquivoSped.h"
#include "U_GeradorArquivoSpedEscrita.h"

namespace AjustesPeloGuiaTeste {

const QString kPgContrib = QStringLiteral("78111111000101");
const QString kPgFilial = QStringLiteral("78111111000292");
const QString kPgCliente = QStringLiteral("33333333000191");

// The service company of Servicos (registered as ST taxpayer in RJ) with, in March 2024:
// - an exit (901) with ICMS 18,00 and, under observation 1, a sub-ledger deduction of 1,50
//   (SP63000001), a sub-ledger special debit of 0,50 (SP73000001) and a sub-ledger debit of 0,20
//   (SP53000001); with no observation, a debit of 1,30 (SP40000001);
// - a late exit (903, situation 01) with ICMS 3,00 and ICMS-ST 5,00 to a buyer of SP.
QString Mes() {
    const auto ajuste = [](const char* codigo, const char* valor, const char* obs) {
        return QStringLiteral(
                   "('%1', '%1', 901, '3', '%2', 'LEDRAVON01', 202403, 'M01', 0, '%3', "
                   "18, %4, %5, '%1')")
            .arg(kPgContrib, kPgCliente, QLatin1String(codigo), QLatin1String(valor),
                 QLatin1String(obs));
    };
    return EscritaEfdTeste::Servicos(kPgContrib, kPgFilial) +
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "num_serie, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "vlr_merc_serv, vlr_base_calc_icms, vlr_icms, vlr_base_calc_icms_st, vlr_icms_st, "
               "flg_pagto, flg_docto_extemporaneo, cod_fmunicipio_est, cod_fmunicipio_part, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 901, '3', '%2', 'LEDRAVON01', 202403, '0', '01', '00', 901, '1', "
               "'2024-03-20', '2024-03-20', 100, 100, 100, 18, 0, 0, '0', 'N', 3550308, 3550308, "
               "'%1'),"
               "('%1', '%1', 903, '3', '%2', 'LEDRAVON01', 202403, '0', '01', '01', 903, '1', "
               "'2024-03-25', '2024-03-25', 35, 30, 30, 3, 50, 5, '0', 'N', 3550308, 3550308, "
               "'%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, und_item, vlr_item, cod_fcst_icms, alq_icms, "
               "vlr_base_calc_icms, vlr_icms, vlr_base_calc_icms_st, alq_icms_st, vlr_icms_st, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 901, '3', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 5102, 1, 'UN', "
               "100, '000', 18, 100, 18, 0, 0, 0, '%1'),"
               "('%1', '%1', 903, '3', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 5403, 1, 'UN', "
               "30, '010', 10, 30, 3, 50, 18, 5, '%1');")
               .arg(kPgContrib, kPgCliente) +
           EscritaEfdTeste::LeiauteOficial(kPgContrib) +
           // After LeiauteOficial, which gives the month's earlier adjustments one code.
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "vlr_icms, cod_observacao_fiscal, cnpj_licenca) VALUES ") +
           QStringList{ajuste("SP63000001", "1.50", "'1'"), ajuste("SP73000001", "0.50", "'1'"),
                       ajuste("SP53000001", "0.20", "'1'"), ajuste("SP40000001", "1.30", "null")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(";");
}

class AjustesPeloGuia : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override { Entrar(kPgContrib); }

    PastaTemporaria pasta_;
};

using EscritaEfdTeste::Registros;

TEST_F(AjustesPeloGuia, CadaAjusteNoCampoDoGuia) {
    {
        TApuraEFDFiscal apuracao(kPgContrib, kPgContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const QString arquivo = pasta_.Caminho() + QStringLiteral("efd.txt");
    TEntradaGeradorSped e;
    e.TipoArquivo = QStringLiteral("II");
    e.DataInicial = QDate(2024, 3, 1);
    e.DataFinal = QDate(2024, 3, 31);
    e.Contribuinte = kPgContrib;
    e.Estabelecimento = kPgContrib;
    e.Contabilista = QStringLiteral("12345678901");
    e.Versao = QStringLiteral("018");
    e.TipoEscrituracao = QStringLiteral("0");
    e.Perfil = QStringLiteral("A");
    e.GeraECF = false;
    e.CnpjLicenca = kPgContrib;
    TGeradorArquivoSpedEscrita gerador;
    // Debits 18,00 and 0,20 + 1,30 of adjustments: 19,50 to collect (the sub-ledger's deduction
    // would leave 18,00); special debits the late exit's 3,00 (not the sub-ledger's 0,50); its
    // ST 5,00 is SP's special debit. Without obligations, the request names both amounts.
    gerador.Gerar(e, c_, arquivo, nullptr, nullptr);
    EXPECT_EQ(TFilaArquivoSped::TextoSucesso(gerador.DadosAusentes(), gerador.ForaDoArquivo(),
                                             gerador.Pendencias())
                  .toStdString(),
              "Arquivo gerado com pendências: ICMS de 03/2024 a recolher, 22,50, sem obrigação a "
              "recolher cadastrada (registro E116); ICMS-ST de SP de 03/2024 a recolher, 5,00, "
              "sem obrigação a recolher cadastrada (registro E250).");

    EscritaEfdTeste::Executar(
        EscritaEfdTeste::ObrigacoesDoMes(kPgContrib, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    gerador.Gerar(e, c_, arquivo, nullptr, nullptr);
    EXPECT_EQ(TFilaArquivoSped::TextoSucesso(gerador.DadosAusentes(), gerador.ForaDoArquivo(),
                                             gerador.Pendencias())
                  .toStdString(),
              "Arquivo gerado com sucesso.");
    const QStringList linhas = QString::fromLatin1(EscritaEfdTeste::LerArquivo(arquivo))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
    const QString semObservacao = QStringLiteral(
        "AJDOC|Ajustes de documento sem observação "
        "cadastrada|");
    const struct {
        const char* caso;
        const char* registro;
        QString linhas;  // the record's lines, joined by a blank
    } casos[] = {
        {"dedução e débito especial de sub-apuração fora dos campos 12 e 15", "E110",
         QStringLiteral("|E110|18,00|1,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|19,50|0,00|19,50|"
                        "0,00|3,00|")},
        {"ST da saída extemporânea como débito especial", "E210",
         QStringLiteral("|E210|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00| "
                        "|E210|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                        "5,00|")},
        {"UF do 0015 com o seu E200", "E200",
         QStringLiteral("|E200|RJ|01032024|31032024| |E200|SP|01032024|31032024|")},
        {"ajuste sem observação sob a do programa", "0460",
         QStringLiteral("|0460|1|Obs| |0460|") + semObservacao},
        // Servicos' purchase's and the exit's own, then the exit's under the program's.
        {"C195 da observação do programa", "C195",
         QStringLiteral("|C195|1|Obs| |C195|1|Obs| |C195|") + semObservacao},
        {"obrigações cadastradas", "E116",
         QStringLiteral("|E116|000|22,50|20042024|046-2|||||032024|")},
        {"obrigação de ST cadastrada", "E250",
         QStringLiteral("|E250|999|5,00|20042024|063-2|||||032024|")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Registros(linhas, QLatin1String(c.registro)).join(QLatin1Char(' ')).toStdString(),
                  c.linhas.toStdString())
            << c.caso << "\n"
            << texto;
    // Every adjustment of the exit written once, the one without observation too.
    QStringList c197;
    for (const QString& l : Registros(linhas, QStringLiteral("C197")))
        if (!l.contains(QLatin1String("SP10090001")))
            c197 << l.section(QLatin1Char('|'), 2, 2);
    c197.sort();
    EXPECT_EQ(c197.join(QLatin1Char(' ')).toStdString(),
              "SP40000001 SP53000001 SP63000001 SP73000001")
        << texto;
    const TResultadoFerramenta v =
        RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), arquivo});
    EXPECT_EQ(v.codigo, 0) << v.saida.toStdString() << v.erros.toStdString();
}

}  // namespace AjustesPeloGuiaTeste
