// The poverty funds carried alike by an item and its analytical record: an own exit of model 01
// (whose items the file writes), an own NF-e (C100 and C190 only) and a received NF-e, each with
// FCP and FCP-ST, have C170 and C190 VL_ICMS and VL_ICMS_ST with the funds, the NF-e a C191
// detailing them (C191 is of the NF-e alone), and the ledgers count each once; efd_verificar
// finds nothing in the EFD ICMS/IPI nor in the EFD Contribuições of the month. The received NF-e's
// round trip with its C191 is FcpIdaVolta's, the XML paths' MesCompletoNoEfd's.

#include <gtest/gtest.h>

#include "GeracaoEfdTeste.h"
#include "PastaTemporaria.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"

namespace FcpComoOGuiaTeste {

const QString kFgContrib = QStringLiteral("79111111000101");
const QString kFgFilial = QStringLiteral("79111111000292");
const QString kFgCliente = QStringLiteral("33333333000191");

// A document of model 55 of March 2024 (an own NF-e, 906, or a received one, 907) with one item
// of goods 100,00, ICMS 18,00 and FCP 2,00, ICMS-ST 5,00 and FCP-ST 1,00, from or to a participant
// of SP.
QString NFe(int numero, const char* tipo, const char* emitente, int cfop, const char* data,
            const char* entrada) {
    const QString n = QString::number(numero);
    const QString chave = QStringLiteral("352403") + kFgCliente + QStringLiteral("55001000000") +
                          n + QStringLiteral("100000") + n + QLatin1Char('7');
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "num_serie, chv_nfe, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "vlr_merc_serv, vlr_base_calc_icms, vlr_icms, vlr_base_calc_icms_st, vlr_icms_st, "
               "flg_pagto, flg_docto_extemporaneo, cod_fmunicipio_est, cod_fmunicipio_part, "
               "cnpj_licenca) VALUES ('%1', '%1', %3, '%4', '%2', 'LEDRAVON01', 202403, '%5', "
               "'55', '00', %3, '1', '%9', '%6', '%7', 106, 100, 100, 18, "
               "50, 5, '0', 'N', 3550308, 3550308, '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, und_item, vlr_item, cod_fcst_icms, alq_icms, "
               "vlr_base_calc_icms, vlr_icms, vlr_fcp, vlr_base_calc_icms_st, alq_icms_st, "
               "vlr_icms_st, vlr_fcpst, cnpj_licenca) VALUES ('%1', '%1', %3, '%4', '%2', "
               "'LEDRAVON01', 202403, 1, 'M01', 0, %8, 1, 'UN', 100, '010', 18, 100, 18, 2, "
               "50, 18, 5, 1, '%1');")
        .arg(kFgContrib, kFgCliente, n, QLatin1String(tipo), QLatin1String(emitente),
             QLatin1String(data), QLatin1String(entrada), QString::number(cfop), chave);
}

// The service company of Servicos with an exit (905) in March 2024: goods 100,00, ICMS 18,00 and
// FCP 2,00, ICMS-ST 5,00 and FCP-ST 1,00 to a buyer of SP; an own NF-e (906) and a received NF-e
// (907) of the same amounts.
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
           NFe(906, "3", "0", 5401, "2024-03-21", "2024-03-21") +
           NFe(907, "2", "1", 1401, "2024-03-10", "2024-03-12") +
           EscritaEfdTeste::LeiauteOficial(kFgContrib);
}

class FcpComoOGuia : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override {
        Entrar(kFgContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    // The month's ledgers computed and its EFD ICMS/IPI file written, which efd_verificar
    // accepts.
    QStringList Escrever() {
        {
            TApuraEFDFiscal apuracao(kFgContrib, kFgContrib, QDate(2024, 3, 1), QDate(2024, 3, 31),
                                     c_);
            apuracao.Processar();
        }
        return GeracaoEfdTeste::IcmsIpiMarco2024(pasta_.Caminho() + QStringLiteral("efd.txt"),
                                                 kFgContrib, QStringLiteral("A"), false);
    }

    PastaTemporaria pasta_;
};

TEST_F(FcpComoOGuia, ItemEAnaliticoComOsFundos) {
    const QStringList linhas = Escrever();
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
    // The ledgers of the three documents: the two exits' ICMS with FCP debited (20,00 each),
    // the entry's credited (20,00); SP's ST ledger retains the two exits' ST with FCP-ST (6,00
    // each).
    const QString e110 = EscritaEfdTeste::Registro(linhas, QStringLiteral("E110"));
    EXPECT_EQ((e110.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
               e110.section(QLatin1Char('|'), 4, 4))
                  .toStdString(),
              "40,00|20,00")
        << texto;
    int retencoes = 0;
    for (const QString& e210 : EscritaEfdTeste::Registros(linhas, QStringLiteral("E210"))) {
        if (e210.startsWith(QLatin1String("|E210|1|"))) {
            EXPECT_EQ(e210.section(QLatin1Char('|'), 8, 8).toStdString(), "12,00") << texto;
            ++retencoes;
        }
    }
    EXPECT_EQ(retencoes, 1) << texto;
}

// The NF-e, own and received: C190 with the funds, its C191 detailing them; the received one's
// item (C170 VL_ICMS and VL_ICMS_ST, fields 15 and 18) as its C190.
TEST_F(FcpComoOGuia, NFeComC191) {
    const QStringList linhas = Escrever();
    const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
    const struct {
        const char* documento;  // C100's IND_OPER, IND_EMIT, participant, model, situation
        const char* numero;
        QStringList registros;  // the lines after its C100, up to the next C100 or C990
    } casos[] = {
        {"|C100|1|0|",
         "|906|",
         {QStringLiteral("|C190|010|5401|18,00|106,00|100,00|20,00|50,00|6,00|0,00|0||"),
          QStringLiteral("|C191|2,00|1,00|0,00|")}},
        {"|C100|0|1|",
         "|907|",
         {QStringLiteral("C170|20,00|6,00"),
          QStringLiteral("|C190|010|1401|18,00|106,00|100,00|20,00|50,00|6,00|0,00|0||"),
          QStringLiteral("|C191|2,00|1,00|0,00|")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        QStringList registros;
        bool dentro = false;
        for (const QString& l : linhas) {
            if (l.startsWith(QLatin1String("|C100|")) || l.startsWith(QLatin1String("|C990|"))) {
                dentro = l.startsWith(QLatin1String(caso.documento)) &&
                         l.section(QLatin1Char('|'), 8, 8) ==
                             QString::fromLatin1(caso.numero).mid(1).chopped(1);
                continue;
            }
            if (!dentro)
                continue;
            if (l.startsWith(QLatin1String("|C170|")))
                registros << QStringLiteral("C170|") + l.section(QLatin1Char('|'), 15, 15) +
                                 QLatin1Char('|') + l.section(QLatin1Char('|'), 18, 18);
            else if (l.startsWith(QLatin1String("|C190|")) || l.startsWith(QLatin1String("|C191|")))
                registros << l.trimmed();
        }
        EXPECT_EQ(registros.join(QLatin1Char('\n')).toStdString(),
                  caso.registros.join(QLatin1Char('\n')).toStdString())
            << texto;
    }
    // The month's EFD Contribuições, with the same documents, passes the checker too.
    const QString contribuicoes = pasta_.Caminho() + QStringLiteral("pc.txt");
    const TResultadoFerramenta gerado = RodarFerramenta(
        "EFD_GERAR",
        {QStringLiteral("--tipo"), QStringLiteral("PC"), QStringLiteral("--inicio"),
         QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
         QStringLiteral("--contribuinte"), kFgContrib, QStringLiteral("--contabilista"),
         QStringLiteral("12345678901"), QStringLiteral("--versao"), QStringLiteral("006"),
         QStringLiteral("--licenca"), kFgContrib, QStringLiteral("--saida"), contribuicoes});
    ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
    const TResultadoFerramenta v = RodarFerramenta(
        "EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("PC"), contribuicoes});
    EXPECT_EQ(v.codigo, 0) << v.saida.toStdString() << v.erros.toStdString();
}

}  // namespace FcpComoOGuiaTeste
